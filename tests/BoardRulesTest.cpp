// The rules, one table of cases run against each board's own move code through the window:
// every direction, the edges, several lines at once, a pass, the end, a draw, and the grid's
// own order of its turn sequence. Each case also asks the board's view which cells the move
// would turn before it is played: the answer the keys and the reader are given.

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

struct TCase {
    QString Name;
    QStringList Before;
    int Player;
    QPoint Move;
    // The cells the move turns, in the order of the rules' directions; none: refused.
    QList<QPoint> Turned;
    QStringList After;
    QString Status, Message;
};

QStringList Empty() { return QStringList(8, "........"); }
void Put(QStringList& Rows, QPoint P, QChar Piece) { Rows[P.y()][P.x()] = Piece; }

QList<QPoint> Cells(const std::vector<TPoint>& Points) {
    QList<QPoint> Result;
    for (const TPoint& P : Points) Result << QPoint(P.X, P.Y);
    return Result;
}

QList<TCase> Cases() {
    QList<TCase> All;
    // Red at d4 closes two blues in one direction with a red piece beyond them, the only line.
    const QPoint Mover(3, 3);
    for (int D = 1; D <= 8; ++D) {
        const QPoint Step(Dirs[D].X, Dirs[D].Y);
        QStringList Before = Empty();
        Put(Before, Mover + Step, 'B');
        Put(Before, Mover + 2 * Step, 'B');
        Put(Before, Mover + 3 * Step, 'R');
        // Off every line from d4: a move for Blue afterwards, at h8.
        Put(Before, QPoint(7, 5), 'B');
        Put(Before, QPoint(7, 6), 'R');
        QStringList After = Before;
        for (const QPoint P : {Mover, Mover + Step, Mover + 2 * Step}) Put(After, P, 'R');
        All << TCase{QString("direction %1 (%2, %3)").arg(D).arg(Step.x()).arg(Step.y()), Before, 1, Mover,
                     {Mover + Step, Mover + 2 * Step}, After, "Blue's turn, Score: Red. 5, Blue. 1", ""};
    }
    All << TCase{"a line along the top edge, closed",
                 {"RBB.....", "..B.....", "........", "........", "........", ".......B", ".......R", "........"}, 1,
                 QPoint(3, 0), {QPoint(2, 0), QPoint(1, 0)},
                 {"RRRR....", "..B.....", "........", "........", "........", ".......B", ".......R", "........"},
                 "Blue's turn, Score: Red. 5, Blue. 2", ""};
    All << TCase{"a line that runs into the corner, closed by nothing",
                 {"BB......", "........", "........", "........", "........", "........", "........", ".......R"}, 1,
                 QPoint(2, 0), {}, {}, "Red's turn, Score: Red. 1, Blue. 2", ""};
    All << TCase{"a line that runs off the right edge, closed by nothing",
                 {"R.......", "........", "......BB", "........", "........", "........", "........", "........"}, 1,
                 QPoint(5, 2), {}, {}, "Red's turn, Score: Red. 1, Blue. 2", ""};
    All << TCase{"a line with a gap closes nothing",
                 {"........", "........", "........", "R.B.....", "........", "........", "........", "........"}, 1,
                 QPoint(3, 3), {}, {}, "Red's turn, Score: Red. 1, Blue. 1", ""};
    All << TCase{"two lines at once, in the order of the directions",
                 {"........", "........", "...BBBR.", "..B.....", "..B.....", "..R.....", "........", "BR......"}, 1,
                 QPoint(2, 2), {QPoint(3, 2), QPoint(4, 2), QPoint(5, 2), QPoint(2, 3), QPoint(2, 4)},
                 {"........", "........", "..RRRRR.", "..R.....", "..R.....", "..R.....", "........", "BR......"},
                 "Blue's turn, Score: Red. 9, Blue. 1", ""};
    All << TCase{"a move that leaves the other player no move: a pass", positions::PassThenStuck, 1, QPoint(2, 0),
                 {QPoint(1, 0)},
                 {"RRR.....", "........", "........", "........", "........", "........", "........", "RBB....."},
                 "Red's turn, Score: Red. 4, Blue. 2", "No valid moves remaining for Blue"};
    All << TCase{"a move that leaves nobody a move: the end",
                 {"RRR.....", "........", "........", "........", "........", "........", "........", "RBB....."}, 1,
                 QPoint(3, 7), {QPoint(2, 7), QPoint(1, 7)},
                 {"RRR.....", "........", "........", "........", "........", "........", "........", "RRRR...."},
                 " Score: Red. 7, Blue. 0", "Game over, winner is Red!!"};
    QStringList Drawn = positions::DrawInOne;
    Drawn[7] = "BBBBBRRR";
    All << TCase{"the last cell filled, equal counts: a draw", positions::DrawInOne, 1, QPoint(7, 7), {QPoint(6, 7)},
                 Drawn, " Score: Red. 32, Blue. 32", "Game over, it's a draw!!"};
    return All;
}

}  // namespace

class BoardRulesTest : public TWindowTest {
    Q_OBJECT

private slots:
    void a_move_on_each_board_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<int>("Case");
        const QList<TCase> All = Cases();
        for (TBoard Board : {Panels, Shapes, Grid})
            for (int I = 0; I < All.size(); ++I)
                QTest::addRow("board %d, %s", Board + 1, qPrintable(All[I].Name)) << int(Board) << I;
    }
    void a_move_on_each_board() {
        QFETCH(int, Board);
        QFETCH(int, Case);
        const TCase C = Cases()[Case];
        const TBoard B = TBoard(Board);
        SetPosition(B, C.Before, C.Player);
        ShowStatusOf(B);
        const TBoardView& View = *Form1->Boards().at(size_t(Board));
        QCOMPARE(Cells(View.WouldTurn(C.Move.x(), C.Move.y())), C.Turned);
        const QStringList Others = OtherBoards(B);
        W->Click(CellAt(B, C.Move.x(), C.Move.y()));
        const QStringList After = C.Turned.isEmpty() ? C.Before : C.After;
        QCOMPARE(Picture(B, W->Grab()), After);
        QCOMPARE(Tags(B), After);
        const QString Message = B == Grid ? QString(C.Message).replace("No valid moves remaining", "No plays available")
                                          : C.Message;
        QCOMPARE(StatusOf(B), C.Status);
        QCOMPARE(MessageOf(B), Message);
        const QString All = After.join("");
        QCOMPARE(ScoreOf(B)[1], int(All.count('R')));
        QCOMPARE(ScoreOf(B)[2], int(All.count('B')));
        QCOMPARE(OtherBoards(B), Others);
    }

    // Once the game is over, the grid's turn sequence has already handed the turn on, as it
    // does before it looks for a move; the other two keep the last mover's.
    void the_player_to_move_after_the_end_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<int>("Player");
        QTest::addRow("panels") << int(Panels) << 1;
        QTest::addRow("shapes") << int(Shapes) << 1;
        QTest::addRow("grid") << int(Grid) << 2;
    }
    void the_player_to_move_after_the_end() {
        QFETCH(int, Board);
        QFETCH(int, Player);
        const TBoard B = TBoard(Board);
        SetPosition(B, positions::DrawInOne, 1);
        W->Click(CellAt(B, 7, 7));
        QCOMPARE(PlayerOf(B), Player);
        QCOMPARE(Form1->Boards().at(size_t(Board))->Mover(), 0);
        // And it takes no more moves.
        const QStringList Before = Tags(B);
        for (int Col = 0; Col < 8; ++Col) W->Click(CellAt(B, Col, 0));
        QCOMPARE(Tags(B), Before);
    }

private:
    // The status line as a board shows it for the position set.
    static void ShowStatusOf(TBoard B) { Form1->ShowStatus(StatusLabel(B), PlayerOf(B), ScoreOf(B)); }
    static QStringList OtherBoards(TBoard B) {
        QStringList Held;
        for (TBoard Other : {Panels, Shapes, Grid})
            if (Other != B) Held << Tags(Other) << StatusOf(Other) << MessageOf(Other);
        return Held;
    }
};

LUDRIX_TEST_MAIN(BoardRulesTest)
#include "BoardRulesTest.moc"
