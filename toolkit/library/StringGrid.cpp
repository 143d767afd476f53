#include "toolkit/library/StringGrid.h"

#include <stdexcept>

#include "toolkit/library/Arrays.h"
#include "toolkit/library/Control_p.h"

namespace ludrix {

namespace {

constexpr int EdgeWidth = 2;

}  // namespace

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    SetTabStop(true);
    Resize();
}

void TStringGrid::Resize() {
    FCells.resize(FColCount);
    for (auto& Column : FCells) Column.resize(FRowCount);
    FCurrent = Point(std::min(FCurrent.X, FColCount - 1), std::min(FCurrent.Y, FRowCount - 1));
    Invalidate();
}

void TStringGrid::SetColCount(int Value) {
    if (Value <= FFixedCols) throw ERangeError();
    if (Value == FColCount) return;
    FColCount = Value;
    Resize();
}

void TStringGrid::SetRowCount(int Value) {
    if (Value <= FFixedRows) throw ERangeError();
    if (Value == FRowCount) return;
    FRowCount = Value;
    Resize();
}

// The current cell is the first one that is not fixed.
void TStringGrid::SetFixedCols(int Value) {
    if (Value < 0 || Value >= FColCount) throw ERangeError();
    if (Value == FFixedCols) return;
    FFixedCols = Value;
    FCurrent.X = Value;
    Invalidate();
}

void TStringGrid::SetFixedRows(int Value) {
    if (Value < 0 || Value >= FRowCount) throw ERangeError();
    if (Value == FFixedRows) return;
    FFixedRows = Value;
    FCurrent.Y = Value;
    Invalidate();
}

void TStringGrid::SetDefaultColWidth(int Value) { SetShown(FDefaultColWidth, Value); }

void TStringGrid::SetDefaultRowHeight(int Value) { SetShown(FDefaultRowHeight, Value); }

void TStringGrid::SetDefaultDrawing(bool Value) { SetShown(FDefaultDrawing, Value); }

const String& TStringGrid::Cells(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount) throw ERangeError();
    return FCells[ACol][ARow];
}

void TStringGrid::SetCells(int ACol, int ARow, const String& Value) {
    if (Cells(ACol, ARow) == Value) return;
    FCells[ACol][ARow] = Value;
    InvalidateCell(Point(ACol, ARow));
}

TCanvas& TStringGrid::Canvas() const {
    if (!FCanvas) throw std::logic_error("the grid's canvas is there only while it paints");
    return *FCanvas;
}

TRect TStringGrid::CellRect(int ACol, int ARow) const {
    const int Left = ACol * (FDefaultColWidth + GridLineWidth());
    const int Top = ARow * (FDefaultRowHeight + GridLineWidth());
    return Rect(Left, Top, Left + FDefaultColWidth, Top + FDefaultRowHeight);
}

TRect TStringGrid::GridClientRect() const {
    return Rect(EdgeWidth, EdgeWidth, Width() - EdgeWidth, Height() - EdgeWidth);
}

void TStringGrid::InvalidateCell(TPoint Cell) {
    const TRect R = CellRect(Cell.X, Cell.Y);
    InvalidateRect(Rect(R.Left + EdgeWidth, R.Top + EdgeWidth, R.Right + EdgeWidth, R.Bottom + EdgeWidth));
}

void TStringGrid::Paint(TCanvas& Canvas) {
    TRect Edge = Rect(0, 0, Width(), Height());
    Canvas.ClientEdge(Edge);

    const TRect Client = GridClientRect();
    TCanvas::TScope Scope(Canvas, Client);
    // A line after every column and every row, each as long as the cells reach.
    const TRect Last = CellRect(FColCount - 1, FRowCount - 1);
    Canvas.Brush.Color = clSilver;
    for (int C = 0; C < FColCount; ++C) {
        const int X = CellRect(C, 0).Right;
        Canvas.FillLine(Rect(X, 0, X + GridLineWidth(), Last.Bottom + GridLineWidth()));
    }
    for (int R = 0; R < FRowCount; ++R) {
        const int Y = CellRect(0, R).Bottom;
        Canvas.FillLine(Rect(0, Y, Last.Right + GridLineWidth(), Y + GridLineWidth()));
    }

    FCanvas = &Canvas;
    for (int C = 0; C < FColCount; ++C)
        for (int R = 0; R < FRowCount; ++R) {
            const TRect Cell = CellRect(C, R);
            if (!Canvas.Exposed(Cell)) continue;
            const TGridDrawState State{.Selected = C == FCurrent.X && R == FCurrent.Y,
                                       .Focused = Focused() && C == FCurrent.X && R == FCurrent.Y,
                                       .Fixed = C < FFixedCols || R < FFixedRows};
            if (FDefaultDrawing) {
                Canvas.Brush.Color = State.Fixed ? clBtnFace : Color();
                Canvas.FillRect(Cell);
                Canvas.TextOut(Cell.Left + 2, Cell.Top + 2, FCells[C][R]);
            }
            if (OnDrawCell) CallHandler(this, "OnDrawCell", [&] { OnDrawCell(this, C, R, Cell, State); });
        }
    FCanvas = nullptr;
}

bool TStringGrid::CellAt(int X, int Y, TPoint& Cell) const {
    const TRect Client = GridClientRect();
    if (!Client.Contains(Point(X, Y))) return false;
    // A line belongs to the cell before it.
    Cell = Point((X - Client.Left) / (FDefaultColWidth + GridLineWidth()),
                 (Y - Client.Top) / (FDefaultRowHeight + GridLineWidth()));
    return Cell.X >= FFixedCols && Cell.X < FColCount && Cell.Y >= FFixedRows && Cell.Y < FRowCount;
}

void TStringGrid::MoveCurrent(TPoint Cell) {
    bool CanSelect = true;
    if (OnSelectCell) CallHandler(this, "OnSelectCell", [&] { OnSelectCell(this, Cell.X, Cell.Y, CanSelect); });
    if (!CanSelect) {
        FRefused = Cell;
        NotifyAccessible(this, TAccessibleChange::Refused);
        return;
    }
    const TPoint Old = FCurrent;
    FCurrent = Cell;
    InvalidateCell(Old);
    InvalidateCell(Cell);
    if (Old != Cell) NotifyAccessible(this, TAccessibleChange::Current);
}

void TStringGrid::SelectCell(int ACol, int ARow) {
    if (ACol >= FFixedCols && ACol < FColCount && ARow >= FFixedRows && ARow < FRowCount) MoveCurrent(Point(ACol, ARow));
}

void TStringGrid::AccessibleCellChanged(int ACol, int ARow) {
    FChanged = Point(ACol, ARow);
    NotifyAccessible(this, TAccessibleChange::Name);
}

void TStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl::MouseDown(Button, Shift, X, Y);
    TPoint Cell;
    // With Shift, a press would only grow a range selection, which nothing shows.
    if (Button != mbLeft || Shift.Double || Shift.Shift || !CellAt(X, Y, Cell)) return;
    MoveCurrent(Cell);
}

void TStringGrid::MouseWheel(int Notches, TShiftState) {
    // Turned up, the current cell goes up a row.
    const int Target = FCurrent.Y - Notches;
    if (Target >= FFixedRows && Target < FRowCount) MoveCurrent(Point(FCurrent.X, Target));
}

bool TStringGrid::KeyDown(TVirtualKey Key, TShiftState Shift) {
    const int FirstCol = FFixedCols, LastCol = FColCount - 1;
    const int FirstRow = FFixedRows, LastRow = FRowCount - 1;
    TPoint To = FCurrent;
    switch (Key) {
    case vkUp:
        if (!Shift.Ctrl) To.Y -= 1;
        break;
    case vkDown:
        if (!Shift.Ctrl) To.Y += 1;
        break;
    case vkLeft: To.X = Shift.Ctrl ? FirstCol : To.X - 1; break;
    case vkRight: To.X = Shift.Ctrl ? LastCol : To.X + 1; break;
    case vkHome: To = Shift.Ctrl ? Point(FirstCol, FirstRow) : Point(FirstCol, To.Y); break;
    case vkEnd: To = Shift.Ctrl ? Point(LastCol, LastRow) : Point(LastCol, To.Y); break;
    case vkPrior: To.Y = FirstRow; break;
    case vkNext: To.Y = LastRow; break;
    default: return false;
    }
    const bool Inside = To.X >= FirstCol && To.X <= LastCol && To.Y >= FirstRow && To.Y <= LastRow;
    if (Inside && To != FCurrent) {
        FMovedByKeys = true;
        MoveCurrent(To);
        FMovedByKeys = false;
    }
    return true;
}

}  // namespace ludrix
