// What the library's interfaces share, in the order of Accessible_p.h: the helpers (the
// library's types in Qt's terms, places on the screen, presses), the interface of a graphic
// control (InterfaceOf makes and keeps it), that of a window the library paints, and where a
// control sits for a client: the groups that controls of one parent are given, and the children
// a client sees inside a window.

#include <algorithm>
#include <utility>

#include "toolkit/accessibility/Accessible_p.h"
#include "toolkit/library/FormWindow_p.h"
#include "toolkit/library/Language.h"
#include "toolkit/library/WinControl_p.h"
#include "toolkit/qtfaults/TextEnd_p.h"

namespace ludrix {

namespace {

QWidget* WidgetOrParentOf(const TControl* C) {
    if (const TWinControl* W = C->AsWindowed()) return WidgetOf(W);
    const TWinControl* P = C->ParentWindow();
    return P ? WidgetOf(P) : nullptr;
}

TKeptInterfaces<> GraphicIds;

}  // namespace

QString ToQString(const String& S) { return QString::fromStdString(S); }

QAccessible::Role ToQtRole(TAccessibleRole Role) {
    switch (Role) {
    case arNone: return QAccessible::NoRole;
    case arPane: return QAccessible::Client;
    case arText: return QAccessible::StaticText;
    case arLink: return QAccessible::Link;
    case arButton: return QAccessible::Button;
    case arTable: return QAccessible::Table;
    }
    return QAccessible::NoRole;
}

void AddState(QAccessible::State& To, const TAccessibleState& State) {
    To.focusable = To.focusable || State.Focusable;
    To.focused = To.focused || State.Focused;
    To.selectable = To.selectable || State.Selectable;
    To.selected = To.selected || State.Selected;
}

QRect ScreenRect(const TControl* C) {
    QWidget* W = WidgetOrParentOf(C);
    if (!W) return {};
    if (C->AsWindowed()) return QRect(W->mapToGlobal(QPoint(0, 0)), W->size());
    return QRect(W->mapToGlobal(QPoint(C->Left(), C->Top())), QSize(C->Width(), C->Height()));
}

void ClickAt(QWidget* Inside, QPoint Local) {
    if (auto* Form = dynamic_cast<TFormWindow*>(Inside->window())) Form->ClickAt(Inside, Local);
}

void ClickControl(const TControl* C) {
    QWidget* W = WidgetOrParentOf(C);
    if (!W) return;
    const QPoint Origin = C->AsWindowed() ? QPoint(0, 0) : QPoint(C->Left(), C->Top());
    ClickAt(W, Origin + QPoint(C->Width() / 2, C->Height() / 2));
}

QString TReadOnlyText::attributes(int, int* Start, int* End) const {
    *Start = 0;
    *End = characterCount();
    const QString Language = ToQString(PhraseLanguage()).replace(u'_', u'-');
    return Language.isEmpty() ? QString() : QStringLiteral("language:") + Language + u';';
}

bool IsTold(const TControl* C) {
    if (const TWinControl* W = C->AsWindowed()) return WidgetOf(W) != nullptr;
    return C->AccessibleRole() != arNone;
}

QAccessibleInterface* InterfaceOf(TControl* C) {
    if (TWinControl* W = C->AsWindowed()) return QAccessible::queryAccessibleInterface(WidgetOf(W));
    return GraphicIds.Get({C}, [&] { return new TGraphicAccessible(C); });
}

// A graphic control

QString TGraphicAccessible::text(QAccessible::Text T) const {
    return FControl && T == QAccessible::Name ? ToQString(FControl->AccessibleName()) : QString();
}

QString TReadOnlyText::textAtOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start, int* End) const {
    if (AnsweredAtTextEnd(Offset, Type, characterCount(), Start, End)) return {};
    return QAccessibleTextInterface::textAtOffset(Offset, Type, Start, End);
}

QRect TGraphicAccessible::rect() const {
    if (!FControl) return {};
    const QRect Area = ScreenRect(FControl.Get());
    return Area.isEmpty() ? QRect(Area.topLeft(), Area.size().expandedTo(QSize(1, 1))) : Area;
}

QAccessible::Role TGraphicAccessible::role() const {
    if (InTable()) return QAccessible::Cell;
    return FControl ? ToQtRole(FControl->AccessibleRole()) : QAccessible::NoRole;
}

QAccessible::State TGraphicAccessible::state() const {
    QAccessible::State S;
    S.invalid = !FControl;
    if (FControl) AddState(S, FControl->AccessibleState());
    return S;
}

void* TGraphicAccessible::interface_cast(QAccessible::InterfaceType T) {
    if (!FControl) return nullptr;
    if (T == QAccessible::ActionInterface && FControl->AccessiblePressable())
        return static_cast<QAccessibleActionInterface*>(this);
    if (T == QAccessible::TextInterface && FControl->AccessibleText())
        return static_cast<QAccessibleTextInterface*>(this);
    if (T == QAccessible::TableCellInterface && InTable()) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

void TGraphicAccessible::Changed() {
    const QString Old = std::exchange(FShown, Text());
    Tell(QAccessibleEvent(this, QAccessible::NameChanged));
    Tell(QAccessibleTextUpdateEvent(this, 0, Old, FShown));
}

void TGraphicAccessible::Press() {
    if (FControl) ClickControl(FControl.Get());
}

QString TGraphicAccessible::Text() const {
    return FControl ? ToQString(FControl->AccessibleText().value_or(String())) : QString();
}

// A window the library paints

TControlAccessible* TWinControl::NewAccessible(THandle Window) { return new TControlAccessible(ToQWidget(Window), this); }

QAccessibleInterface* TControlAccessible::parent() const {
    if (FControl && !FControl->AccessibleGroup().empty()) return HolderOf(FControl.Get());
    return QAccessibleWidget::parent();
}

QAccessible::Role TControlAccessible::role() const {
    if (InTable()) return QAccessible::Cell;
    return FControl ? ToQtRole(FControl->AccessibleRole()) : QAccessible::Client;
}

QString TControlAccessible::text(QAccessible::Text T) const {
    if (T == QAccessible::Name && FControl) {
        const QString Name = ToQString(FControl->AccessibleName());
        if (!Name.isEmpty()) return Name;
    }
    return QAccessibleWidget::text(T);
}

QAccessible::State TControlAccessible::state() const {
    QAccessible::State S = QAccessibleWidget::state();
    if (FControl) AddState(S, FControl->AccessibleState());
    return S;
}

QStringList TControlAccessible::actionNames() const {
    return Pressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
}

void TControlAccessible::doAction(const QString& Action) {
    if (Pressable() && Action == pressAction())
        ClickControl(FControl.Get());
    else if (!Pressable())
        QAccessibleWidget::doAction(Action);
}

QStringList TControlAccessible::keyBindingsForAction(const QString& Action) const {
    return Pressable() ? QStringList() : QAccessibleWidget::keyBindingsForAction(Action);
}

void* TControlAccessible::interface_cast(QAccessible::InterfaceType T) {
    if (T == QAccessible::TableCellInterface && InTable()) return static_cast<QAccessibleTableCellInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
}


namespace {

// The controls of one parent given the same group, in reading order: a group, or a table
// when the parent makes it one, whose rows are the members' tops and columns their lefts.
class TGroupAccessible : public TLeafAccessible, public TPlainTable {
public:
    TGroupAccessible(TWinControl* Parent, String Name) : FParent(Parent), FName(std::move(Name)) {}

    bool isValid() const override { return bool(FParent); }
    QAccessibleInterface* parent() const override {
        return FParent ? QAccessible::queryAccessibleInterface(WidgetOf(FParent.Get())) : nullptr;
    }
    int childCount() const override { return int(Members().size()); }
    QAccessibleInterface* child(int Index) const override { return ChildOf(Members(), Index); }
    int indexOfChild(const QAccessibleInterface* I) const override { return IndexIn(Members(), I); }
    QAccessibleInterface* childAt(int X, int Y) const override { return ChildAtPoint(Members(), X, Y); }
    QString text(QAccessible::Text T) const override { return T == QAccessible::Name ? ToQString(FName) : QString(); }
    QRect rect() const override {
        QRect R;
        for (QAccessibleInterface* I : Members()) R |= I->rect();
        return R;
    }
    QAccessible::Role role() const override { return Headers() ? QAccessible::Table : QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType T) override {
        return T == QAccessible::TableInterface && Headers() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    QAccessibleInterface* cellAt(int Row, int Column) const override {
        const TLayout L = Layout();
        if (Row < 0 || Column < 0 || Row >= int(L.Rows.size()) || Column >= int(L.Cols.size())) return nullptr;
        for (TControl* C : MemberControls())
            if (C->Top() == L.Rows[Row] && C->Left() == L.Cols[Column]) return InterfaceOf(C);
        return nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int Column) const override { return HeaderName(Column, -1); }
    QString rowDescription(int Row) const override { return HeaderName(-1, Row); }
    int columnCount() const override { return Headers() ? int(Layout().Cols.size()) : 0; }
    int rowCount() const override { return Headers() ? int(Layout().Rows.size()) : 0; }

    // A member's column and row.
    std::pair<int, int> PlaceOf(const TControl* C) const {
        const TLayout L = Layout();
        auto At = [](const std::vector<int>& In, int V) {
            return int(std::lower_bound(In.begin(), In.end(), V) - In.begin());
        };
        return {At(L.Cols, C->Left()), At(L.Rows, C->Top())};
    }
    // The header of a column (ARow -1) or a row (ACol -1).
    QList<QAccessibleInterface*> Header(int ACol, int ARow);

    const TAccessibleCellNameEvent* Headers() const { return FParent ? FParent->AccessibleTableHeaders(FName) : nullptr; }
    // One past the table has no header.
    QString HeaderName(int ACol, int ARow) const {
        const TAccessibleCellNameEvent* Names = Headers();
        if (!Names || !*Names) return {};
        const TLayout L = Layout();
        if (!IsHeaderOf(ACol, ARow, int(L.Cols.size()), int(L.Rows.size()))) return {};
        String Name;
        TWinControl* P = FParent.Get();
        CallHandler(P, "the headers' event of a table", [&] { Name = (*Names)(P, ACol, ARow); });
        return ToQString(Name);
    }

private:
    struct TLayout {
        std::vector<int> Cols, Rows;
    };
    TLayout Layout() const {
        TLayout L;
        for (TControl* C : MemberControls()) {
            L.Cols.push_back(C->Left());
            L.Rows.push_back(C->Top());
        }
        for (std::vector<int>* V : {&L.Cols, &L.Rows}) {
            std::sort(V->begin(), V->end());
            V->erase(std::unique(V->begin(), V->end()), V->end());
        }
        return L;
    }
    std::vector<TControl*> MemberControls() const {
        std::vector<TControl*> Found;
        if (FParent)
            for (TControl* C : FParent->Controls())
                if (C->AccessibleGroup() == FName && IsTold(C)) Found.push_back(C);
        std::stable_sort(Found.begin(), Found.end(), [](const TControl* A, const TControl* B) {
            return std::pair(A->Top(), A->Left()) < std::pair(B->Top(), B->Left());
        });
        return Found;
    }
    std::vector<QAccessibleInterface*> Members() const {
        std::vector<QAccessibleInterface*> Result;
        for (TControl* C : MemberControls())
            if (QAccessibleInterface* I = InterfaceOf(C)) Result.push_back(I);
        return Result;
    }

    TTracked<TWinControl> FParent;
    const String FName;
};

TKeptInterfaces<String, int, int> GroupHeaderIds;

QList<QAccessibleInterface*> TGroupAccessible::Header(int ACol, int ARow) {
    TWinControl* P = FParent.Get();
    if (!P || !Headers()) return {};
    return {GroupHeaderIds.Get({P, FName, ACol, ARow}, [&] {
        return new THeaderAccessible(this, ARow < 0, [this, ACol, ARow] { return HeaderName(ACol, ARow); });
    })};
}

TKeptInterfaces<String> GroupIds;

}  // namespace

QAccessibleInterface* GroupInterface(TWinControl* Parent, const String& Name) {
    return GroupIds.Get({Parent, Name}, [&] { return new TGroupAccessible(Parent, Name); });
}

QAccessibleInterface* HolderOf(TControl* C) {
    TWinControl* P = C->ParentWindow();
    if (!P) return nullptr;
    if (!C->AccessibleGroup().empty()) return GroupInterface(P, C->AccessibleGroup());
    return QAccessible::queryAccessibleInterface(WidgetOf(P));
}

namespace {

TGroupAccessible* TableOf(const TControl* C) {
    TWinControl* P = C ? C->ParentWindow() : nullptr;
    if (!P || C->AccessibleGroup().empty() || !P->AccessibleTableHeaders(C->AccessibleGroup())) return nullptr;
    return static_cast<TGroupAccessible*>(GroupInterface(P, C->AccessibleGroup()));
}

}  // namespace

bool TTableMember::InTable() const { return TableOf(Member()) != nullptr; }

QAccessibleInterface* TTableMember::table() const { return TableOf(Member()); }

int TTableMember::columnIndex() const {
    TGroupAccessible* T = TableOf(Member());
    return T ? T->PlaceOf(Member()).first : -1;
}

int TTableMember::rowIndex() const {
    TGroupAccessible* T = TableOf(Member());
    return T ? T->PlaceOf(Member()).second : -1;
}

QList<QAccessibleInterface*> TTableMember::columnHeaderCells() const {
    TGroupAccessible* T = TableOf(Member());
    return T ? T->Header(columnIndex(), -1) : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> TTableMember::rowHeaderCells() const {
    TGroupAccessible* T = TableOf(Member());
    return T ? T->Header(-1, rowIndex()) : QList<QAccessibleInterface*>();
}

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

QAccessibleInterface* ChildAtPoint(const std::vector<QAccessibleInterface*>& List, int X, int Y) {
    for (QAccessibleInterface* I : List)
        if (I->isValid() && I->rect().contains(X, Y)) return I;
    return nullptr;
}

}  // namespace ludrix
