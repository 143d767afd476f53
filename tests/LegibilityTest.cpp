// Every text of the window reads on the desktop it runs on, light or dark, as its screen
// shows it; raised edges look raised.
//   run on a real X server; with LUDRIX_DESKTOP=dark the desktop's face must be dark

#include <QApplication>
#include <cmath>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

double Luminance(QRgb C) {
    auto Linear = [](int V) {
        const double F = V / 255.0;
        return F <= 0.04045 ? F / 12.92 : std::pow((F + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(qRed(C)) + 0.7152 * Linear(qGreen(C)) + 0.0722 * Linear(qBlue(C));
}

double Contrast(QRgb A, QRgb B) {
    const double La = Luminance(A), Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

// The text in Box: the commonest colour there is its background, and the pixel that stands
// out most from it is the text. 1 where the box shows one colour only.
double TextContrast(const QImage& Shot, QRect Box) {
    QHash<QRgb, int> Count;
    for (int Y = Box.top(); Y <= Box.bottom(); ++Y)
        for (int X = Box.left(); X <= Box.right(); ++X) ++Count[Shot.pixel(X, Y)];
    QRgb Back = 0;
    for (auto It = Count.cbegin(); It != Count.cend(); ++It)
        if (It.value() > Count.value(Back)) Back = It.key();
    double Best = 1;
    for (auto It = Count.cbegin(); It != Count.cend(); ++It) Best = std::max(Best, Contrast(It.key(), Back));
    return Best;
}

QRect Inside(map::TBox B, int Margin) { return QRectOf(B).adjusted(Margin, Margin, -Margin, -Margin); }

}  // namespace

class LegibilityTest : public TWindowTest {
    Q_OBJECT

private slots:
    void the_face_is_the_desktops() {
        const double Face = Luminance(W->Pixel(QPoint(5, 5)).rgb());
        if (qEnvironmentVariable("LUDRIX_DESKTOP") == "dark")
            QVERIFY2(Face < 0.1, "the dark desktop's colours did not reach the window");
        else
            QVERIFY(Face > 0.7);
    }

    void every_text_reads_on_its_background_data() {
        QTest::addColumn<QStringList>("Moves");
        QTest::addRow("at the start") << QStringList{};
        QTest::addRow("after a pass") << QStringList{"20"};
        QTest::addRow("at a game's end") << QStringList{"20", "37"};
    }
    void every_text_reads_on_its_background() {
        QFETCH(QStringList, Moves);
        QList<QPair<QString, QRect>> Texts = {{"memo", Inside(map::Memo, 3)}, {"credit line", QRectOf(map::CreditLine)}};
        for (TBoard Board : {Panels, Shapes, Grid}) {
            // Red's 20 leaves Blue without a move; Red's 37 then leaves nobody a move.
            SetPosition(Board, positions::PassThenStuck, 1);
            for (const QString& Move : Moves) W->Click(CellAt(Board, Move));
            const QString Name = QString("board %1 ").arg(Board + 1);
            Texts << qMakePair(Name + "status", QRectOf(map::StatusLines[Board]));
            if (!MessageOf(Board).isEmpty()) Texts << qMakePair(Name + "message", QRectOf(map::MessageLines[Board]));
            // The caption, inside the button's frame.
            Texts << qMakePair(Name + "reset", Inside(map::ResetButtons[Board], 5));
        }
        QCOMPARE(Texts.size(), Moves.isEmpty() ? 8 : 11);
        const QImage Shot = W->Grab();
        QStringList Faint;
        for (const auto& [Name, Box] : Texts)
            if (const double Ratio = TextContrast(Shot, Box); Ratio < 4.5)
                Faint << QString("%1 reads at %2:1").arg(Name).arg(Ratio, 0, 'f', 2);
        QVERIFY2(Faint.isEmpty(), qPrintable(Faint.join("; ")));
    }

    // While a board has the keys, its cursor shows as a ring over its cell: four pixels of
    // black, or of white on a dark cell, inside one of the other, so that at least a band of
    // two pixels all round changes by 3 to 1 or more, and one of the two stands out from any
    // neighbour; it follows the cursor, and once the keys are back the window is pixel for
    // pixel what it was.
    void the_keys_cursor_shows_on_every_board_and_goes_with_the_keys() {
        const QImage Before = W->Grab();
        for (TBoard Board : {Panels, Shapes, Grid}) {
            W->Key(Qt::Key(Qt::Key_1 + int(Board)), Qt::ControlModifier);
            // d4 red, e4 blue, a4 empty.
            for (const auto& [Key, Col] : {std::pair(Qt::Key_unknown, 3), {Qt::Key_E, 4}, {Qt::Key_A, 0}}) {
                if (Key != Qt::Key_unknown) W->Key(Key);
                const QImage Shot = W->Grab();
                const QRect Cell = QRectOf(map::CellBox(map::TBoardIndex(Board), Col, 3));
                const QString Where = QString("board %1, cell %2").arg(Board + 1).arg(QChar('a' + Col));
                int Changed = 0;
                const QRgb Black = qRgb(0, 0, 0), White = qRgb(255, 255, 255);
                // The cell's middle, as it was: the ring is the one that stands out more from it.
                const QRgb Under = Before.pixel(Cell.center());
                const bool OnDark = Contrast(White, Under) > Contrast(Black, Under);
                for (int Band = 0; Band < 5; ++Band) {
                    const QRect Ring = Cell.adjusted(Band, Band, -Band, -Band);
                    const QRgb Expected = (Band == 0) == OnDark ? Black : White;
                    for (int X = Ring.left(); X <= Ring.right(); ++X)
                        for (int Y = Ring.top(); Y <= Ring.bottom(); ++Y) {
                            if (X != Ring.left() && X != Ring.right() && Y != Ring.top() && Y != Ring.bottom()) continue;
                            QVERIFY2(Shot.pixel(X, Y) == Expected, qPrintable(Where));
                            Changed += Contrast(Shot.pixel(X, Y), Before.pixel(X, Y)) >= 3;
                        }
                }
                // At least the area of a band of two pixels all round changed by 3 to 1 or more.
                const int Perimeter = 2 * 2 * (Cell.width() + Cell.height()) - 16;
                QVERIFY2(Changed >= Perimeter, qPrintable(Where + QString(": %1 of %2").arg(Changed).arg(Perimeter)));
                // Nothing but the ring: the cell's middle and its neighbours are as they were.
                const QRect Middle = Cell.adjusted(5, 5, -5, -5);
                QCOMPARE(Shot.copy(Middle), Before.copy(Middle));
                for (const QPoint Out : {Cell.topLeft() - QPoint(1, 1), Cell.bottomRight() + QPoint(1, 1)})
                    QCOMPARE(Shot.pixel(Out), Before.pixel(Out));
            }
            W->Key(Qt::Key_Escape);
            QCOMPARE(W->Grab(), Before);
        }
    }

    void a_raised_edge_is_light_above_and_dark_below() {
        const QImage Shot = W->Grab();
        const double Face = Luminance(Shot.pixel(5, 5));
        // The top-left and bottom-right pixels of panel 0,0.
        const map::TBox Panel = map::CellBox(map::PanelBoard, 0, 0);
        QVERIFY(Luminance(Shot.pixel(Panel.Left, Panel.Top)) > Face);
        QVERIFY(Luminance(Shot.pixel(Panel.Left + Panel.Width - 1, Panel.Top + Panel.Height - 1)) < Face);
    }
};

LUDRIX_TEST_MAIN(LegibilityTest)
#include "LegibilityTest.moc"
