#pragma once
// The accessibility bridge: what assistive clients read of the library's controls, through
// Qt's accessibility. The form's window is a frame, and every other control is told as it
// answers for itself (TControl's Accessible* members): a label is a label and never pressed; a
// static text is a label, or a link with a press action when it answers clicks; another
// control with a name event is a button with a press action; a grid is a table of cells (and
// no press action of its own); controls given one group sit in a group of that name, or in a
// table of cells when their parent makes the group one. Actions are left clicks given to the
// form's window, so that its input rules decide as for the mouse.
// Most of these classes put the controls' answers in Qt's terms; the decisions that are the
// bridge's own are where a control sits (its group or its window) and the grid's: which cell
// is told as selected and focused as the current cell moves, that the focus on the current
// cell is told after Qt tells the grid's, and what a refused cell says. Private to the library.
//
//   1. Start-up (Bridge.cpp): installing the factory; the count of interfaces made.
//   2. Kept interfaces (Bridge.cpp): those of what has no widget, kept by id.
//   3. Helpers (Controls.cpp): the library's types in Qt's terms, places, presses.
//   4. Bases that answer the parts of Qt's interfaces that the library has no use for.
//   5. The tree (Controls.cpp): which interface stands for a control, and where it sits.
//   6. TGraphicAccessible (Controls.cpp), the interface of a graphic control that is told.
//   7. TControlAccessible (Controls.cpp), the interface of a window the library paints.
//   8. Telling clients what changed (Bridge.cpp).
//   9. Announcements, and the status bar (Bridge.cpp).
// The grid's table and cells are GridAccessible.cpp's (TStringGrid::NewAccessible).

#include <QAccessible>
#include <QAccessibleWidget>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "toolkit/library/Control_p.h"
#include "toolkit/library/WinControl.h"

namespace ludrix {

// 1. Start-up

// Called once, at start-up. Qt finds the library's interfaces by its windows' own classes,
// before it tries the classes they derive from. Qt asks for interfaces while nobody listens
// too; the library makes none then.
void InstallAccessibility();
// How many interfaces the library has made so far: none while nobody listens.
int AccessibleInterfacesMade();

// 2. Kept interfaces

// Every registry, so that a control that goes takes its interfaces out of all of them.
class TKeptInterfacesBase {
public:
    TKeptInterfacesBase(const TKeptInterfacesBase&) = delete;
    TKeptInterfacesBase& operator=(const TKeptInterfacesBase&) = delete;

protected:
    TKeptInterfacesBase();
    ~TKeptInterfacesBase();

private:
    virtual void Forget(const TControl* C) = 0;
    friend void ForgetInterfacesOf(const TControl* C);
};

// The interfaces of one kind, by the control and the rest of the key.
template <typename... Rest>
class TKeptInterfaces final : public TKeptInterfacesBase {
public:
    using TKey = std::tuple<const TControl*, Rest...>;

    // The kept interface, or the one New makes, kept from now on.
    template <typename Make>
    QAccessibleInterface* Get(const TKey& Key, Make&& New);

private:
    void Forget(const TControl* C) override;

    std::map<TKey, QAccessible::Id> FIds;
};

void ForgetInterfacesOf(const TControl* C);

// Counts an interface made; tests read the count.
void CountMade();
int MadeSoFar();

template <typename... Rest>
template <typename Make>
QAccessibleInterface* TKeptInterfaces<Rest...>::Get(const TKey& Key, Make&& New) {
    if (auto Found = FIds.find(Key); Found != FIds.end()) return QAccessible::accessibleInterface(Found->second);
    QAccessibleInterface* I = New();
    CountMade();
    FIds.emplace(Key, QAccessible::registerAccessibleInterface(I));
    return I;
}

template <typename... Rest>
void TKeptInterfaces<Rest...>::Forget(const TControl* C) {
    for (auto It = FIds.begin(); It != FIds.end();) {
        if (std::get<0>(It->first) != C) {
            ++It;
            continue;
        }
        QAccessible::deleteAccessibleInterface(It->second);
        It = FIds.erase(It);
    }
}

// 3. Helpers (Controls.cpp)

QString ToQString(const String& S);
QAccessible::Role ToQtRole(TAccessibleRole Role);
// Adds what the control tells of its state to what Qt knows of it.
void AddState(QAccessible::State& To, const TAccessibleState& State);
// A control's bounds on the screen.
QRect ScreenRect(const TControl* C);
// A left press and release at a point of a widget, given to the form's window as the mouse
// gives them: the window's routing decides what they do, as for a click there. A point
// scrolled out of the window is first brought into it, as a user would; where the window is
// too small to show it, the click goes there all the same (TFormWindow::ClickAt).
void ClickAt(QWidget* Inside, QPoint Local);
// The same at the centre of a control.
void ClickControl(const TControl* C);

void Tell(QAccessibleEvent&& Event);

// 4. Bases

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

// One action, a press, with no key for it.
class TPressAction : public QAccessibleActionInterface {
public:
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& Action) override {
        if (Action == pressAction()) Press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual void Press() = 0;
};

// A text to read whole: no selection, no cursor, no place of a character.
class TReadOnlyText : public QAccessibleTextInterface {
public:
    // Any two offsets a client sends, however far apart.
    QString text(int Start, int End) const override { return Text().mid(Start, qsizetype(End) - Start); }
    int characterCount() const override { return int(Text().size()); }
    void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The one attribute: the language the whole text is in, as the program's texts are.
    QString attributes(int, int* Start, int* End) const override;
    // Qt's default, but for what it never answers (qtfaults/TextEnd.cpp).
    QString textAtOffset(int Offset, QAccessible::TextBoundaryType Type, int* Start, int* End) const override;

protected:
    virtual QString Text() const = 0;
};

// A table with no caption or summary, whose selection is its cells', never a whole
// row or column, and whose model clients do not change.
class TPlainTable : public QAccessibleTableInterface {
public:
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// A cell of such a table: one column and one row wide, without headers unless it has its own.
class TPlainCell : public QAccessibleTableCellInterface {
public:
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
};

// Whether a client's numbers name a header of a table of Cols columns and Rows rows: a
// column's (ARow -1) or a row's (ACol -1). A client may send any numbers.
inline bool IsHeaderOf(int ACol, int ARow, int Cols, int Rows) {
    return (ARow == -1 && ACol >= 0 && ACol < Cols) || (ACol == -1 && ARow >= 0 && ARow < Rows);
}

// A column's header (a column's when Column, else a row's) of a table that shows none: it
// takes no room, and is named by Name while its table is there.
class THeaderAccessible : public TLeafAccessible {
public:
    THeaderAccessible(QAccessibleInterface* Table, bool Column, std::function<QString()> Name)
        : FTable(QAccessible::uniqueId(Table)), FColumn(Column), FName(std::move(Name)) {}

    bool isValid() const override { return parent() && parent()->isValid(); }
    QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(FTable); }
    QString text(QAccessible::Text T) const override {
        return T == QAccessible::Name && isValid() ? FName() : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return FColumn ? QAccessible::ColumnHeader : QAccessible::RowHeader; }
    QAccessible::State state() const override { return {}; }

private:
    const QAccessible::Id FTable;
    const bool FColumn;
    const std::function<QString()> FName;
};

// What a control tells as a cell when its group is a table (TWinControl::SetAccessibleTable):
// its place in the table, its headers and the table (Controls.cpp).
class TTableMember : public TPlainCell {
public:
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    bool isSelected() const override { return false; }
    int columnIndex() const override;
    int rowIndex() const override;
    QAccessibleInterface* table() const override;

protected:
    virtual TControl* Member() const = 0;
    bool InTable() const;
};

// 5. The tree

// Whether a client sees the control at all: every control whose window is on the screen, and
// the graphic controls with a role; and the interface of a control: its window's, or the kept
// one of a graphic control (Controls.cpp).
bool IsTold(const TControl* C);
QAccessibleInterface* InterfaceOf(TControl* C);
// The group of that name among a parent's controls, and where a control sits for a client: in
// its group, else in its parent; what a client sees inside a window, a group standing where
// its first member is (Controls.cpp).
QAccessibleInterface* GroupInterface(TWinControl* Parent, const String& Name);
QAccessibleInterface* HolderOf(TControl* C);
std::vector<QAccessibleInterface*> ChildrenOf(TWinControl* Parent);

// A list of children, as Qt's interfaces ask for them (Controls.cpp).
int IndexIn(const std::vector<QAccessibleInterface*>& List, const QAccessibleInterface* I);
QAccessibleInterface* ChildOf(const std::vector<QAccessibleInterface*>& List, int Index);
QAccessibleInterface* ChildAtPoint(const std::vector<QAccessibleInterface*>& List, int X, int Y);

// 6. A graphic control: its name, its text if it has one (a label's), and a press if it can
// be pressed.
class TGraphicAccessible : public TLeafAccessible, public TPressAction, public TReadOnlyText, public TTableMember {
public:
    explicit TGraphicAccessible(TControl* C) : FControl(C), FShown(Text()) {}

    bool isValid() const override { return bool(FControl); }
    QAccessibleInterface* parent() const override { return FControl ? HolderOf(FControl.Get()) : nullptr; }
    QString text(QAccessible::Text T) const override;
    using TReadOnlyText::text;
    // Qt's bridge offers a client Component only for an object with an area: a label that
    // its empty text sizes to nothing keeps a point of one pixel, so that its interfaces stay.
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType T) override;

    // The text changed: its name and its text, told with what it was.
    void Changed();

protected:
    void Press() override;
    QString Text() const override;
    TControl* Member() const override { return FControl.Get(); }

private:
    TTracked<TControl> FControl;
    QString FShown;  // the text last told
};

// 7. A window the library paints: what it holds comes from its children, and a control to
// press has one action.
class TControlAccessible : public QAccessibleWidget, public TTableMember {
public:
    TControlAccessible(QWidget* W, TWinControl* C) : QAccessibleWidget(W), FControl(C) {}

    bool isValid() const override { return FControl && QAccessibleWidget::isValid(); }
    QAccessibleInterface* parent() const override;
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int Index) const override { return ChildOf(Children(), Index); }
    int indexOfChild(const QAccessibleInterface* I) const override { return IndexIn(Children(), I); }
    QAccessibleInterface* childAt(int X, int Y) const override { return ChildAtPoint(Children(), X, Y); }
    // Asked each time: the window is often asked for before its control has its events.
    QAccessible::Role role() const override;
    QString text(QAccessible::Text T) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& Action) override;
    QStringList keyBindingsForAction(const QString& Action) const override;
    void* interface_cast(QAccessible::InterfaceType T) override;

    // The control's focus or current part changed (TAccessibleChange::Focus or Current): what
    // its window holds besides its children tells it. Qt tells the focus of the window itself.
    // A change of its name (TAccessibleChange::Name) is told as the window's.
    virtual void Changed(TAccessibleChange What) {
        if (What == TAccessibleChange::Name) Tell(QAccessibleEvent(object(), QAccessible::NameChanged));
    }

protected:
    TWinControl* Control() const { return FControl.Get(); }
    TControl* Member() const override { return FControl.Get(); }

private:
    bool Pressable() const { return FControl && FControl->AccessiblePressable(); }
    std::vector<QAccessibleInterface*> Children() const {
        return FControl ? ChildrenOf(FControl.Get()) : std::vector<QAccessibleInterface*>();
    }

    TTracked<TWinControl> FControl;
};

// 8. What a control told of a change, told to clients (Bridge.cpp).
void NotifyClients(TControl* C, TAccessibleChange What);
void Tell(QAccessibleEvent&& Event);

// 9. What a client hears apart from reading the window (Bridge.cpp): a text said
// once, as a notification from the control's frame, after what the event that brought it
// tells; nothing while no client listens, or for an empty text. And the form's window as a
// frame that holds the form's status bar.
void Announce(const TControl* From, const String& Text);
// The hint of a form's window (TForm::OnAccessibleHint), announced once a run, after the first
// focus a client is told of in it.
void TellHintOnce(QWidget* Frame);
class TFormWindow;
QAccessibleInterface* NewFrameInterface(TFormWindow* Window);

}  // namespace ludrix
