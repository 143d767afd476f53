// Where a control sits for a client: the groups that controls of one parent are given, and
// the children a client sees inside a window.
#include <algorithm>
#include <utility>

#include "toolkit/AccessibleControl_p.h"
#include "toolkit/AccessibleRegistry_p.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

namespace {

// The controls of one parent given the same group, in reading order.
class TGroupAccessible : public TLeafAccessible {
public:
    TGroupAccessible(TWinControl* Parent, String Name) : FParent(Parent), FName(std::move(Name)) {}

    // Turns false once the tracked parent is gone; parent() and Members() test the same pointer
    // and then give null and an empty list.
    bool isValid() const override { return bool(FParent); }
    QAccessibleInterface* parent() const override {
        return FParent ? QAccessible::queryAccessibleInterface(WidgetOf(FParent.Get())) : nullptr;
    }
    int childCount() const override { return int(Members().size()); }
    QAccessibleInterface* child(int Index) const override { return ChildOf(Members(), Index); }
    int indexOfChild(const QAccessibleInterface* I) const override { return IndexIn(Members(), I); }
    QAccessibleInterface* childAt(int X, int Y) const override { return ChildAtPoint(Members(), X, Y); }
    QString text(QAccessible::Text T) const override { return T == QAccessible::Name ? ToQString(FName) : QString(); }
    // The union of the members' rectangles: (0,0,10,10) and (20,0,10,10) give (0,0,30,10). With no
    // members it stays a null rectangle.
    QRect rect() const override {
        QRect R;
        for (QAccessibleInterface* I : Members()) R |= I->rect();
        return R;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }

private:
    // Gathered afresh on every call, so an index a client holds is good only until a member is
    // added, moved or regrouped.
    std::vector<QAccessibleInterface*> Members() const {
        std::vector<TControl*> Found;
        if (FParent)
            for (TControl* C : FParent->Controls())
                if (C->AccessibleGroup() == FName && IsTold(C)) Found.push_back(C);
        // Top decides first, compared exactly: a control at Top 10, Left 50 comes before one at
        // Top 12, Left 5. Controls at the same spot keep their order in Controls().
        std::stable_sort(Found.begin(), Found.end(), [](const TControl* A, const TControl* B) {
            return std::pair(A->Top(), A->Left()) < std::pair(B->Top(), B->Left());
        });
        std::vector<QAccessibleInterface*> Result;
        for (TControl* C : Found)
            if (QAccessibleInterface* I = InterfaceOf(C)) Result.push_back(I);
        return Result;
    }

    TTracked<TWinControl> FParent;
    const String FName;
};

// The parent leads the key, so equal names under two parents are two groups, and a group is
// forgotten with its parent, not with a member.
TKeptInterfaces<String> GroupIds;

}  // namespace

// Repeated calls with one key give the same pointer, which ChildrenOf relies on to list a group
// once.
QAccessibleInterface* GroupInterface(TWinControl* Parent, const String& Name) {
    return GroupIds.Get({Parent, Name}, [&] { return new TGroupAccessible(Parent, Name); });
}

// Must agree with ChildrenOf, or a client walking up from a control would not find it on the way
// down.
QAccessibleInterface* HolderOf(TControl* C) {
    TWinControl* P = ParentOf(C);
    if (!P) return nullptr;
    if (!C->AccessibleGroup().empty()) return GroupInterface(P, C->AccessibleGroup());
    return QAccessible::queryAccessibleInterface(WidgetOf(P));
}

// A group stands where its first told member does: controls A, B in group x, C, D in group x give
// A, x, C. Unlike a group's members, these are not sorted by position.
std::vector<QAccessibleInterface*> ChildrenOf(TWinControl* Parent) {
    std::vector<QAccessibleInterface*> Result;
    for (TControl* C : Parent->Controls()) {
        if (!IsTold(C)) continue;
        QAccessibleInterface* I =
            C->AccessibleGroup().empty() ? InterfaceOf(C) : GroupInterface(Parent, C->AccessibleGroup());
        if (I && std::find(Result.begin(), Result.end(), I) == Result.end()) Result.push_back(I);
    }
    return Result;
}

int IndexIn(const std::vector<QAccessibleInterface*>& List, const QAccessibleInterface* I) {
    const auto Found = std::find(List.begin(), List.end(), I);
    return Found == List.end() ? -1 : int(Found - List.begin());
}

QAccessibleInterface* ChildOf(const std::vector<QAccessibleInterface*>& List, int Index) {
    return Index >= 0 && Index < int(List.size()) ? List[Index] : nullptr;
}

// Where rectangles overlap, the earliest in the list wins.
QAccessibleInterface* ChildAtPoint(const std::vector<QAccessibleInterface*>& List, int X, int Y) {
    for (QAccessibleInterface* I : List)
        if (I->isValid() && I->rect().contains(X, Y)) return I;
    return nullptr;
}

}  // namespace ludrix
