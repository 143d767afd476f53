// The window at the scale the desktop sets: as many device pixels as the scale makes of
// its size, a move repaints just what a whole paint shows, and every board is as sharp as
// at scale 1: its lines keep one width, its circles are round and centred. Measured on the
// window's pixels at its own device resolution.
//   run with QT_SCALE_FACTOR set (1 if not), on a screen that holds the whole window

#include <QBackingStore>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

const QRgb Silver = qRgb(192, 192, 192), Green = qRgb(0, 128, 0), Black = qRgb(0, 0, 0);

QRgb PaletteColour(QPalette::ColorRole Role) { return QApplication::palette().color(Role).rgb(); }

// The window's pixels as a fresh paint of all of it makes them.
QImage Painted() { return access::Window(Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The window's pixels as they are now, after the repaints it asked for.
QImage Shown() {
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
    const auto* Pixels = dynamic_cast<const QImage*>(access::Window(Form1)->backingStore()->paintDevice());
    return Pixels ? Pixels->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The device pixel that a point of the window, in its own coordinates, lies in.
QPoint DevicePixel(const QImage& Shot, QPointF At) {
    const double Scale = Shot.devicePixelRatio();
    return QPoint(int(std::floor(At.x() * Scale)), int(std::floor(At.y() * Scale)));
}

QString Listed(const QList<int>& Numbers) {
    QStringList Texts;
    for (const int N : Numbers) Texts << QString::number(N);
    return Texts.join(", ");
}

QPointF CentreOf(map::TBox Cell) { return QPointF(Cell.Left + Cell.Width / 2.0, Cell.Top + Cell.Height / 2.0); }

// How many pixels from P on, in steps of Step, are of P's colour.
int RunFrom(const QImage& Shot, QPoint P, QPoint Step) {
    const QRgb Colour = Shot.pixel(P);
    int N = 0;
    for (; Shot.valid(P) && Shot.pixel(P) == Colour; P += Step) ++N;
    return N;
}

// Where the circle inside Cell is drawn: the box of the pixels of its fill, which the
// outline closes in.
QRect FillOf(const QImage& Shot, map::TBox Cell) {
    const QPoint Start = DevicePixel(Shot, CentreOf(Cell));
    const QRgb Colour = Shot.pixel(Start);
    const QRect Room = QRect(DevicePixel(Shot, QPointF(Cell.Left, Cell.Top)),
                             DevicePixel(Shot, QPointF(Cell.Left + Cell.Width, Cell.Top + Cell.Height)))
                           .adjusted(-2, -2, 2, 2);
    QRect Box(Start, Start);
    QList<QPoint> Todo{Start};
    QSet<std::pair<int, int>> Seen{{Start.x(), Start.y()}};
    while (!Todo.isEmpty()) {
        const QPoint P = Todo.takeLast();
        Box |= QRect(P, P);
        for (const QPoint Step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint Next = P + Step;
            if (!Room.contains(Next) || Shot.pixel(Next) != Colour || Seen.contains({Next.x(), Next.y()})) continue;
            Seen.insert({Next.x(), Next.y()});
            Todo << Next;
        }
    }
    return Box;
}

// Where a board's scans cross each row (or column) of cells: through the cells' centres,
// or through the green between the circles and the grid line before them.
enum TScanLine { ThroughCentres, BeforeCircles };

}  // namespace

class ScaledLookTest : public TWindowTest {
    Q_OBJECT

private slots:
    void the_window_is_its_size_times_the_scale() {
        QWidget* Window = access::Window(Form1);
        QVERIFY2(Window->screen()->geometry().contains(Window->frameGeometry()), "the screen holds the whole window");
        const double Scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        const QPixmap Shot = Window->grab();
        QCOMPARE(Shot.devicePixelRatio(), Scale);
        QCOMPARE(Shot.size(), (QSizeF(map::ClientWidth, map::ClientHeight) * Scale).toSize());
    }

    void moves_repaint_what_a_whole_paint_shows() {
        QVERIFY2(!Shown().isNull(), "the window's pixels are an image");
        for (const QString& Move : positions::Game.mid(0, 12)) {
            W->Click(PanelCell(Move));
            W->Click(ShapeCell(Move));
            W->Click(GridCell(Move));
            QCOMPARE(Shown(), Painted());
        }
    }

    // Scans along every row of cells and down every column: each colour of the board's lines
    // shows PerScan times in each scan, and every one of them is as many pixels wide; on a
    // board whose box Qt rounds to a square, as wide across as down too.
    void lines_keep_one_width_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<int>("ScanLine");
        QTest::addColumn<QList<QRgb>>("Colours");
        QTest::addColumn<QList<int>>("PerScan");
        QTest::addColumn<bool>("BothWays");
        const QRgb Light = PaletteColour(QPalette::Light), Dark = PaletteColour(QPalette::Dark);
        QTest::addRow("panel board: each panel's raised edge")
            << int(Panels) << int(ThroughCentres) << QList<QRgb>{Light, Dark} << QList<int>{8, 8} << true;
        // At 1.25 the frame lies at 286.25, 123.75 device pixels, and Qt makes its 162 x 162
        // pixels 203 x 202: the green beyond the circles is a pixel wider at the right.
        QTest::addRow("shape board: the frame beyond the circles")
            << int(Shapes) << int(ThroughCentres) << QList<QRgb>{Green} << QList<int>{1} << false;
        QTest::addRow("grid board: its lines and both rings of its sunken edge")
            << int(Grid) << int(BeforeCircles)
            << QList<QRgb>{Silver, Dark, PaletteColour(QPalette::Shadow), PaletteColour(QPalette::Midlight), Light}
            << QList<int>{7, 1, 1, 1, 1} << true;
    }
    void lines_keep_one_width() {
        QFETCH(int, Board);
        QFETCH(int, ScanLine);
        QFETCH(QList<QRgb>, Colours);
        QFETCH(QList<int>, PerScan);
        QFETCH(bool, BothWays);
        const QImage Shot = Painted();
        const map::TBox Box = map::Boards[Board];
        QMap<int, int> Widths[2];  // across and down: width -> how many lines have it
        for (const bool Across : {true, false})
            for (int K = 0; K < 8; ++K) {
                const QPoint Along = Across ? QPoint(1, 0) : QPoint(0, 1);
                const QPoint Before = Across ? QPoint(0, -1) : QPoint(-1, 0);
                QPoint P = DevicePixel(Shot, CentreOf(map::CellBox(Board, Across ? 0 : K, Across ? K : 0)));
                if (ScanLine == BeforeCircles) {
                    P += RunFrom(Shot, P, Before) * Before;  // the circle's fill
                    P += RunFrom(Shot, P, Before) * Before;  // its outline
                    P += (RunFrom(Shot, P, Before) - 1) * Before;
                }
                // From just outside the board to just outside it on the other side.
                QPoint From = DevicePixel(Shot, QPointF(Box.Left, Box.Top)) - QPoint(1, 1);
                const QPoint To = DevicePixel(Shot, QPointF(Box.Left + Box.Width, Box.Top + Box.Height)) + QPoint(1, 1);
                From = Across ? QPoint(From.x(), P.y()) : QPoint(P.x(), From.y());
                QList<int> Seen(Colours.size(), 0);
                for (QPoint Q = From; Across ? Q.x() < To.x() : Q.y() < To.y();) {
                    const int Run = RunFrom(Shot, Q, Along);
                    if (const qsizetype C = Colours.indexOf(Shot.pixel(Q)); C >= 0) {
                        ++Seen[C];
                        ++Widths[Across][Run];
                    }
                    Q += Run * Along;
                }
                QVERIFY2(Seen == PerScan, qPrintable(QString("%1 %2 at device %3: the line colours show %4 times")
                                                         .arg(Across ? "across row" : "down column")
                                                         .arg(K)
                                                         .arg(Across ? P.y() : P.x())
                                                         .arg(Listed(Seen))));
            }
        if (BothWays) {
            for (auto It = Widths[false].begin(); It != Widths[false].end(); ++It) Widths[true][It.key()] += It.value();
            Widths[false] = Widths[true];
        }
        for (const QMap<int, int>& Way : Widths) {
            QString Found;
            for (auto It = Way.begin(); It != Way.end(); ++It)
                Found += QString(" %1 wide: %2;").arg(It.key()).arg(It.value());
            QVERIFY2(Way.size() == 1, qPrintable("the lines are" + Found));
        }
    }

    // Every circle's fill is as wide as high, centred in its square within a device pixel,
    // and its outline is as wide on all four sides; where circles touch, the two outlines
    // side by side make twice that, and all the circles are one size, evenly spaced, so
    // that the gaps between them are all alike.
    void circles_are_round_and_centred_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<bool>("Touching");
        QTest::addRow("shape board") << int(Shapes) << true;
        QTest::addRow("grid board") << int(Grid) << false;
    }
    void circles_are_round_and_centred() {
        QFETCH(int, Board);
        QFETCH(bool, Touching);
        const QImage Shot = Painted();
        const double Scale = Shot.devicePixelRatio();
        // The first circle's outline towards the board's edge, where it touches none.
        const QRect First = FillOf(Shot, map::CellBox(Board, 0, 0));
        const int Outline = RunFrom(Shot, QPoint(First.left() - 1, First.center().y()), QPoint(-1, 0));
        QVERIFY(Outline >= 1);
        const int Pitch = FillOf(Shot, map::CellBox(Board, 1, 0)).left() - First.left();
        for (int Col = 0; Col < 8; ++Col)
            for (int Row = 0; Row < 8; ++Row) {
                const QString Where = QString("the circle at %1%2").arg(Col).arg(Row);
                const map::TBox Cell = map::CellBox(Board, Col, Row);
                const QRect Fill = FillOf(Shot, Cell);
                QVERIFY2(Fill.width() == Fill.height(),
                         qPrintable(Where + QString(" is %1 x %2").arg(Fill.width()).arg(Fill.height())));
                if (Touching)
                    QVERIFY2(Fill == First.translated(Col * Pitch, Row * Pitch),
                             qPrintable(Where + " is not the first one moved by whole steps of one size"));
                const QPoint Middle = Fill.center();
                const struct {
                    const char* Name;
                    QPoint From, Step;
                    bool Neighbour;
                } Sides[] = {{"left", QPoint(Fill.left() - 1, Middle.y()), QPoint(-1, 0), Col > 0},
                             {"right", QPoint(Fill.right() + 1, Middle.y()), QPoint(1, 0), Col < 7},
                             {"top", QPoint(Middle.x(), Fill.top() - 1), QPoint(0, -1), Row > 0},
                             {"bottom", QPoint(Middle.x(), Fill.bottom() + 1), QPoint(0, 1), Row < 7}};
                QPoint Square[4];  // where the circle's square ends on each side: the first pixel past it
                for (int S = 0; S < 4; ++S) {
                    const auto& Side = Sides[S];
                    const int Run = Shot.pixel(Side.From) == Black ? RunFrom(Shot, Side.From, Side.Step) : 0;
                    QVERIFY2(Run == (Touching && Side.Neighbour ? 2 : 1) * Outline,
                             qPrintable(Where + QString(": its outline at the %1 is %2 wide").arg(Side.Name).arg(Run)));
                    // Where squares lie apart, the square is the green around the circle.
                    const QPoint Past = Side.From + Run * Side.Step;
                    Square[S] = Past + RunFrom(Shot, Past, Side.Step) * Side.Step;
                }
                const QPointF SquareCentre = Touching ? CentreOf(Cell) * Scale
                                                      : QPointF((Square[0].x() + 1 + Square[1].x()) / 2.0,
                                                                (Square[2].y() + 1 + Square[3].y()) / 2.0);
                const QPointF Off = QRectF(Fill).center() - SquareCentre;
                QVERIFY2(
                    std::abs(Off.x()) <= 1 && std::abs(Off.y()) <= 1,
                    qPrintable(Where +
                               QString(" is %1, %2 device pixels off its square's centre").arg(Off.x()).arg(Off.y())));
            }
    }
};

LUDRIX_TEST_MAIN(ScaledLookTest)
#include "ScaledLookTest.moc"
