// The window on other desktops: at twice the scale, and under a dark palette.
//   run with QT_SCALE_FACTOR=2 for the scale cases; the palette cases need no setting

#include <QScopeGuard>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255), Green = qRgb(0, 128, 0), Black = qRgb(0, 0, 0),
           Silver = qRgb(192, 192, 192);

QPalette Dark() {
    QPalette P;
    P.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    P.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    P.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    P.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    P.setColor(QPalette::Light, QColor(0x60, 0x60, 0x60));
    P.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    P.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    P.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    P.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    P.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    return P;
}

}  // namespace

class DesktopLookTest : public QObject {
    Q_OBJECT

private slots:
    void at_scale_2_the_layout_doubles_and_stays_crisp() {
        if (qEnvironmentVariable("QT_SCALE_FACTOR") != "2") QSKIP("needs QT_SCALE_FACTOR=2");
        TWindowFixture W;
        W.Click(PanelCell(2, 4));  // input still in the window's own coordinates
        // Rendered at the window's device pixel ratio: the offscreen screen's own grab is scaled.
        const QImage Shot = access::Window(Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(Shot.size(), QSize(2 * 688, 2 * 505));
        auto At = [&](QPoint P) { return Shot.pixel(2 * P); };
        QCOMPARE(At(PanelCell(2, 4)), Red);
        QCOMPARE(At(PanelCell(4, 3)), Blue);
        QCOMPARE(At(PanelCell(0, 0)), Silver);
        QCOMPARE(At(ShapeCell(3, 3)), Red);
        QCOMPARE(At(GridCell(4, 3)), Blue);
        // The panel's bevel is two device pixels wide, not one blurred.
        const QRgb Light = QApplication::palette().color(QPalette::Light).rgb();
        QCOMPARE(Shot.pixel(100, 200), Light);
        QCOMPARE(Shot.pixel(101, 201), Light);
        QCOMPARE(Shot.pixel(102, 202), Silver);
        // Red's circle at shape cell (3, 3): every device pixel of its square is one of the
        // board's own colours, and it is as wide as it is high.
        const QRect Square(2 * (229 + 60), 2 * (99 + 60), 40, 40);
        int Left = INT_MAX, Right = -1, Top = INT_MAX, Bottom = -1;
        for (int Y = Square.top(); Y <= Square.bottom(); ++Y)
            for (int X = Square.left(); X <= Square.right(); ++X) {
                const QRgb P = Shot.pixel(X, Y);
                QVERIFY2(P == Green || P == Black || P == Red, qPrintable(QString("a blend at %1, %2").arg(X).arg(Y)));
                if (P != Green) {
                    Left = std::min(Left, X), Right = std::max(Right, X);
                    Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
                }
            }
        QCOMPARE(Right - Left, Bottom - Top);
        QVERIFY(Right - Left >= 38);
    }

    void a_dark_palette_darkens_the_window_but_not_the_board_colours() {
        // Put back however the test ends, so that no later test sees it.
        const auto Restore = qScopeGuard([Saved = QApplication::palette()] { QApplication::setPalette(Saved); });
        QApplication::setPalette(Dark());
        {
            TWindowFixture W;
            const QImage Shot = W.Grab();
            const QRgb Face = Dark().color(QPalette::Button).rgb();
            QCOMPARE(Shot.pixel(20, 300), Face);                 // the window's background
            QCOMPARE(Shot.pixel(GridCell(0, 0)), Face);          // the grid's empty cells
            QCOMPARE(Shot.pixel(PanelCell(0, 0)), Silver);       // named colours stay
            QCOMPARE(Shot.pixel(PanelCell(3, 3)), Red);
            QCOMPARE(Shot.pixel(ShapeCell(4, 3)), Blue);
            QCOMPARE(Shot.pixel(GridCell(3, 3) + QPoint(-9, -9)), Green);
            QCOMPARE(Shot.pixel(QPoint(580, 450)), qRgb(255, 255, 221));  // the memo's own colour, inside its edge
            // The status line is written in the palette's text colour.
            bool Light = false;
            for (int X = 50; X < 220 && !Light; ++X)
                for (int Y = 32; Y < 45 && !Light; ++Y) Light = Shot.pixel(X, Y) == Dark().color(QPalette::WindowText).rgb();
            QVERIFY(Light);
        }
    }
};

LUDRIX_TEST_MAIN(DesktopLookTest)
#include "DesktopLookTest.moc"
