// The shape board: 64 circles in a green frame, each holding its cell's player code in its
// Tag and showing it in its fill.

#include "forms/U_Ludrix.h"

namespace ludrix {

void TForm1::BuildShapeBoard() {
    Board2Frame = new TPanel(this);
    Board2Frame->SetLeft(9 * CellSize + BoardLeft - 1);
    Board2Frame->SetTop(BoardTop - 1);
    Board2Frame->SetWidth(8 * CellSize + 2);
    Board2Frame->SetHeight(Board2Frame->Width());
    Board2Frame->SetColor(clGreen);
    Board2Frame->SetBevelInner(bvNone);
    Board2Frame->SetBevelOuter(bvNone);
    Board2Frame->SetParent(this);
    // Translators: what a screen reader calls the middle board, a table of 64 cells.
    const String Board = Phrase(Sentence("Board 2"));
    Board2Frame->SetAccessibleTable(Board, BoardHeaders);
    for (int Col = 0; Col <= 7; ++Col)
        for (int Row = 0; Row <= 7; ++Row) {
            TShape* Shape = new TShape(this);
            Board2Cells[Col][Row] = Shape;
            Shape->SetLeft(Col * CellSize);
            Shape->SetTop(Row * CellSize);
            Shape->SetWidth(CellSize);
            Shape->SetHeight(CellSize);
            Shape->SetBrush({EmptyColor});
            Shape->SetParent(Board2Frame);
            Shape->SetShape(stCircle);
            Shape->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
                ShapeMouseUp(Sender, Button, Shift, X, Y);
            };
            Shape->SetAccessibleGroup(Board);
            Shape->OnAccessibleName = [Col, Row](TObject* Sender) {
                return CellName(Col, Row, As<TShape>(Sender)->Tag());
            };
        }
}

void TForm1::ResetBtn2Click(TObject*) {
    for (auto& Column : Board2Cells)
        for (TShape* Shape : Column) {
            Shape->SetBrush({EmptyColor});
            Shape->SetTag(0);
        }
    auto Place = [this](int Col, int Row, TColor Color, int Player) {
        Board2Cells[Col][Row]->SetBrush({Color});
        Board2Cells[Col][Row]->SetTag(Player);
    };
    Place(3, 3, clRed, 1);
    Place(4, 4, clRed, 1);
    Place(4, 3, clBlue, 2);
    Place(3, 4, clBlue, 2);
    // Has to match the four pieces placed above: CountMove only adjusts it, and TurnSequence takes
    // a sum of 64 for a full board.
    Board2Score = {{{2, 2}}};
    Board2Player = 1;
    ShowStatus(Label2, 1, Board2Score);
    Label2b->SetCaption("");
}

int TForm1::ShapeCheck(int Col, int Row, bool DoFlip, std::vector<TPoint>* Turned) {
    int Total = 0;
    if (Board2Cells[Col][Row]->Tag() != 0) return 0;
    const int Opp = Opponent(Board2Player);
    for (int D = 1; D <= 8; ++D) {
        const int Dx = Dirs[D].X, Dy = Dirs[D].Y;
        if (!InBoard(Col + Dx, Row + Dy) || Board2Cells[Col + Dx][Row + Dy]->Tag() != Opp) continue;
        int Dist = 2;
        while (InBoard(Col + Dist * Dx, Row + Dist * Dy) && Board2Cells[Col + Dist * Dx][Row + Dist * Dy]->Tag() == Opp)
            ++Dist;
        if (!InBoard(Col + Dist * Dx, Row + Dist * Dy) ||
            Board2Cells[Col + Dist * Dx][Row + Dist * Dy]->Tag() != Board2Player)
            continue;
        if (Turned)
            for (int K = 1; K < Dist; ++K) Turned->push_back(Point(Col + K * Dx, Row + K * Dy));
        if (DoFlip)
            for (int K = 0; K < Dist; ++K) {
                TShape* Cell = Board2Cells[Col + K * Dx][Row + K * Dy];
                Cell->SetTag(Board2Player);
                Cell->SetBrush({Board2Player == 1 ? clRed : clBlue});
            }
        Total += Dist - 1;
    }
    if (Total > 0) Total += 1;
    return Total;
}

void TForm1::ShapeMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    const TShape* Shape = As<TShape>(Sender);
    const int Col = Shape->Left() / CellSize, Row = Shape->Top() / CellSize;
    if (ShapeCheck(Col, Row, false) <= 0) {
        Refused(*ShapeView, Col, Row);
        return;
    }
    BeginMove(*ShapeView, Col, Row);
    const int N = ShapeCheck(Col, Row, true, Turning());
    CountMove(Board2Score, Board2Player, N);
    TurnSequence(tvSwitchAfterFullTest, Board2Player, Board2Score, Label2, Label2b, NoValidMoves,
                 [&](int Col, int Row) { return ShapeCheck(Col, Row, false) > 0; });
    EndMove(*ShapeView);
}

}  // namespace ludrix
