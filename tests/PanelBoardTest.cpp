// The panel board played through the window: moves, refusals, the click rule, passes and
// the ends of a game.

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

using positions::Start;

QString Status() { return StatusOf(Panels); }
QString Message() { return MessageOf(Panels); }

}  // namespace

class PanelBoardTest : public TWindowTest {
    Q_OBJECT

    // The board shows what its Tags hold, and the score pair counts them; the shape board
    // stays where it started.
    void CheckConsistent() {
        const QStringList Shown = Picture(Panels, W->Grab());
        QCOMPARE(Picture(Shapes, W->Grab()), Start);
        QCOMPARE(Shown, Tags(Panels));
        const QString All = Shown.join("");
        QCOMPARE(Form1->Board1Score[1], int(All.count('R')));
        QCOMPARE(Form1->Board1Score[2], int(All.count('B')));
    }

private slots:
    void moves_data() {
        QTest::addColumn<QStringList>("Moves");
        QTest::addColumn<QStringList>("Board");
        QTest::addColumn<QString>("Status");
        QTest::addRow("Red's first move turns one piece")
            << QStringList{"24"}
            << QStringList{"........", "........", "........", "...RB...", "..RRR...", "........", "........", "........"}
            << "Blue's turn, Score: Red. 4, Blue. 1";
        QTest::addRow("Blue answers on the diagonal")
            << QStringList{"24", "23"}
            << QStringList{"........", "........", "........", "..BBB...", "..RRR...", "........", "........", "........"}
            << "Red's turn, Score: Red. 3, Blue. 3";
        // Red's 22 closes the column 23 against 24 and the diagonal 33 against 44.
        QTest::addRow("one move closes two lines")
            << QStringList{"24", "23", "22"}
            << QStringList{"........", "........", "..R.....", "..RRB...", "..RRR...", "........", "........", "........"}
            << "Blue's turn, Score: Red. 6, Blue. 1";
    }
    void moves() {
        QFETCH(QStringList, Moves);
        QFETCH(QStringList, Board);
        QFETCH(QString, Status);
        for (const QString& M : Moves) {
            const int Mover = Form1->Board1Player;
            const TScorePair Before = Form1->Board1Score;
            const int EmptyBefore = 64 - Before[1] - Before[2];
            W->Click(PanelCell(M));
            // One piece placed, t turned: the mover gains t + 1, the opponent loses t.
            const int Gain = Form1->Board1Score[Mover] - Before[Mover];
            const int Loss = Before[Mover % 2 + 1] - Form1->Board1Score[Mover % 2 + 1];
            QCOMPARE(Gain, Loss + 1);
            QCOMPARE(64 - Form1->Board1Score[1] - Form1->Board1Score[2], EmptyBefore - 1);
        }
        QCOMPARE(Picture(Panels, W->Grab()), Board);
        CheckConsistent();
        QCOMPARE(::Status(), Status);
        QCOMPARE(Message(), QString());
    }

    void several_lines_turn_together() {
        // Red plays 34: right 44 54 closed by 64, down 35 by 36, diagonal 45 56 by 67.
        SetPosition(Panels, {"BR......", "........", "........", "........", "....BBR.", "...BB...", "...R.B..", "......R."}, 1);
        W->Click(PanelCell(3, 4));
        QCOMPARE(Picture(Panels, W->Grab()),
                 (QStringList{"BR......", "........", "........", "........", "...RRRR.", "...RR...", "...R.R..", "......R."}));
        QCOMPARE(Status(), "Blue's turn, Score: Red. 10, Blue. 1");
        CheckConsistent();
    }

    void lines_that_do_not_close_stay() {
        // Red plays 04: the row runs to the edge without a red piece, the column meets red at once.
        SetPosition(Panels, {"........", "........", "........", "R.......", ".BBBBBBB", "B.......", "R.......", "........"}, 1);
        W->Click(PanelCell(0, 4));
        QCOMPARE(Picture(Panels, W->Grab()),
                 (QStringList{"........", "........", "........", "R.......", "RBBBBBBB", "R.......", "R.......", "........"}));
        CheckConsistent();
    }

    void refused_clicks_change_nothing_data() {
        QTest::addColumn<QPoint>("At");
        QTest::addRow("occupied by Red") << PanelCell(3, 3);
        QTest::addRow("occupied by Blue") << PanelCell(4, 3);
        QTest::addRow("empty, closes nothing") << PanelCell(0, 0);
        QTest::addRow("empty, next to Blue, closes nothing") << PanelCell(5, 2);
    }
    void refused_clicks_change_nothing() {
        QFETCH(QPoint, At);
        const QImage Before = W->Grab();
        W->Click(At);
        QCOMPARE(W->Grab(), Before);
        QCOMPARE(Tags(Panels), Start);
        QCOMPARE(Status(), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(Form1->Board1Player, 1);
    }

    // Red's legal first moves are 24, 35, 42 and 53; each case tries 24 and must play it
    // exactly when the rule lets a click through.
    void click_rule_data() {
        QTest::addColumn<QPoint>("PressAt");
        QTest::addColumn<QPoint>("ReleaseAt");
        QTest::addColumn<int>("Button");
        QTest::addColumn<bool>("Played");
        const QPoint Cell = PanelCell(2, 4);
        QTest::addRow("left, press and release on the panel") << Cell << Cell << int(Qt::LeftButton) << true;
        QTest::addRow("left, released at the panel's other corner")
            << Cell - QPoint(9, 9) << Cell + QPoint(9, 9) << int(Qt::LeftButton) << true;
        QTest::addRow("left, released over another legal panel") << Cell << PanelCell(3, 5) << int(Qt::LeftButton) << false;
        QTest::addRow("left, released on the window's background") << Cell << QPoint(20, 200) << int(Qt::LeftButton) << false;
        QTest::addRow("left, released outside the window") << Cell << QPoint(-30, -30) << int(Qt::LeftButton) << false;
        QTest::addRow("left, pressed on the background") << QPoint(20, 200) << Cell << int(Qt::LeftButton) << false;
        QTest::addRow("left, pressed on another legal panel") << PanelCell(3, 5) << Cell << int(Qt::LeftButton) << false;
        QTest::addRow("right") << Cell << Cell << int(Qt::RightButton) << false;
        QTest::addRow("middle") << Cell << Cell << int(Qt::MiddleButton) << false;
        QTest::addRow("right, pressed elsewhere") << PanelCell(3, 5) << Cell << int(Qt::RightButton) << false;
    }
    void click_rule() {
        QFETCH(QPoint, PressAt);
        QFETCH(QPoint, ReleaseAt);
        QFETCH(int, Button);
        QFETCH(bool, Played);
        W->Press(PressAt, Qt::MouseButton(Button));
        W->Move(ReleaseAt);
        W->Release(ReleaseAt, Qt::MouseButton(Button));
        QCOMPARE(Form1->Board1Cells[2][4]->Tag(), Played ? 1 : 0);
        QCOMPARE(Form1->Board1Score[1] + Form1->Board1Score[2], Played ? 5 : 4);
        QCOMPARE(Form1->Board1Player, Played ? 2 : 1);
        QCOMPARE(Form1->Board1Cells[3][5]->Tag(), 0);
    }

    void leaving_the_panel_and_coming_back_plays() {
        W->Press(PanelCell(2, 4));
        W->Move(QPoint(-10, 300));
        W->Move(PanelCell(2, 4));
        W->Release(PanelCell(2, 4));
        QCOMPARE(Form1->Board1Cells[2][4]->Tag(), 1);
    }

    void double_click_is_one_attempt() {
        // Blue's reply 23 is legal; a double click on it must not also try it for Red. That
        // second try would be refused, the cell being taken, so the tries are counted.
        W->Click(PanelCell(2, 4));
        TPanel* Panel = Form1->Board1Cells[2][3];
        int Attempts = 0;
        Panel->OnClick = [&Attempts, Play = Panel->OnClick](TObject* Sender) {
            ++Attempts;
            Play(Sender);
        };
        W->DoubleClick(PanelCell(2, 3));
        QCOMPARE(Attempts, 1);
        QCOMPARE(Status(), "Red's turn, Score: Red. 3, Blue. 3");
        CheckConsistent();
    }

    void pass_then_stuck_game_ends() {
        // Red's 20 leaves Blue without a move; Red's 37 then leaves nobody a move.
        SetPosition(Panels, positions::PassThenStuck, 1);
        W->Click(PanelCell(2, 0));
        QCOMPARE(Message(), "No valid moves remaining for Blue");
        QCOMPARE(Status(), "Red's turn, Score: Red. 4, Blue. 2");
        QCOMPARE(Form1->Board1Player, 1);
        CheckConsistent();

        W->Click(PanelCell(3, 7));
        QCOMPARE(Message(), "Game over, winner is Red!!");
        QCOMPARE(Status(), " Score: Red. 7, Blue. 0");
        QCOMPARE(Form1->Board1Player, 1);  // the game over leaves the mover
        CheckConsistent();

        // Nobody can move, so every further click is ignored, until the reset.
        const QImage Over = W->Grab();
        for (int Col = 0; Col < 8; ++Col)
            for (int Row = 0; Row < 8; ++Row) W->Click(PanelCell(Col, Row));
        QCOMPARE(W->Grab(), Over);
        W->Click(ResetAt(Panels));
        QCOMPARE(Tags(Panels), Start);
        QCOMPARE(Status(), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(Message(), QString());
    }

    void full_board_at_32_each_is_a_draw() {
        // Red's 77 turns 67 against 57, and fills the board at 32 to 32.
        SetPosition(Panels, positions::DrawInOne, 1);
        QCOMPARE(Form1->Board1Score[1], 30);
        W->Click(PanelCell(7, 7));
        QCOMPARE(Message(), "Game over, it's a draw!!");
        QCOMPARE(Status(), " Score: Red. 32, Blue. 32");
        QCOMPARE(Form1->Board1Player, 1);
        CheckConsistent();
    }

    void a_whole_game() {
        const QStringList& Game = positions::Game;
        for (int I = 0; I < Game.size(); ++I) {
            const int Before = Form1->Board1Score[1] + Form1->Board1Score[2];
            W->Click(PanelCell(Game[I]));
            QVERIFY2(Form1->Board1Score[1] + Form1->Board1Score[2] == Before + 1, qPrintable("move " + Game[I]));
            if (I == 58) {
                // Blue has no answer to Red's 50: Red moves again.
                QCOMPARE(Message(), "No valid moves remaining for Blue");
                QCOMPARE(Status(), "Red's turn, Score: Red. 20, Blue. 43");
            } else if (I < 58) {
                QCOMPARE(Message(), QString());
            }
        }
        QCOMPARE(Picture(Panels, W->Grab()), positions::GameEnd);
        QCOMPARE(Message(), "Game over, winner is Blue!!");
        QCOMPARE(Status(), " Score: Red. 24, Blue. 40");
        CheckConsistent();
    }

    void reset_mid_game() {
        for (const char* M : {"24", "23", "22"}) W->Click(PanelCell(M));
        TArray<TArray<TPanel*, 0, 7>, 0, 7> Cells = Form1->Board1Cells;
        const size_t Components = Form1->Components().size();
        for (int I = 0; I < 3; ++I) W->Click(ResetAt(Panels));
        QCOMPARE(Picture(Panels, W->Grab()), Start);
        QCOMPARE(Tags(Panels), Start);
        QCOMPARE(Status(), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(Form1->Board1Player, 1);
        // The same 64 panels, no new ones.
        QVERIFY(Form1->Board1Cells == Cells);
        QCOMPARE(Form1->Components().size(), Components);
    }
};

LUDRIX_TEST_MAIN(PanelBoardTest)
#include "PanelBoardTest.moc"
