#pragma once
// Where things are in the main window and the colours it paints them in: the one map that
// the window tests, both soaks, the end-to-end tools and the benchmarks read. Coordinates
// are client pixels of a window at least as large as its contents (nothing scrolled).
// Plain C++, no Qt: the X11 tools use it too.

namespace ludrix::map {

struct TPlace {
    int X, Y;
};

struct TBox {
    int Left, Top, Width, Height;
    constexpr bool Contains(int X, int Y) const {
        return X >= Left && Y >= Top && X < Left + Width && Y < Top + Height;
    }
    constexpr TPlace Centre() const { return {Left + Width / 2, Top + Height / 2}; }
};

constexpr int ClientWidth = 688, ClientHeight = 505;

enum TBoardIndex { PanelBoard, ShapeBoard, GridBoard };
constexpr int BoardCount = 3;
const char* const BoardNames[BoardCount] = {"panel board", "shape board", "grid board"};

// What each board covers: the panels; the green frame; the grid with its sunken edge.
constexpr TBox Boards[BoardCount] = {{50, 100, 160, 160}, {229, 99, 162, 162}, {410, 100, 171, 171}};
// Top-left of cell (0, 0) and the distance from one cell to the next: the grid's cells lie
// inside its 2-pixel edge, one line apart.
constexpr TPlace FirstCell[BoardCount] = {{50, 100}, {229, 99}, {412, 102}};
constexpr int CellPitch[BoardCount] = {20, 20, 21};
constexpr int CellSide = 20;

constexpr TBox CellBox(int Board, int Col, int Row) {
    return {FirstCell[Board].X + CellPitch[Board] * Col, FirstCell[Board].Y + CellPitch[Board] * Row, CellSide,
            CellSide};
}
constexpr TPlace CellCentre(int Board, int Col, int Row) {
    return {CellBox(Board, Col, Row).Left + CellSide / 2, CellBox(Board, Col, Row).Top + CellSide / 2};
}

// The board a point lies on, or -1; Col and Row get the cell under it, or -1 on a board's
// edge or strip that belongs to no cell. A grid line belongs to the cell before it, as the
// grid itself counts it.
constexpr int BoardAt(int X, int Y, int& Col, int& Row) {
    Col = Row = -1;
    for (int B = 0; B < BoardCount; ++B) {
        if (!Boards[B].Contains(X, Y)) continue;
        const int DX = X - FirstCell[B].X, DY = Y - FirstCell[B].Y, End = 7 * CellPitch[B] + CellSide;
        if (DX >= 0 && DY >= 0 && DX < End && DY < End) Col = DX / CellPitch[B], Row = DY / CellPitch[B];
        return B;
    }
    return -1;
}

constexpr TBox ResetButtons[BoardCount] = {{80, 328, 75, 25}, {280, 328, 75, 25}, {488, 328, 75, 25}};
// The status and message lines once the boards are built: where each starts, and the room
// it has before the next board's line.
constexpr TBox StatusLines[BoardCount] = {{50, 32, 180, 13}, {230, 32, 180, 13}, {410, 32, 278, 13}};
constexpr TBox MessageLines[BoardCount] = {{50, 56, 180, 13}, {230, 56, 180, 13}, {410, 56, 278, 13}};
constexpr TBox Memo = {72, 368, 513, 89};
constexpr TBox CreditLine = {0, 485, 688, 20};

struct TRgb {
    int R, G, B;
    friend constexpr bool operator==(TRgb, TRgb) = default;
};

// The named colours the boards are painted in, and the window's face as the default
// (light) palette gives it.
constexpr TRgb Red{255, 0, 0}, Blue{0, 0, 255}, Silver{192, 192, 192}, Green{0, 128, 0}, Black{0, 0, 0},
    White{255, 255, 255}, LightFace{239, 239, 239};
constexpr TRgb NamedColours[] = {Red, Blue, Silver, Green, Black, White, LightFace};

}  // namespace ludrix::map
