// The grid board: one string grid whose cell texts hold the position ("0", "1", "2") and
// whose select-cell event is the move attempt.

#include "forms/U_Ludrix.h"

namespace ludrix {

namespace {

// The grid board's pass text, naming the player who has no move.
constexpr TPlayerSentences NoPlays{{{
    // Translators: the second line above the right board when Red has no move and Blue moves
    // again. It has 278 pixels up to the window's edge: about 52 Latin letters, 23 full-width
    // characters.
    Sentence("No plays available for Red"),
    // Translators: the same line when Blue has no move.
    Sentence("No plays available for Blue"),
}}};

}  // namespace

void TForm1::BuildGridBoard() {
    Board3Grid = new TStringGrid(this);
    Board3Grid->SetColCount(8);
    Board3Grid->SetRowCount(8);
    Board3Grid->SetLeft(18 * CellSize + BoardLeft);
    Board3Grid->SetTop(BoardTop);
    Board3Grid->SetParent(this);
    Board3Grid->SetFixedCols(0);
    Board3Grid->SetFixedRows(0);
    Board3Grid->SetDefaultColWidth(CellSize);
    Board3Grid->SetDefaultRowHeight(CellSize);
    Board3Grid->SetWidth(8 * CellSize + 11 * Board3Grid->GridLineWidth());
    Board3Grid->SetHeight(Board3Grid->Width());
    Board3Grid->SetColor(clGreen);
    Board3Grid->SetScrollBars(ssNone);
    Board3Grid->SetDefaultDrawing(false);
    // Attached last, so that nothing the settings above set off reaches them.
    Board3Grid->OnDrawCell = [this](TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        GridDrawCell(Sender, ACol, ARow, Rect, State);
    };
    // Translators: what a screen reader calls the right board, a table of 64 cells.
    Board3Grid->OnAccessibleName = [](TObject*) { return Phrase(Sentence("Board 3")); };
    Board3Grid->OnAccessibleCellName = [](TObject* Sender, int ACol, int ARow) {
        return CellName(ACol, ARow, StrToInt(As<TStringGrid>(Sender)->Cells(ACol, ARow)));
    };
    Board3Grid->OnAccessibleHeader = BoardHeaders;
    // Taking the focus, the grid is heard with its board's status; a cell it refuses is heard too.
    Board3Grid->OnAccessibleAnnouncement = [this](TObject*) { return GridView->Line(Label3->Caption()); };
    Board3Grid->OnAccessibleRefusal = [this](TObject*, int ACol, int ARow) {
        Refused(*GridView, ACol, ARow);
        return String();
    };
    Board3Grid->OnSelectCell = [this](TObject* Sender, int ACol, int ARow, bool& CanSelect) {
        GridSelectCell(Sender, ACol, ARow, CanSelect);
    };
}

void TForm1::ResetBtn3Click(TObject*) {
    for (int Col = 0; Col <= 7; ++Col)
        for (int Row = 0; Row <= 7; ++Row) Board3Grid->SetCells(Col, Row, "0");
    Board3Grid->SetCells(3, 3, "1");
    Board3Grid->SetCells(3, 4, "2");
    Board3Grid->SetCells(4, 4, "1");
    Board3Grid->SetCells(4, 3, "2");
    Board3Score = {{{2, 2}}};
    Board3Player = 1;
    ShowStatus(Label3, 1, Board3Score);
    Label3B->SetCaption("");
}

int TForm1::GridCheck(int ACol, int ARow, bool DoFlip, std::vector<TPoint>* Turned) {
    int Total = 0;
    if (Board3Grid->Cells(ACol, ARow) != "0") return 0;
    const String Opp = IntToStr(Opponent(Board3Player));
    const String Own = IntToStr(Board3Player);
    for (int D = 1; D <= 8; ++D) {
        const int Dx = Dirs[D].X, Dy = Dirs[D].Y;
        if (!InBoard(ACol + Dx, ARow + Dy) || Board3Grid->Cells(ACol + Dx, ARow + Dy) != Opp) continue;
        int Dist = 2;
        while (InBoard(ACol + Dist * Dx, ARow + Dist * Dy) && Board3Grid->Cells(ACol + Dist * Dx, ARow + Dist * Dy) == Opp)
            ++Dist;
        if (!InBoard(ACol + Dist * Dx, ARow + Dist * Dy) || Board3Grid->Cells(ACol + Dist * Dx, ARow + Dist * Dy) != Own)
            continue;
        if (Turned)
            for (int K = 1; K < Dist; ++K) Turned->push_back(Point(ACol + K * Dx, ARow + K * Dy));
        if (DoFlip)
            for (int K = 0; K < Dist; ++K) Board3Grid->SetCells(ACol + K * Dx, ARow + K * Dy, Own);
        Total += Dist - 1;
    }
    if (Total > 0) Total += 1;
    return Total;
}

void TForm1::GridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect) {
    CanSelect = false;
    if (As<TStringGrid>(Sender)->Cells(ACol, ARow) != "0") return;
    if (GridCheck(ACol, ARow, false) <= 0) return;
    BeginMove(*GridView, ACol, ARow);
    const int N = GridCheck(ACol, ARow, true, Turning());
    CanSelect = true;
    CountMove(Board3Score, Board3Player, N);
    TurnSequence(tvSwitchFirst, Board3Player, Board3Score, Label3, Label3B, NoPlays,
                 [&](int Col, int Row) { return GridCheck(Col, Row, false) > 0; });
    EndMove(*GridView);
}

void TForm1::GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState) {
    TStringGrid* Grid = As<TStringGrid>(Sender);
    TCanvas& Canvas = Grid->Canvas();
    Canvas.Brush.Color = Grid->Color();
    Canvas.FillRect(Rect);
    const int V = StrToInt(Grid->Cells(ACol, ARow));
    if (V == 0) Canvas.Brush.Color = Color();
    if (V == 1) Canvas.Brush.Color = clRed;
    if (V == 2) Canvas.Brush.Color = clBlue;
    Canvas.Pen.Color = clBlack;
    Canvas.Ellipse(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
}

}  // namespace ludrix
