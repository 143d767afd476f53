#include "toolkit/Accessible_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "toolkit/Control_p.h"
#include "toolkit/FormWindow_p.h"
#include "toolkit/Label.h"
#include "toolkit/StaticText.h"
#include "toolkit/StringGrid.h"
#include "toolkit/WinControl_p.h"

namespace ludrix {

namespace {

QString ToQString(const String& S) { return QString::fromStdString(S); }

TWinControl* ParentOf(const TControl* C) { return static_cast<TWinControl*>(C->Parent()); }

QWidget* WidgetOrParentOf(const TControl* C) {
    if (C->IsWindowed()) return WidgetOf(static_cast<const TWinControl*>(C));
    const TWinControl* P = ParentOf(C);
    return P ? WidgetOf(P) : nullptr;
}

// A control's bounds on the screen.
QRect ScreenRect(const TControl* C) {
    QWidget* W = WidgetOrParentOf(C);
    if (!W) return {};
    if (C->IsWindowed()) return QRect(W->mapToGlobal(QPoint(0, 0)), W->size());
    return QRect(W->mapToGlobal(QPoint(C->Left(), C->Top())), QSize(C->Width(), C->Height()));
}

// A left press and release at a point of a widget, given to the form's window as the mouse
// gives them: the window's routing decides what they do, as for a click there.
// A point scrolled out of the window is first brought into it, as a user would.
void ClickAt(QWidget* Inside, QPoint Local) {
    QWidget* Top = Inside->window();
    if (auto* Form = dynamic_cast<TFormWindow*>(Top)) Form->ShowPoint(Inside, Local);
    QPointer<QWindow> Window = Top->windowHandle();
    if (!Window) return;
    const QPointF Pos = Inside->mapTo(Top, Local);
    const QPointF Global = Inside->mapToGlobal(Local);
    QMouseEvent Press(QEvent::MouseButtonPress, Pos, Pos, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window, &Press);
    if (!Window) return;
    QMouseEvent Release(QEvent::MouseButtonRelease, Pos, Pos, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Window, &Release);
}

void ClickControl(const TControl* C) {
    QWidget* W = WidgetOrParentOf(C);
    if (!W) return;
    const QPoint Origin = C->IsWindowed() ? QPoint(0, 0) : QPoint(C->Left(), C->Top());
    ClickAt(W, Origin + QPoint(C->Width() / 2, C->Height() / 2));
}

bool IsLabel(const TControl* C) { return dynamic_cast<const TLabel*>(C) != nullptr; }

// Something to press: a control with an accessible name, or a static text that answers clicks.
bool IsPressable(const TControl* C) {
    if (dynamic_cast<const TStringGrid*>(C)) return false;
    if (dynamic_cast<const TStaticText*>(C)) return bool(C->OnClick);
    return bool(C->OnAccessibleName);
}

// Whether a client sees the control at all: every window, and the graphic controls that
// show a text or have a name.
bool IsTold(const TControl* C) {
    if (C->IsWindowed()) return WidgetOf(static_cast<const TWinControl*>(C)) != nullptr;
    return IsLabel(C) || C->OnAccessibleName;
}

QString NameOf(TControl* C) {
    if (C->OnAccessibleName) {
        String Name;
        CallHandler(C, "OnAccessibleName", [&] { Name = C->OnAccessibleName(C); });
        return ToQString(Name);
    }
    if (auto* L = dynamic_cast<TLabel*>(C)) return ToQString(L->Caption());
    if (auto* S = dynamic_cast<TStaticText*>(C)) return ToQString(S->Caption());
    return {};
}

QStringList PressOnly() { return {QAccessibleActionInterface::pressAction()}; }

// Interfaces of what has no widget, by the control they belong to; each goes with its
// control.
using TGroupKey = std::pair<const TControl*, String>;
using TCellKey = std::tuple<const TControl*, int, int>;
std::map<const TControl*, QAccessible::Id> GraphicIds;
std::map<TGroupKey, QAccessible::Id> GroupIds;
std::map<TCellKey, QAccessible::Id> CellIds;
std::map<const TControl*, TPoint> FormerCurrent;

int Made = 0;

template <typename Key, typename Make>
QAccessibleInterface* Kept(std::map<Key, QAccessible::Id>& Ids, const Key& K, Make&& New) {
    if (auto Found = Ids.find(K); Found != Ids.end()) return QAccessible::accessibleInterface(Found->second);
    QAccessibleInterface* I = New();
    ++Made;
    Ids.emplace(K, QAccessible::registerAccessibleInterface(I));
    return I;
}

template <typename Key, typename Owner>
void Forget(std::map<Key, QAccessible::Id>& Ids, const TControl* C, Owner&& OwnerOf) {
    for (auto It = Ids.begin(); It != Ids.end();) {
        if (OwnerOf(It->first) != C) {
            ++It;
            continue;
        }
        QAccessible::deleteAccessibleInterface(It->second);
        It = Ids.erase(It);
    }
}

void ForgetControl(const TControl* C) {
    Forget(GraphicIds, C, [](const TControl* K) { return K; });
    Forget(GroupIds, C, [](const TGroupKey& K) { return K.first; });
    Forget(CellIds, C, [](const TCellKey& K) { return std::get<0>(K); });
    FormerCurrent.erase(C);
}

QAccessibleInterface* InterfaceOf(TControl* C);
QAccessibleInterface* GroupInterface(TWinControl* Parent, const String& Name);

// Where a control sits for a client: in its group, else in its parent.
QAccessibleInterface* HolderOf(TControl* C) {
    TWinControl* P = ParentOf(C);
    if (!P) return nullptr;
    if (!C->AccessibleGroup().empty()) return GroupInterface(P, C->AccessibleGroup());
    return QAccessible::queryAccessibleInterface(WidgetOf(P));
}

// What a client sees inside a windowed control, in the order of its children; a group
// stands where its first member is.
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

// Neither children nor text of its own to set: what the library's non-widget interfaces share.
class TLeafAccessible : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

// A label, or a graphic control to press.
class TGraphicAccessible : public TLeafAccessible, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    explicit TGraphicAccessible(TControl* C) : FControl(C), FShown(Text()) {}

    bool isValid() const override { return bool(FControl); }
    QAccessibleInterface* parent() const override { return FControl ? HolderOf(FControl.Get()) : nullptr; }
    QString text(QAccessible::Text T) const override {
        return FControl && T == QAccessible::Name ? NameOf(FControl.Get()) : QString();
    }
    QRect rect() const override { return FControl ? ScreenRect(FControl.Get()) : QRect(); }
    QAccessible::Role role() const override { return IsText() ? QAccessible::StaticText : QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State S;
        S.invalid = !FControl;
        return S;
    }
    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::ActionInterface && !IsText()) return static_cast<QAccessibleActionInterface*>(this);
        if (T == QAccessible::TextInterface && IsText()) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // The label's line changed: its name and its text, told with what it was.
    void Changed() {
        const QString Old = std::exchange(FShown, Text());
        QAccessibleEvent Name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&Name);
        QAccessibleTextUpdateEvent Update(this, 0, Old, FShown);
        QAccessible::updateAccessibility(&Update);
    }

    QStringList actionNames() const override { return PressOnly(); }
    void doAction(const QString& Action) override {
        if (FControl && Action == pressAction()) ClickControl(FControl.Get());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override { return Text().mid(Start, End - Start); }
    int characterCount() const override { return int(Text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    bool IsText() const { return FControl && IsLabel(FControl.Get()); }
    QString Text() const { return IsText() ? NameOf(FControl.Get()) : QString(); }

    TTracked<TControl> FControl;
    QString FShown;  // the text last told
};

// The controls of one parent given the same group, in reading order.
class TGroupAccessible : public TLeafAccessible {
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
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }

private:
    std::vector<QAccessibleInterface*> Members() const {
        std::vector<TControl*> Found;
        if (FParent)
            for (TControl* C : FParent->Controls())
                if (C->AccessibleGroup() == FName && IsTold(C)) Found.push_back(C);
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

QAccessibleInterface* GroupInterface(TWinControl* Parent, const String& Name) {
    return Kept(GroupIds, TGroupKey(Parent, Name), [&] { return new TGroupAccessible(Parent, Name); });
}

QAccessibleInterface* InterfaceOf(TControl* C) {
    if (C->IsWindowed()) return QAccessible::queryAccessibleInterface(WidgetOf(static_cast<TWinControl*>(C)));
    return Kept(GraphicIds, static_cast<const TControl*>(C), [&] { return new TGraphicAccessible(C); });
}

QAccessible::Role RoleOf(const TWinControl* C) {
    if (dynamic_cast<const TStaticText*>(C)) return C->OnClick ? QAccessible::Link : QAccessible::StaticText;
    if (C->OnAccessibleName) return QAccessible::Button;
    return QAccessible::Client;
}

// A window the library paints: what it holds comes from its children, and a control to
// press has one action.
class TControlAccessible : public QAccessibleWidget {
public:
    TControlAccessible(QWidget* W, TWinControl* C) : QAccessibleWidget(W), FControl(C) {}

    bool isValid() const override { return FControl && QAccessibleWidget::isValid(); }
    QAccessibleInterface* parent() const override {
        if (FControl && !FControl->AccessibleGroup().empty()) return HolderOf(FControl.Get());
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int Index) const override { return ChildOf(Children(), Index); }
    int indexOfChild(const QAccessibleInterface* I) const override { return IndexIn(Children(), I); }
    QAccessibleInterface* childAt(int X, int Y) const override { return ChildAtPoint(Children(), X, Y); }
    // Asked each time: the window is often asked for before its control has its events.
    QAccessible::Role role() const override { return FControl ? RoleOf(FControl.Get()) : QAccessible::Client; }
    QString text(QAccessible::Text T) const override {
        if (T == QAccessible::Name && FControl) {
            const QString Name = NameOf(FControl.Get());
            if (!Name.isEmpty()) return Name;
        }
        return QAccessibleWidget::text(T);
    }
    QStringList actionNames() const override {
        return Pressable() ? PressOnly() : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Action) override {
        if (Pressable() && Action == pressAction())
            ClickControl(FControl.Get());
        else if (!Pressable())
            QAccessibleWidget::doAction(Action);
    }
    QStringList keyBindingsForAction(const QString& Action) const override {
        return Pressable() ? QStringList() : QAccessibleWidget::keyBindingsForAction(Action);
    }

protected:
    TWinControl* Control() const { return FControl.Get(); }

private:
    bool Pressable() const { return FControl && IsPressable(FControl.Get()); }
    std::vector<QAccessibleInterface*> Children() const {
        return FControl ? ChildrenOf(FControl.Get()) : std::vector<QAccessibleInterface*>();
    }

    TTracked<TWinControl> FControl;
};

// One cell of a grid; its action is a left press on it.
class TCellAccessible : public TLeafAccessible,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
public:
    TCellAccessible(TStringGrid* Grid, int ACol, int ARow) : FGrid(Grid), FCol(ACol), FRow(ARow) {}

    bool isValid() const override {
        return FGrid && WidgetOf(FGrid.Get()) && FCol < FGrid->ColCount() && FRow < FGrid->RowCount();
    }
    QAccessibleInterface* parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(WidgetOf(FGrid.Get())) : nullptr;
    }
    QString text(QAccessible::Text T) const override {
        if (T != QAccessible::Name || !isValid()) return {};
        TStringGrid* Grid = FGrid.Get();
        if (!Grid->OnAccessibleCellName) return ToQString(Grid->Cells(FCol, FRow));
        String Name;
        CallHandler(Grid, "OnAccessibleCellName", [&] { Name = Grid->OnAccessibleCellName(Grid, FCol, FRow); });
        return ToQString(Name);
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const TRect Cell = FGrid->CellRect(FCol, FRow);
        const TRect Client = FGrid->GridClientRect();
        const QPoint Origin = WidgetOf(FGrid.Get())->mapToGlobal(QPoint(Cell.Left + Client.Left, Cell.Top + Client.Top));
        return QRect(Origin, QSize(Cell.Width(), Cell.Height()));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State S;
        S.invalid = !isValid();
        S.focusable = S.selectable = true;
        S.selected = isSelected();
        S.focused = S.selected && FGrid->Focused();
        return S;
    }
    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (T == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && FGrid->Col() == FCol && FGrid->Row() == FRow; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return PressOnly(); }
    void doAction(const QString& Action) override {
        if (!isValid() || Action != pressAction()) return;
        const TRect Cell = FGrid->CellRect(FCol, FRow);
        const TRect Client = FGrid->GridClientRect();
        ClickAt(WidgetOf(FGrid.Get()), QPoint(Client.Left + (Cell.Left + Cell.Right) / 2,
                                              Client.Top + (Cell.Top + Cell.Bottom) / 2));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TTracked<TStringGrid> FGrid;
    const int FCol, FRow;
};

QAccessibleInterface* CellInterface(TStringGrid* Grid, int ACol, int ARow) {
    return Kept(CellIds, TCellKey(Grid, ACol, ARow), [&] { return new TCellAccessible(Grid, ACol, ARow); });
}

// A grid: a table whose current cell is its selected one, and its focused one while the
// grid has the focus.
class TGridAccessible : public TControlAccessible, public QAccessibleTableInterface {
public:
    TGridAccessible(QWidget* W, TStringGrid* Grid) : TControlAccessible(W, Grid) {}

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override { return isValid() ? Grid()->ColCount() * Grid()->RowCount() : 0; }
    QAccessibleInterface* child(int Index) const override {
        if (Index < 0 || Index >= childCount()) return nullptr;
        return CellInterface(Grid(), Index % Grid()->ColCount(), Index / Grid()->ColCount());
    }
    int indexOfChild(const QAccessibleInterface* I) const override {
        auto* Cell = dynamic_cast<const TCellAccessible*>(I);
        if (!Cell || !isValid() || Cell->table() != this) return -1;
        return Cell->rowIndex() * Grid()->ColCount() + Cell->columnIndex();
    }
    QAccessibleInterface* childAt(int X, int Y) const override {
        for (int I = 0; I < childCount(); ++I)
            if (child(I)->rect().contains(X, Y)) return child(I);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return isValid() && Grid()->Focused() ? Current() : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return TControlAccessible::interface_cast(T);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int Row, int Column) const override {
        if (!isValid() || Row < 0 || Column < 0 || Row >= rowCount() || Column >= columnCount()) return nullptr;
        return CellInterface(Grid(), Column, Row);
    }
    int selectedCellCount() const override { return isValid() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return isValid() ? QList<QAccessibleInterface*>{Current()} : QList<QAccessibleInterface*>();
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return isValid() ? Grid()->ColCount() : 0; }
    int rowCount() const override { return isValid() ? Grid()->RowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TStringGrid* Grid() const { return static_cast<TStringGrid*>(Control()); }
    QAccessibleInterface* Current() const { return CellInterface(Grid(), Grid()->Col(), Grid()->Row()); }
};

QAccessibleInterface* NewInterface(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String(TFormWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Window);
    if (ClassName != QLatin1String(TPaintedWidget::staticMetaObject.className())) return nullptr;
    auto* Painted = static_cast<TPaintedWidget*>(Object);
    QWidget* W = Painted;
    TWinControl* C = Painted->Control();
    if (auto* Grid = dynamic_cast<TStringGrid*>(C)) return new TGridAccessible(W, Grid);
    return new TControlAccessible(W, C);
}

// Qt asks for interfaces while nobody listens too (its updateAccessibility resolves the
// event's interface before it looks whether anyone is active): then the library makes
// none, and what Qt made instead is replaced once a client comes.
QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    if (!QAccessible::isActive()) return nullptr;
    QAccessibleInterface* I = NewInterface(ClassName, Object);
    if (I) ++Made;
    return I;
}

void Tell(QAccessibleEvent&& Event) { QAccessible::updateAccessibility(&Event); }

void CurrentMoved(TStringGrid* Grid) {
    const TPoint Now = Point(Grid->Col(), Grid->Row());
    if (auto Former = FormerCurrent.find(Grid); Former != FormerCurrent.end())
        Tell(QAccessibleEvent(CellInterface(Grid, Former->second.X, Former->second.Y), QAccessible::SelectionRemove));
    FormerCurrent[Grid] = Now;
    QAccessibleInterface* Cell = CellInterface(Grid, Now.X, Now.Y);
    if (Grid->Focused()) Tell(QAccessibleEvent(Cell, QAccessible::Focus));
    Tell(QAccessibleEvent(Cell, QAccessible::Selection));
}

// A grid that takes the focus tells its current cell as focused, after Qt has told the
// grid itself.
void GridFocused(TStringGrid* Grid) {
    QMetaObject::invokeMethod(
        qApp,
        [Tracked = TTracked<TStringGrid>(Grid)] {
            TStringGrid* G = Tracked.Get();
            if (!G || !G->Focused() || !QAccessible::isActive()) return;
            Tell(QAccessibleEvent(CellInterface(G, G->Col(), G->Row()), QAccessible::Focus));
        },
        Qt::QueuedConnection);
}

void Notify(TControl* C, TAccessibleChange What) {
    if (What == TAccessibleChange::Gone) {
        ForgetControl(C);
        return;
    }
    // Nothing is made or told while nobody listens.
    if (!QAccessible::isActive()) return;
    auto* Grid = dynamic_cast<TStringGrid*>(C);
    if (What == TAccessibleChange::Focus) {
        if (Grid) GridFocused(Grid);
        return;
    }
    if (What == TAccessibleChange::Current) {
        if (Grid) CurrentMoved(Grid);
        return;
    }
    if (C->IsWindowed()) {
        if (QWidget* W = WidgetOf(static_cast<TWinControl*>(C))) Tell(QAccessibleEvent(W, QAccessible::NameChanged));
        return;
    }
    if (IsTold(C)) static_cast<TGraphicAccessible*>(InterfaceOf(C))->Changed();
}

bool IsOwn(QWidget* W, QAccessibleInterface* I) {
    if (dynamic_cast<TFormWindow*>(W)) return I->role() == QAccessible::Window;
    return dynamic_cast<TControlAccessible*>(I) != nullptr;
}

// A client came: the interfaces Qt made for the library's windows while nobody listened go.
class TActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool Active) override {
        if (!Active) return;
        for (QWidget* W : QApplication::allWidgets()) {
            if (!dynamic_cast<TFormWindow*>(W) && !dynamic_cast<TPaintedWidget*>(W)) continue;
            QAccessibleInterface* I = QAccessible::queryAccessibleInterface(W);
            if (I && !IsOwn(W, I)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(I));
        }
    }
};

}  // namespace

int AccessibleInterfacesMade() { return Made; }

void InstallAccessibility() {
    static TActivation Activation;
    QAccessible::installActivationObserver(&Activation);
    QAccessible::installFactory(Factory);
    SetAccessibleNotifier(Notify);
}

}  // namespace ludrix
