// The panel board: 64 panels on the form, each holding its cell's player code in its Tag
// and showing it in its colour.

#include "forms/U_Ludrix.h"

namespace ludrix {

void TForm1::BuildPanelBoard() {
    // Translators: what a screen reader calls the left board, a table of 64 cells.
    const String Board = Phrase(Sentence("Board 1"));
    SetAccessibleTable(Board, BoardHeaders);
    for (int Col = 0; Col <= 7; ++Col)
        for (int Row = 0; Row <= 7; ++Row) {
            TPanel* Panel = new TPanel(this);
            Board1Cells[Col][Row] = Panel;
            Panel->SetLeft(BoardLeft + Col * CellSize);
            Panel->SetTop(BoardTop + Row * CellSize);
            Panel->SetWidth(CellSize);
            Panel->SetHeight(CellSize);
            Panel->SetColor(EmptyColor);
            Panel->SetParent(this);
            Panel->OnClick = [this](TObject* Sender) { PanelClick(Sender); };
            Panel->SetAccessibleGroup(Board);
            Panel->OnAccessibleName = [Col, Row](TObject* Sender) {
                return CellName(Col, Row, As<TPanel>(Sender)->Tag());
            };
        }
}

void TForm1::ResetBtn1Click(TObject*) {
    for (auto& Column : Board1Cells)
        for (TPanel* Panel : Column) {
            Panel->SetColor(EmptyColor);
            Panel->SetTag(0);
        }
    auto Place = [this](int Col, int Row, TColor Color, int Player) {
        Board1Cells[Col][Row]->SetColor(Color);
        Board1Cells[Col][Row]->SetTag(Player);
    };
    Place(3, 3, clRed, 1);
    Place(4, 4, clRed, 1);
    Place(4, 3, clBlue, 2);
    Place(3, 4, clBlue, 2);
    Board1Player = 1;
    Board1Score = {{{2, 2}}};
    ShowStatus(Label1, Board1Player, Board1Score);
    Label1B->SetCaption("");
}

int TForm1::PanelClosingStep(TPoint P, int Player, int D) const {
    for (int S = 1;; ++S) {
        const int Col = P.X + S * Dirs[D].X;
        const int Row = P.Y + S * Dirs[D].Y;
        if (!InBoard(Col, Row)) return 0;
        const int Tag = Board1Cells[Col][Row]->Tag();
        if (Tag == 0) return 0;
        if (Tag == Player) return S > 1 ? S : 0;
    }
}

bool TForm1::PanelIsValidMove(TPoint P, int Player) const {
    if (Board1Cells[P.X][P.Y]->Tag() != 0) return false;
    for (int D = 1; D <= 8; ++D)
        if (PanelClosingStep(P, Player, D) > 0) return true;
    return false;
}

void TForm1::PanelMakeMove(TPoint P, int Player, std::vector<TPoint>* Turned) {
    for (int D = 1; D <= 8; ++D) {
        const int Steps = PanelClosingStep(P, Player, D);
        for (int K = 0; K < Steps; ++K) {
            TPanel* Cell = Board1Cells[P.X + K * Dirs[D].X][P.Y + K * Dirs[D].Y];
            if (Cell->Tag() != Player) Board1Score[Player] += 1;
            Cell->SetTag(Player);
            if (K > 0) {
                Board1Score[Opponent(Player)] -= 1;
                if (Turned) Turned->push_back(Point(P.X + K * Dirs[D].X, P.Y + K * Dirs[D].Y));
            }
            Cell->SetColor(Player == 1 ? clRed : clBlue);
        }
    }
}

void TForm1::PanelClick(TObject* Sender) {
    const TPanel* Panel = As<TPanel>(Sender);
    const TPoint P = Point((Panel->Left() - BoardLeft) / CellSize, (Panel->Top() - BoardTop) / CellSize);
    if (!PanelIsValidMove(P, Board1Player)) {
        Refused(*PanelView, P.X, P.Y);
        return;
    }
    BeginMove(*PanelView, P.X, P.Y);
    PanelMakeMove(P, Board1Player, Turning());
    TurnSequence(tvSwitchAfterFullTest, Board1Player, Board1Score, Label1, Label1B, NoValidMoves,
                 [&](int Col, int Row) { return PanelIsValidMove(Point(Col, Row), Board1Player); });
    EndMove(*PanelView);
}

}  // namespace ludrix
