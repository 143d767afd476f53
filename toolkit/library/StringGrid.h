#pragma once
// A grid of text cells that paints itself, with a current cell that the mouse, the keys and
// the wheel move. Every such move asks OnSelectCell first; a refused move leaves the current
// cell where it was.
//
// The current cell is asked to move:
// - by a left press on a cell, also the current one, unless Shift is held or the press is
//   the second of a double click;
// - while the grid has the focus, by the arrows (one cell), Home and End or Ctrl+Left and
//   Ctrl+Right (first and last column), Page Up and Page Down with or without Ctrl (first
//   and last row), Ctrl+Home and Ctrl+End (first and last cell), with or without Shift; Up
//   and Down with Ctrl, and a key that would leave the cell where it is or leave the cells
//   that are not fixed, ask nothing;
// - while the grid has the focus, by each wheel notch: one row down or up, nothing at the
//   last or first row.
// Dragging with the left button asks nothing. (A range selection, which a Shift press or a
// drag would change, is never shown, so the grid keeps none.)
//
// The grid has lines between all its cells, a sunken edge two pixels wide, takes part in
// the tab order and is never edited in place. It never scrolls and has no scroll bars: what
// does not fit inside its edge is not shown.

#include <vector>

#include "toolkit/library/WinControl.h"

namespace ludrix {

// The one style there is: the grid never scrolls.
enum TScrollStyle { ssNone };

struct TGridDrawState {
    bool Selected = false;
    bool Focused = false;
    bool Fixed = false;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* AOwner);
    const char* ClassName() const override { return "TStringGrid"; }

    // Counts and fixed columns or rows that leave no column or row that is not fixed raise
    // ERangeError, so the current cell is never a fixed one. Setting the fixed columns or
    // rows puts it on the first column or row that is not.
    int ColCount() const { return FColCount; }
    void SetColCount(int Value);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    void SetDefaultColWidth(int Value);
    void SetDefaultRowHeight(int Value);
    // The lines between the cells are one pixel wide.
    static constexpr int GridLineWidth() { return 1; }
    void SetScrollBars(TScrollStyle) {}
    // Whether the grid fills each cell and writes its text before OnDrawCell.
    void SetDefaultDrawing(bool Value);

    // An index outside the grid raises ERangeError.
    const String& Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const String& Value);

    // The current cell, and whether the grid's own keys moved it there last; a click, the
    // wheel or SelectCell make a move that the program tells itself.
    int Col() const { return FCurrent.X; }
    int Row() const { return FCurrent.Y; }
    bool MovedByOwnKeys() const { return FMovedByKeys; }

    // Only while the grid paints, for OnDrawCell.
    TCanvas& Canvas() const;
    // A cell's rectangle in client coordinates, without its grid lines.
    TRect CellRect(int ACol, int ARow) const;
    // The client area: inside the edge.
    TRect GridClientRect() const;

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;
    // An assistive client sees the grid as a table, named by OnAccessibleName, whose cells
    // are named by this event (else by their text); a cell's one action is a left press on
    // it. The current cell is the selected one, and the focused one while the grid has the
    // focus (toolkit/accessibility/GridAccessible.cpp).
    TAccessibleCellNameEvent OnAccessibleCellName;
    // What a client hears when OnSelectCell refuses a cell that the keys, the wheel, a press
    // or a cell's action asked for: the window shows nothing new.
    TAccessibleCellNameEvent OnAccessibleRefusal;
    // The cell last refused.
    TPoint RefusedCell() const { return FRefused; }
    // Asks OnSelectCell for a cell and moves the current cell there if it may, as a left
    // press on the cell does.
    void SelectCell(int ACol, int ARow);
    // Tells a client that a cell's name changed; ChangedCell is the cell last told.
    void AccessibleCellChanged(int ACol, int ARow);
    TPoint ChangedCell() const { return FChanged; }
    // What a client reads as the header of a column (ARow -1) or of a row (ACol -1).
    TAccessibleCellNameEvent OnAccessibleHeader;
    TAccessibleRole AccessibleRole() const override { return arTable; }
    bool AccessiblePressable() const override { return false; }
    TControlAccessible* NewAccessible(THandle Window) override;

    void Paint(TCanvas& Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseWheel(int Notches, TShiftState Shift) override;
    bool KeyDown(TVirtualKey Key, TShiftState Shift) override;

private:
    // The cell at a point of the control; false off the cells, and on a fixed one.
    bool CellAt(int X, int Y, TPoint& Cell) const;
    // Asks OnSelectCell, and moves the current cell if it may.
    void MoveCurrent(TPoint Cell);
    void InvalidateCell(TPoint Cell);
    void Resize();

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    bool FDefaultDrawing = true;
    std::vector<std::vector<String>> FCells;
    TPoint FCurrent{1, 1};
    bool FMovedByKeys = false;
    TPoint FRefused{-1, -1};
    TPoint FChanged{-1, -1};
    TCanvas* FCanvas = nullptr;
};

}  // namespace ludrix
