// What an assistive client reads of a grid: a table of cells whose current cell is its
// selected one, and its focused one while the grid has the focus. A cell's one action is a
// left press on it; every move of the current cell is told.
#include <QAccessible>
#include <QApplication>
#include <QMetaObject>
#include <optional>

#include "toolkit/accessibility/Accessible_p.h"
#include "toolkit/library/StringGrid.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix {

namespace {

// One cell of a grid, named by the grid's event or else by its text.
class TCellAccessible : public TLeafAccessible, public TPlainCell, public TPressAction {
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
        const bool Current = isSelected();
        AddState(S, {.Focusable = true, .Focused = Current && FGrid->Focused(), .Selectable = true, .Selected = Current});
        return S;
    }
    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (T == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QList<QAccessibleInterface*> columnHeaderCells() const override { return Header(FCol, -1); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return Header(-1, FRow); }
    bool isSelected() const override { return isValid() && FGrid->Col() == FCol && FGrid->Row() == FRow; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    QAccessibleInterface* table() const override { return parent(); }

protected:
    void Press() override {
        if (!isValid()) return;
        const TRect Cell = FGrid->CellRect(FCol, FRow);
        const TRect Client = FGrid->GridClientRect();
        ClickAt(WidgetOf(FGrid.Get()), QPoint(Client.Left + (Cell.Left + Cell.Right) / 2,
                                              Client.Top + (Cell.Top + Cell.Bottom) / 2));
    }

private:
    QList<QAccessibleInterface*> Header(int ACol, int ARow) const;

    TTracked<TStringGrid> FGrid;
    const int FCol, FRow;
};

TKeptInterfaces<int, int> CellIds;

// A column's header (ARow -1) or a row's (ACol -1), named by the grid's event; one past the
// grid has none.
String HeaderName(TStringGrid* Grid, int ACol, int ARow) {
    String Name;
    if (Grid->OnAccessibleHeader && IsHeaderOf(ACol, ARow, Grid->ColCount(), Grid->RowCount()))
        CallHandler(Grid, "OnAccessibleHeader", [&] { Name = Grid->OnAccessibleHeader(Grid, ACol, ARow); });
    return Name;
}

TKeptInterfaces<int, int> HeaderIds;

QList<QAccessibleInterface*> TCellAccessible::Header(int ACol, int ARow) const {
    if (!isValid() || !FGrid->OnAccessibleHeader) return {};
    TStringGrid* Grid = FGrid.Get();
    return {HeaderIds.Get({Grid, ACol, ARow}, [&] {
        return new THeaderAccessible(parent(), ARow < 0, [Tracked = TTracked<TStringGrid>(Grid), ACol, ARow] {
            return Tracked.Get() ? ToQString(HeaderName(Tracked.Get(), ACol, ARow)) : QString();
        });
    })};
}

QAccessibleInterface* CellInterface(TStringGrid* Grid, int ACol, int ARow) {
    return CellIds.Get({Grid, ACol, ARow}, [&] { return new TCellAccessible(Grid, ACol, ARow); });
}

QAccessibleInterface* CurrentCell(TStringGrid* Grid) { return CellInterface(Grid, Grid->Col(), Grid->Row()); }

// The grid's window: a table of all its cells, whose current cell is told as it moves.
class TGridAccessible : public TControlAccessible, public TPlainTable {
public:
    TGridAccessible(QWidget* W, TStringGrid* Grid) : TControlAccessible(W, Grid) {}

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
        return isValid() && Grid()->Focused() ? CurrentCell(Grid()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType T) override {
        if (T == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return TControlAccessible::interface_cast(T);
    }

    QAccessibleInterface* cellAt(int Row, int Column) const override {
        if (!isValid() || Row < 0 || Column < 0 || Row >= rowCount() || Column >= columnCount()) return nullptr;
        return CellInterface(Grid(), Column, Row);
    }
    int selectedCellCount() const override { return isValid() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return isValid() ? QList<QAccessibleInterface*>{CurrentCell(Grid())} : QList<QAccessibleInterface*>();
    }
    QString columnDescription(int Column) const override {
        return isValid() ? ToQString(HeaderName(Grid(), Column, -1)) : QString();
    }
    QString rowDescription(int Row) const override {
        return isValid() ? ToQString(HeaderName(Grid(), -1, Row)) : QString();
    }
    int columnCount() const override { return isValid() ? Grid()->ColCount() : 0; }
    int rowCount() const override { return isValid() ? Grid()->RowCount() : 0; }

    void Changed(TAccessibleChange What) override {
        if (What == TAccessibleChange::Focus) Focused();
        if (What == TAccessibleChange::Current) CurrentMoved();
        if (What == TAccessibleChange::Refused) Refused();
        if (What == TAccessibleChange::Name && Grid())
            Tell(QAccessibleEvent(CellInterface(Grid(), Grid()->ChangedCell().X, Grid()->ChangedCell().Y),
                                  QAccessible::NameChanged));
    }

private:
    TStringGrid* Grid() const { return static_cast<TStringGrid*>(Control()); }

    // The cell that was current is no longer selected; the new one is, and is focused while
    // the grid has the focus. That is told only when the grid's own keys moved it there, as a
    // player who explores by them hears where they went. A move by a click, the wheel or the
    // program is told as a move; its cell's focus or selection told too would make a reader
    // read the new cell's whole row besides. Either way a client that asks finds it current.
    void CurrentMoved() {
        TStringGrid* G = Grid();
        if (!G) return;
        const std::optional<TPoint> Was = std::exchange(FToldCurrent, Point(G->Col(), G->Row()));
        if (!G->MovedByOwnKeys()) return;
        if (Was) Tell(QAccessibleEvent(CellInterface(G, Was->X, Was->Y), QAccessible::SelectionRemove));
        QAccessibleInterface* Cell = CurrentCell(G);
        if (G->Focused()) Tell(QAccessibleEvent(Cell, QAccessible::Focus));
        Tell(QAccessibleEvent(Cell, QAccessible::Selection));
    }

    // A grid that takes the focus tells its current cell as focused, after Qt has told the
    // grid itself.
    void Focused() {
        QMetaObject::invokeMethod(
            qApp,
            [Tracked = TTracked<TStringGrid>(Grid())] {
                TStringGrid* G = Tracked.Get();
                if (!G || !G->Focused() || !QAccessible::isActive()) return;
                Tell(QAccessibleEvent(CurrentCell(G), QAccessible::Focus));
            },
            Qt::QueuedConnection);
    }

    // A refused cell is heard as the grid's event says, and nothing shows.
    void Refused() {
        TStringGrid* G = Grid();
        if (!G || !G->OnAccessibleRefusal) return;
        const TPoint Cell = G->RefusedCell();
        String Said;
        CallHandler(G, "OnAccessibleRefusal", [&] { Said = G->OnAccessibleRefusal(G, Cell.X, Cell.Y); });
        Announce(G, Said);
    }

    std::optional<TPoint> FToldCurrent;  // the current cell last told
};

}  // namespace

TControlAccessible* TStringGrid::NewAccessible(THandle Window) { return new TGridAccessible(ToQWidget(Window), this); }

}  // namespace ludrix
