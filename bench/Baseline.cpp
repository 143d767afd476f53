// The floor for start-up, memory and idle: the program's window built the plainest way Qt
// Widgets has, with the same widgets: a scroll area over the client area, 64 panels, a
// frame that paints its 64 circles, a grid that paints its cells, six labels and the credit
// line as plain-text labels, three buttons and the memo with the same text.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

namespace {

class Panel : public QWidget {
public:
    Panel(QWidget* Parent, QRect Bounds) : QWidget(Parent) { setGeometry(Bounds); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        P.fillRect(rect(), Qt::lightGray);
        P.setPen(Qt::white);
        P.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Paints cells of Pitch pixels from Origin: circles on Back.
class Board : public QWidget {
public:
    Board(QWidget* Parent, QRect Bounds, QColor Back, int Origin, int Pitch)
        : QWidget(Parent), FBack(Back), FOrigin(Origin), FPitch(Pitch) {
        setGeometry(Bounds);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        P.fillRect(rect(), FBack);
        P.setBrush(Qt::lightGray);
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R) P.drawEllipse(FOrigin + FPitch * C, FOrigin + FPitch * R, 19, 19);
    }

private:
    QColor FBack;
    int FOrigin, FPitch;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle("Baseline");
    Window.resize(688, 505);
    auto* Scroller = new QScrollArea(&Window);
    Scroller->setGeometry(0, 0, 688, 505);
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    auto* Client = new QWidget;
    Client->setMinimumSize(688, 505);
    Scroller->setWidget(Client);

    for (int C = 0; C < 8; ++C)
        for (int R = 0; R < 8; ++R) new Panel(Client, QRect(50 + 20 * C, 100 + 20 * R, 20, 20));
    new Board(Client, QRect(229, 99, 162, 162), Qt::darkGreen, 1, 20);
    new Board(Client, QRect(410, 100, 171, 171), Qt::darkGreen, 3, 21);
    for (int I = 0; I < 3; ++I) {
        (new QLabel("Red's turn, Score: Red. 2, Blue. 2", Client))->move(50 + 180 * I, 32);
        (new QLabel("", Client))->move(50 + 180 * I, 56);
        (new QPushButton(QString("Reset %1").arg(I + 1), Client))->setGeometry(80 + 204 * I, 328, 75, 25);
    }
    auto* Memo = new QPlainTextEdit(Client);
    Memo->setGeometry(72, 368, 513, 89);
    Memo->setPlainText(
        "This program began as an exercise in techniques for creating and managing game boards.\n\n"
        "Along the way it turned into a simple version of \"Reversi\" , a two player game where players click on "
        "an \nempty cell to convert all contiguous oppenent's pieces between the clicked cell and another \npiece "
        "of the player's color in any direction.   All three boards are playable.   Red always plays first.");
    auto* Credit = new QLabel("Made by the Ludrix Reversi developers - how to play", Client);
    Credit->setTextFormat(Qt::PlainText);
    Credit->setGeometry(0, 485, 688, 20);
    Credit->setAlignment(Qt::AlignCenter);
    Window.show();
    return App.exec();
}
