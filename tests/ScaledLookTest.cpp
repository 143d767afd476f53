// The window at the scale the desktop sets: as many device pixels as the scale makes of
// its size, and a move repaints just what a whole paint shows. Measured on the window's
// pixels at its own device resolution.
//   run with QT_SCALE_FACTOR set (1 if not), on a screen that holds the whole window

#include <QBackingStore>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

// The window's pixels as a fresh paint of all of it makes them.
QImage Painted() { return access::Window(Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The window's pixels as they are now, after the repaints it asked for.
QImage Shown() {
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
    const auto* Pixels = dynamic_cast<const QImage*>(access::Window(Form1)->backingStore()->paintDevice());
    return Pixels ? Pixels->convertToFormat(QImage::Format_RGB32) : QImage();
}

}  // namespace

class ScaledLookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> W;

private slots:
    void init() { W = std::make_unique<TWindowFixture>(); }
    void cleanup() { W.reset(); }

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
};

LUDRIX_TEST_MAIN(ScaledLookTest)
#include "ScaledLookTest.moc"
