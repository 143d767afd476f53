// The shape board played through the window: its look, its moves, and which shape each
// mouse button's release reaches.

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

using positions::Start;

// Window coordinates of the frame and of places on it that belong to no cell.
const QPoint Frame = At({map::Boards[Shapes].Left, map::Boards[Shapes].Top});
// The eight cells of 20 pixels take up 0 to 159 of the frame's 162, so offset 161 is its last
// column of pixels: still on the frame, but beyond the last cell.
const QPoint Strip = Frame + QPoint(161, 80);       // the green strip along the right edge
const QPoint Background(215, 290);                  // the window, between the boards
const QPoint Outside(-40, 150);

}  // namespace

class ShapeBoardTest : public TWindowTest {
    Q_OBJECT

    void CheckConsistent() {
        const QStringList Shown = Picture(Shapes, W->Grab());
        QCOMPARE(Shown, Tags(Shapes));
        const QString All = Shown.join("");
        QCOMPARE(Form1->Board2Score[1], int(All.count('R')));
        QCOMPARE(Form1->Board2Score[2], int(All.count('B')));
    }

private slots:
    void starting_position_and_look() {
        const QImage Shot = W->Grab();
        QCOMPARE(Picture(Shapes, Shot), Start);
        QCOMPARE(StatusOf(Shapes), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(MessageOf(Shapes), QString());
        QCOMPARE(Form1->Label2->Left(), 230);
        QCOMPARE(Form1->Label2b->Left(), 230);
        QCOMPARE(Form1->Board2Frame->BoundsRect(), Rect(229, 99, 391, 261));
        const QRgb Green = qRgb(0, 128, 0), Black = qRgb(0, 0, 0), Red = qRgb(255, 0, 0);
        // Red's circle at cell (3, 3): its square is 289..308 x 159..178.
        const QPoint Cell = Frame + QPoint(60, 60);
        // Offsets run from the corner of the 20 pixel square: the outline lies on 0 and 19, the
        // fill starts at 1, and the corners stay green because the circle doesn't reach them.
        struct {
            QPoint At;
            QRgb Expected;
        } const Pixels[] = {
            {Cell, Green},                       // corners outside the circle
            {Cell + QPoint(19, 19), Green},
            {Cell + QPoint(0, 10), Black},       // the outline at the square's edges
            {Cell + QPoint(19, 10), Black},
            {Cell + QPoint(10, 0), Black},
            {Cell + QPoint(10, 19), Black},
            {Cell + QPoint(1, 10), Red},         // the fill just inside it
            {Cell + QPoint(10, 10), Red},
            {ShapeCell(4, 3), qRgb(0, 0, 255)},
            {ShapeCell(0, 0), qRgb(192, 192, 192)},
        };
        for (const auto& P : Pixels) QCOMPARE(Shot.pixel(P.At), P.Expected);
        // The strip of two pixels along the right and bottom edges is the frame's green.
        for (int I = 0; I < 162; ++I)
            for (int D : {160, 161}) {
                QCOMPARE(Shot.pixel(Frame + QPoint(D, I)), Green);
                QCOMPARE(Shot.pixel(Frame + QPoint(I, D)), Green);
            }
    }

    void a_move_over_two_lines_turns_five() {
        // Red's 22 turns 32 42 52 against 62, and 23 24 against 25; Blue can answer at 27.
        SetPosition(Shapes, {"........", "........", "...BBBR.", "..B.....", "..B.....", "..R.....", "........", "BR......"}, 1);
        // Blue's piece at 07 and Red's at 17 take no part in this move. Without them Red would
        // turn the last blue piece and the game would end, instead of the turn going to Blue.
        W->Click(ShapeCell(2, 2));
        QCOMPARE(Picture(Shapes, W->Grab()),
                 (QStringList{"........", "........", "..RRRRR.", "..R.....", "..R.....", "..R.....", "........", "BR......"}));
        // Red 3 + 6, Blue 6 - 5.
        QCOMPARE(StatusOf(Shapes), "Blue's turn, Score: Red. 9, Blue. 1");
        CheckConsistent();
    }

    void refused_releases_change_nothing_data() {
        QTest::addColumn<QPoint>("At");
        QTest::addRow("occupied") << ShapeCell(3, 3);
        QTest::addRow("empty, closes nothing") << ShapeCell(0, 0);
        QTest::addRow("the green strip") << Strip;
    }
    void refused_releases_change_nothing() {
        QFETCH(QPoint, At);
        const QImage Before = W->Grab();
        // All three buttons are tried because left plays the shape that was pressed, while right
        // and middle play the one under the release. The image of the whole window also shows a
        // change to a message or another board.
        for (Qt::MouseButton B : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) W->Click(At, B);
        QCOMPARE(W->Grab(), Before);
        QCOMPARE(Tags(Shapes), Start);
    }

    // Red's legal first moves are 24, 35, 42 and 53.
    void which_shape_a_release_reaches_data() {
        // The left button plays the shape it was pressed on, wherever it is let go; the other
        // buttons play the shape under the release, wherever they were pressed. An empty Played
        // means that no move is made.
        QTest::addColumn<int>("Button");
        QTest::addColumn<QPoint>("PressAt");
        QTest::addColumn<QPoint>("ReleaseAt");
        QTest::addColumn<QString>("Played");
        const int L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
        // Both cells are legal for Red, so a release that reached the wrong one would make a
        // visible move instead of being refused unnoticed.
        const QPoint A = ShapeCell(2, 4), B = ShapeCell(3, 5);
        QTest::addRow("left on a shape") << L << A << A << "24";
        // Nine pixels up and left of the centre is outside the circle but inside its 20 pixel
        // square: the whole square takes the mouse.
        QTest::addRow("left on a shape's green corner") << L << A - QPoint(9, 9) << A - QPoint(9, 9) << "24";
        QTest::addRow("left, released over another shape") << L << A << B << "24";
        QTest::addRow("left, released over the strip") << L << A << Strip << "24";
        QTest::addRow("left, released outside the window") << L << A << Outside << "24";
        QTest::addRow("left, pressed on the strip") << L << Strip << A << "";
        QTest::addRow("left, pressed on the background") << L << Background << A << "";
        QTest::addRow("right on a shape") << R << A << A << "24";
        QTest::addRow("right, pressed on another shape") << R << B << A << "24";
        QTest::addRow("right, pressed on the strip") << R << Strip << A << "24";
        QTest::addRow("right, pressed on the background") << R << Background << A << "24";
        QTest::addRow("right, released over the strip") << R << A << Strip << "";
        QTest::addRow("right, released on the background") << R << A << Background << "";
        QTest::addRow("middle on a shape") << M << A << A << "24";
        QTest::addRow("middle, pressed on another shape") << M << B << A << "24";
        QTest::addRow("middle, released outside the window") << M << A << Outside << "";
    }
    void which_shape_a_release_reaches() {
        QFETCH(int, Button);
        QFETCH(QPoint, PressAt);
        QFETCH(QPoint, ReleaseAt);
        QFETCH(QString, Played);
        W->Press(PressAt, Qt::MouseButton(Button));
        W->Move(ReleaseAt);
        W->Release(ReleaseAt, Qt::MouseButton(Button));
        QStringList Expected = Start;
        if (!Played.isEmpty()) {
            // Red's piece at 24 turns 34 against 44, which makes row 4 read "..RRR...".
            Expected[4] = "..RRR...";
            // The expected row is written out for 24 alone, so a data row that names another move
            // must fail here until its own position is added.
            QCOMPARE(Played, "24");
        }
        QCOMPARE(Tags(Shapes), Expected);
        QCOMPARE(Picture(Shapes, W->Grab()), Expected);
        QCOMPARE(Tags(Panels), Start);
    }

    void a_pass_names_this_boards_player() {
        // This puts the two boards at different turns, so a message or status that took its player
        // from the wrong board would show.
        W->Click(PanelCell(2, 4));  // Blue to move on the panel board
        SetPosition(Shapes, positions::PassThenStuck, 1);
        W->Click(ShapeCell(2, 0));
        QCOMPARE(MessageOf(Shapes), "No valid moves remaining for Blue");
        QCOMPARE(StatusOf(Shapes), "Red's turn, Score: Red. 4, Blue. 2");
        QCOMPARE(StatusOf(Panels), "Blue's turn, Score: Red. 4, Blue. 1");
        QCOMPARE(MessageOf(Panels), QString());
        // Nobody can move after Red's 37: the game is over on this board alone.
        W->Click(ShapeCell(3, 7));
        // Red's 37 adds one piece and turns Blue's last two: 4 + 1 + 2 = 7 against 0.
        QCOMPARE(MessageOf(Shapes), "Game over, winner is Red!!");
        QCOMPARE(StatusOf(Shapes), " Score: Red. 7, Blue. 0");
        QCOMPARE(Form1->Board1Player, 2);
        CheckConsistent();
    }

    void a_full_board_at_32_each_is_a_draw() {
        SetPosition(Shapes, positions::DrawInOne, 1);
        // The scores add up to 64 after this one click, so the corner was the last empty cell.
        W->Click(ShapeCell(7, 7), Qt::RightButton);
        QCOMPARE(MessageOf(Shapes), "Game over, it's a draw!!");
        QCOMPARE(StatusOf(Shapes), " Score: Red. 32, Blue. 32");
    }

    void reset_2_mid_game_leaves_the_other_boards() {
        W->Click(PanelCell(2, 4));
        W->Click(ShapeCell(4, 2));
        // Red's 42 turned 43 against 44; Blue's 52 turns it back against 34. The reset thus has to
        // undo moves by both players.
        W->Click(ShapeCell(5, 2));
        const QStringList Panel = Picture(Panels, W->Grab());
        W->Click(ResetAt(Shapes));
        QCOMPARE(Picture(Shapes, W->Grab()), Start);
        QCOMPARE(Tags(Shapes), Start);
        QCOMPARE(StatusOf(Shapes), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(Form1->Board2Player, 1);
        QCOMPARE(Picture(Panels, W->Grab()), Panel);
        QCOMPARE(StatusOf(Panels), "Blue's turn, Score: Red. 4, Blue. 1");
    }

    void the_status_line_ends_before_the_next_board() {
        // 33 and 30 make 63 pieces, two digits each with a cell still empty, so the line carries
        // both "Blue's turn" and wide scores.
        Form1->ShowStatus(Form1->Label2, 2, TScorePair{{{33, 30}}});
        Form1->Label2b->SetCaption("No valid moves remaining for Blue");
        for (const TLabel* L : {Form1->Label2, Form1->Label2b}) QVERIFY(L->Left() + L->Width() <= 410);
        // And so does its ink.
        Form1->Label3->SetCaption("");
        // Text can be drawn past its label's box, so the pixels are checked too. Label3 is emptied
        // first, as its own text would count as ink here.
        const QImage Shot = W->Grab();
        for (int X = 410; X < 520; ++X)
            for (int Y = 32; Y < 69; ++Y) QCOMPARE(Shot.pixel(X, Y), BtnFace().rgb());
    }
};

LUDRIX_TEST_MAIN(ShapeBoardTest)
#include "ShapeBoardTest.moc"
