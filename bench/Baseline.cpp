// The floor for start-up, memory and idle: a plain Qt Widgets window of the program's client
// size holding as many widgets, built and painted the plain way.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace {

class Painted : public QWidget {
public:
    Painted(QWidget* Parent, QRect Bounds, QColor Fill, bool Round) : QWidget(Parent), FFill(Fill), FRound(Round) {
        setGeometry(Bounds);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        if (FRound) {
            P.setBrush(FFill);
            P.drawEllipse(rect().adjusted(0, 0, -1, -1));
        } else {
            P.fillRect(rect(), FFill);
            P.setPen(Qt::white);
            P.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor FFill;
    bool FRound;
};

class Grid : public QWidget {
public:
    explicit Grid(QWidget* Parent) : QWidget(Parent) { setGeometry(410, 100, 171, 171); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        P.fillRect(rect(), Qt::gray);
        P.setBrush(Qt::lightGray);
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R) P.drawEllipse(2 + 21 * C + 1, 2 + 21 * R + 1, 17, 17);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("Baseline");
    Window.resize(688, 505);
    for (int C = 0; C < 8; ++C)
        for (int R = 0; R < 8; ++R) new Painted(&Window, QRect(50 + 20 * C, 100 + 20 * R, 20, 20), Qt::lightGray, false);
    auto* Frame = new Painted(&Window, QRect(229, 99, 162, 162), Qt::darkGreen, false);
    for (int C = 0; C < 8; ++C)
        for (int R = 0; R < 8; ++R) new Painted(Frame, QRect(20 * C, 20 * R, 20, 20), Qt::lightGray, true);
    new Grid(&Window);
    for (int I = 0; I < 3; ++I) {
        (new QLabel("Red's turn, Score: Red. 2, Blue. 2", &Window))->move(50 + 180 * I, 32);
        (new QLabel("", &Window))->move(50 + 180 * I, 56);
        (new QPushButton(QString("Reset %1").arg(I + 1), &Window))->setGeometry(80 + 204 * I, 328, 75, 25);
    }
    auto* Memo = new QPlainTextEdit(&Window);
    Memo->setGeometry(72, 368, 513, 89);
    Memo->setPlainText("Five lines of text.\n\nA second paragraph of the description.\nAnd more.\nThe end.");
    auto* Credit = new QLabel("<a href=\"https://example.org\">A credit line</a>", &Window);
    Credit->setGeometry(0, 485, 688, 20);
    Credit->setAlignment(Qt::AlignCenter);
    Window.show();
    return App.exec();
}
