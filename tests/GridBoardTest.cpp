// The grid board played through the window: its look, every way of moving its current
// cell, what a move repaints, and its ends of a game.

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

using positions::Start;

// Red can move at the four corners only: 00 closes two lines, 70, 07 and 77 one each.
const QStringList Corners = {
    ".BR..RB.", "B.......", "R.......", "........", "........", "R.......", "B.......", ".....RB.",
};

TStringGrid* Board() { return Form1->Board3Grid; }
QPoint Current() { return QPoint(Board()->Col(), Board()->Row()); }

}  // namespace

class GridBoardTest : public TWindowTest {
    Q_OBJECT

    QList<QPoint> Asked;  // every cell the select-cell event was raised for
    QList<QPoint> Drawn;  // every cell the draw-cell event painted

    // Makes (Col, Row) the current cell the way a player would: a move there by Red, in a
    // position made for it; then puts Rows on the board, with Red to move.
    void CurrentAt(QPoint Cell, const QStringList& Rows) {
        QStringList Setup(8, "........");
        const int Step = Cell.x() <= 5 ? 1 : -1;
        Setup[Cell.y()][Cell.x() + Step] = 'B';
        Setup[Cell.y()][Cell.x() + 2 * Step] = 'R';
        SetPosition(Grid, Setup, 1);
        W->Click(GridCell(Cell.x(), Cell.y()));
        QCOMPARE(Current(), Cell);
        SetPosition(Grid, Rows, 1);
        Asked.clear();
    }

    // Runs the repaints asked for so far, without asking for any itself.
    static void Flush() {
        for (int I = 0; I < 3; ++I) QApplication::processEvents();
    }
    // Waits for the repaints a change asked for.
    void Settle() {
        QTRY_VERIFY(!Drawn.isEmpty());
        Flush();
    }

private slots:
    void init() {
        TWindowTest::init();
        Asked.clear();
        Drawn.clear();
        auto Select = Board()->OnSelectCell;
        Board()->OnSelectCell = [this, Select](TObject* Sender, int C, int R, bool& CanSelect) {
            Asked << QPoint(C, R);
            Select(Sender, C, R, CanSelect);
        };
        auto Draw = Board()->OnDrawCell;
        Board()->OnDrawCell = [this, Draw](TObject* Sender, int C, int R, TRect Rect, TGridDrawState State) {
            Drawn << QPoint(C, R);
            Draw(Sender, C, R, Rect, State);
        };
    }

    void starting_position_and_look() {
        QCOMPARE(Board()->BoundsRect(), Rect(410, 100, 581, 271));
        QCOMPARE(Board()->GridClientRect().Width(), 167);
        QCOMPARE(Board()->GridClientRect().Height(), 167);
        QCOMPARE(Form1->Label3->Left(), 410);
        QCOMPARE(Form1->Label3B->Left(), 410);
        QCOMPARE(StatusOf(Grid), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(Current(), QPoint(0, 0));
        const QImage Shot = W->Grab();
        QCOMPARE(Picture(Grid, Shot), Start);
        QCOMPARE(Tags(Grid), Start);
        const QPalette P = QApplication::palette();
        const QRgb Silver = qRgb(192, 192, 192), Green = qRgb(0, 128, 0), Black = qRgb(0, 0, 0);
        // Cell (3, 3), Red's, covers 475..494 x 165..184 of the window.
        const QPoint Cell(412 + 63, 102 + 63);
        struct {
            QPoint At;
            QRgb Expected;
        } const Pixels[] = {
            {{410, 100}, P.color(QPalette::Dark).rgb()},      // the sunken edge: outer ring
            {{580, 270}, P.color(QPalette::Light).rgb()},
            {{411, 101}, P.color(QPalette::Shadow).rgb()},    // inner ring
            {{579, 269}, P.color(QPalette::Midlight).rgb()},
            {{432, 150}, Silver},                             // the line after column 0
            {{450, 122}, Silver},                             // the line after row 0
            {{558, 250}, Silver},                             // the last line, after column 6
            {{432, 122}, Silver},                             // where lines cross
            {Cell, Green},                                    // outside the circle
            {Cell + QPoint(1, 10), Black},                    // its outline
            {Cell + QPoint(18, 10), Black},
            {Cell + QPoint(10, 10), qRgb(255, 0, 0)},
            {GridCell(4, 3), qRgb(0, 0, 255)},
            {GridCell(0, 0), BtnFace().rgb()},                // empty: the window's colour
        };
        for (const auto& Px : Pixels) QCOMPARE(Shot.pixel(Px.At), Px.Expected);
    }

    void each_way_of_moving_the_current_cell_data() {
        QTest::addColumn<QPoint>("From");
        QTest::addColumn<QString>("Input");
        QTest::addColumn<QPoint>("Played");  // (-1, -1): refused
        const QPoint None(-1, -1);
        QTest::addRow("press a legal cell") << QPoint(4, 4) << "press 0,0" << QPoint(0, 0);
        QTest::addRow("press an empty cell that closes nothing") << QPoint(3, 3) << "press 4,4" << None;
        QTest::addRow("press an occupied cell") << QPoint(3, 3) << "press 1,0" << None;
        QTest::addRow("press with Shift") << QPoint(4, 4) << "shift-press 0,0" << None;
        QTest::addRow("double click") << QPoint(4, 4) << "double 0,0" << QPoint(0, 0);
        QTest::addRow("right press") << QPoint(4, 4) << "right-press 0,0" << None;
        QTest::addRow("middle press") << QPoint(4, 4) << "middle-press 0,0" << None;
        QTest::addRow("drag onto a legal cell") << QPoint(3, 3) << "drag 4,4 0,0" << None;
        QTest::addRow("press on the edge") << QPoint(4, 4) << "press-at 411,101" << None;
        QTest::addRow("Left") << QPoint(1, 0) << "key Left" << QPoint(0, 0);
        QTest::addRow("Right") << QPoint(6, 7) << "key Right" << QPoint(7, 7);
        QTest::addRow("Up") << QPoint(0, 1) << "key Up" << QPoint(0, 0);
        QTest::addRow("Down") << QPoint(0, 6) << "key Down" << QPoint(0, 7);
        QTest::addRow("Shift+Down") << QPoint(0, 6) << "key Shift+Down" << QPoint(0, 7);
        QTest::addRow("Home") << QPoint(4, 0) << "key Home" << QPoint(0, 0);
        QTest::addRow("End") << QPoint(4, 0) << "key End" << QPoint(7, 0);
        QTest::addRow("Ctrl+Left") << QPoint(4, 0) << "key Ctrl+Left" << QPoint(0, 0);
        QTest::addRow("Ctrl+Right") << QPoint(4, 0) << "key Ctrl+Right" << QPoint(7, 0);
        QTest::addRow("Page Up") << QPoint(0, 3) << "key PgUp" << QPoint(0, 0);
        QTest::addRow("Page Down") << QPoint(0, 3) << "key PgDown" << QPoint(0, 7);
        QTest::addRow("Ctrl+Page Up") << QPoint(0, 3) << "key Ctrl+PgUp" << QPoint(0, 0);
        QTest::addRow("Ctrl+Page Down") << QPoint(0, 3) << "key Ctrl+PgDown" << QPoint(0, 7);
        QTest::addRow("Ctrl+Home") << QPoint(4, 4) << "key Ctrl+Home" << QPoint(0, 0);
        QTest::addRow("Ctrl+End") << QPoint(4, 4) << "key Ctrl+End" << QPoint(7, 7);
        QTest::addRow("Shift+Ctrl+End") << QPoint(4, 4) << "key Shift+Ctrl+End" << QPoint(7, 7);
        QTest::addRow("a key onto an illegal cell") << QPoint(3, 3) << "key Right" << None;
        QTest::addRow("Ctrl+Down moves nothing") << QPoint(0, 6) << "key Ctrl+Down" << None;
        QTest::addRow("Tab moves the focus, not the cell") << QPoint(0, 6) << "key Tab" << None;
        QTest::addRow("wheel down") << QPoint(0, 6) << "wheel -120" << QPoint(0, 7);
        QTest::addRow("wheel up") << QPoint(0, 1) << "wheel 120" << QPoint(0, 0);
        QTest::addRow("fine wheel steps make a notch") << QPoint(0, 1) << "wheel 60 60" << QPoint(0, 0);
        QTest::addRow("wheel onto an illegal cell") << QPoint(4, 4) << "wheel -120" << None;
    }
    void each_way_of_moving_the_current_cell() {
        QFETCH(QPoint, From);
        QFETCH(QString, Input);
        QFETCH(QPoint, Played);
        CurrentAt(From, Corners);
        const QStringList Words = Input.split(' ');
        auto CellArg = [&](int I) {
            const QStringList XY = Words[I].split(',');
            return GridCell(XY[0].toInt(), XY[1].toInt());
        };
        const QString& Kind = Words[0];
        if (Kind == "press") {
            W->Click(CellArg(1));
        } else if (Kind == "press-at") {
            W->Click(QPoint(Words[1].split(',')[0].toInt(), Words[1].split(',')[1].toInt()));
        } else if (Kind == "shift-press") {
            W->Click(CellArg(1), Qt::LeftButton, Qt::ShiftModifier);
        } else if (Kind == "double") {
            W->DoubleClick(CellArg(1));
        } else if (Kind == "right-press") {
            W->Click(CellArg(1), Qt::RightButton);
        } else if (Kind == "middle-press") {
            W->Click(CellArg(1), Qt::MiddleButton);
        } else if (Kind == "drag") {
            W->Press(CellArg(1));
            W->Move(CellArg(2));
            W->Release(CellArg(2));
        } else if (Kind == "key") {
            const QKeyCombination Key = QKeySequence(Words[1])[0];
            QVERIFY2(Key.key() != Qt::Key_unknown && Key.key() != 0, qPrintable("no such key: " + Words[1]));
            W->Key(Key.key(), Key.keyboardModifiers());
        } else if (Kind == "wheel") {
            for (int I = 1; I < Words.size(); ++I) W->Wheel(PanelCell(1, 1), Words[I].toInt());  // anywhere
        } else {
            QFAIL(qPrintable("no such step: " + Kind));
        }
        if (Played == QPoint(-1, -1)) {
            QCOMPARE(Tags(Grid), Corners);
            QCOMPARE(Current(), From);
        } else {
            QCOMPARE(Tags(Grid)[Played.y()][Played.x()], 'R');
            QCOMPARE(Current(), Played);
            QCOMPARE(Asked.size(), 1);
        }
    }

    void tab_from_reset_1_reaches_the_grid_and_the_arrows_play() {
        // Red can move at 01, one step down from where the current cell starts.
        SetPosition(Grid, {"........", "........", "B.......", "R.......", "........", "........", "........", "........"}, 1);
        QCOMPARE(Form1->ActiveControl(), Form1->ResetBtn1);
        for (TWinControl* Next : std::vector<TWinControl*>{Form1->ResetBtn2, Form1->ResetBtn3, Form1->Memo1, Board()}) {
            W->Key(Qt::Key_Tab);
            QCOMPARE(Form1->ActiveControl(), Next);
        }
        W->Key(Qt::Key_Right);  // 10 closes nothing: the cell stays
        W->Key(Qt::Key_Down);
        QCOMPARE(Current(), QPoint(0, 1));
        QCOMPARE(Tags(Grid)[1], "R.......");
        QCOMPARE(Tags(Grid)[2], "R.......");
        QCOMPARE(Asked, (QList<QPoint>{{1, 0}, {0, 1}}));
    }

    void a_refused_notch_is_tried_again_by_the_next() {
        CurrentAt(QPoint(0, 0), Start);
        W->Wheel(PanelCell(1, 1), -120);
        W->Wheel(PanelCell(1, 1), -120);
        QCOMPARE(Asked, (QList<QPoint>{{0, 1}, {0, 1}}));
        QCOMPARE(Current(), QPoint(0, 0));
        // Nothing above the first row, and nothing reaches a grid without the focus.
        W->Wheel(PanelCell(1, 1), 120);
        Form1->ResetBtn1->SetFocus();
        W->Wheel(GridCell(0, 0), -120);
        QCOMPARE(Asked.size(), 2);
    }

    void reset_3_leaves_the_current_cell_where_the_last_move_left_it() {
        W->Click(ResetAt(Grid));  // before any move
        QCOMPARE(Current(), QPoint(0, 0));
        W->Click(GridCell(2, 4));
        QCOMPARE(Current(), QPoint(2, 4));
        W->Click(ResetAt(Grid));
        QCOMPARE(Current(), QPoint(2, 4));
        QCOMPARE(Tags(Grid), Start);
        QCOMPARE(Picture(Grid, W->Grab()), Start);
        QCOMPARE(StatusOf(Grid), "Red's turn, Score: Red. 2, Blue. 2");
        // A press on the current cell is a move attempt like any other: 24 is legal again.
        W->Click(GridCell(2, 4));
        QCOMPARE(Tags(Grid)[4], "..RRR...");
        QCOMPARE(StatusOf(Grid), "Blue's turn, Score: Red. 4, Blue. 1");
    }

    // A setting given the value it has changes nothing; one out of range raises the range
    // error, as every index outside the grid does.
    void settings_keep_one_rule() {
        W->Click(GridCell(2, 4));
        Board()->SetFixedCols(0);
        Board()->SetFixedRows(0);
        QCOMPARE(Current(), QPoint(2, 4));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetColCount(0));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetRowCount(-1));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetFixedCols(8));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetFixedRows(-1));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetCells(8, 0, "0"));
        QCOMPARE(QPoint(Board()->ColCount(), Board()->RowCount()), QPoint(8, 8));
        QCOMPARE(QPoint(Board()->FixedCols(), Board()->FixedRows()), QPoint(0, 0));
        // A count that would leave only fixed columns or rows raises too, so that the
        // current cell never lies on a fixed one.
        Board()->SetFixedCols(2);
        Board()->SetFixedRows(7);
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetColCount(2));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Board()->SetRowCount(7));
        QCOMPARE(Current(), QPoint(2, 7));
    }

    void a_double_click_asks_once_and_shift_or_drag_never() {
        W->DoubleClick(GridCell(2, 4));
        QCOMPARE(Asked, QList<QPoint>{QPoint(2, 4)});
        W->Click(GridCell(2, 3), Qt::LeftButton, Qt::ShiftModifier);
        W->Press(GridCell(5, 5));
        W->Move(GridCell(2, 3));
        W->Release(GridCell(2, 3));
        QCOMPARE(Asked, (QList<QPoint>{{2, 4}, {5, 5}}));
        QCOMPARE(Current(), QPoint(2, 4));
    }

    void a_move_repaints_only_what_changed() {
        Flush();
        Drawn.clear();
        W->Click(GridCell(2, 4));  // turns 34; the current cell leaves 00
        Settle();
        QCOMPARE(QSet<QPoint>(Drawn.begin(), Drawn.end()), (QSet<QPoint>{{2, 4}, {3, 4}, {0, 0}}));
        Drawn.clear();
        W->Key(Qt::Key_Up);  // Blue's 23 turns 33
        Settle();
        QCOMPARE(QSet<QPoint>(Drawn.begin(), Drawn.end()), (QSet<QPoint>{{2, 3}, {3, 3}, {2, 4}}));
        QCOMPARE(Picture(Grid, W->Grab()), Tags(Grid));
    }

    void a_pass_then_the_game_ends_when_nobody_can_move() {
        SetPosition(Grid, positions::PassThenStuck, 1);
        W->Click(GridCell(2, 0));
        QCOMPARE(MessageOf(Grid), "No plays available for Blue");
        QCOMPARE(StatusOf(Grid), "Red's turn, Score: Red. 4, Blue. 2");
        W->Click(GridCell(3, 7));
        QCOMPARE(MessageOf(Grid), "Game over, winner is Red!!");
        QCOMPARE(StatusOf(Grid), " Score: Red. 7, Blue. 0");
        QCOMPARE(Form1->Board3Player, 2);  // the grid switched before it looked, and stays switched
        // Every attempt is refused now.
        Asked.clear();
        for (int Col = 0; Col < 8; ++Col)
            for (int Row = 0; Row < 8; ++Row) W->Click(GridCell(Col, Row));
        QCOMPARE(Asked.size(), 64);
        QCOMPARE(Current(), QPoint(3, 7));
        QCOMPARE(StatusOf(Grid), " Score: Red. 7, Blue. 0");
    }

    void a_full_board_at_32_each_is_a_draw() {
        SetPosition(Grid, positions::DrawInOne, 1);
        W->Click(GridCell(7, 7));
        QCOMPARE(MessageOf(Grid), "Game over, it's a draw!!");
        QCOMPARE(StatusOf(Grid), " Score: Red. 32, Blue. 32");
        QCOMPARE(Form1->Board3Player, 2);
    }

    void all_three_boards_play_a_whole_game_at_once() {
        const QStringList& Game = positions::Game;
        // Each board a move behind the one before, so that no two show the same position.
        for (int I = 0; I < Game.size() + 2; ++I) {
            if (I < Game.size()) W->Click(PanelCell(Game[I]));
            if (I >= 1 && I - 1 < Game.size()) W->Click(ShapeCell(Game[I - 1]), Qt::RightButton);
            if (I >= 2) W->Click(GridCell(Game[I - 2]));
            if (I == 60) QCOMPARE(MessageOf(Grid), "No plays available for Blue");
        }
        const QImage Shot = W->Grab();
        for (TBoard B : {Panels, Shapes, Grid}) {
            QCOMPARE(Picture(B, Shot), positions::GameEnd);
            QCOMPARE(Tags(B), positions::GameEnd);
            QCOMPARE(MessageOf(B), "Game over, winner is Blue!!");
            QCOMPARE(StatusOf(B), " Score: Red. 24, Blue. 40");
        }
    }
};

LUDRIX_TEST_MAIN(GridBoardTest)
#include "GridBoardTest.moc"
