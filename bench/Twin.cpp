// The program's window as it first shows, written the plainest way Qt Widgets has: the same
// texts, faces, colours, places and sizes, the three boards drawn the same way (64 panels
// that are widgets, one frame that paints 64 circles, one widget that paints the grid), the
// window icon in the sizes the program gives and the hand over the credit line. It plays no
// game: it is what any program that shows this window on Qt pays to start.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <qdrawutil.h>

namespace {

const QColor Silver(192, 192, 192), Green(0, 128, 0);

// Where the pieces stand at the start, by column and row: 1 Red, 2 Blue.
int Start(int C, int R) {
    if ((C == 3 || C == 4) && (R == 3 || R == 4)) return C == R ? 1 : 2;
    return 0;
}

QColor Piece(int Player, const QColor& Empty) { return Player == 1 ? Qt::red : Player == 2 ? Qt::blue : Empty; }

// A cell of the left board: a raised panel.
class Panel : public QWidget {
public:
    Panel(QWidget* Parent, QRect Bounds, QColor Color) : QWidget(Parent), FColor(Color) { setGeometry(Bounds); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        const QBrush Fill(FColor);
        qDrawShadePanel(&P, rect(), palette(), false, 1, &Fill);
    }

private:
    QColor FColor;
};

// The middle board: a green square with 64 circles.
class Circles : public QWidget {
public:
    Circles(QWidget* Parent, QRect Bounds) : QWidget(Parent) { setGeometry(Bounds); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        P.fillRect(rect(), Green);
        P.setPen(Qt::black);
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R) {
                P.setBrush(Piece(Start(C, R), Silver));
                P.drawEllipse(20 * C, 20 * R, 19, 19);
            }
    }
};

// The right board: a sunken grid of green cells with silver lines, a circle in each.
class Grid : public QWidget {
public:
    Grid(QWidget* Parent, QRect Bounds) : QWidget(Parent) { setGeometry(Bounds); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        qDrawWinPanel(&P, rect(), palette(), true);
        P.setClipRect(rect().adjusted(2, 2, -2, -2));
        P.translate(2, 2);
        for (int I = 0; I < 8; ++I) {
            P.fillRect(20 + 21 * I, 0, 1, 168, Silver);
            P.fillRect(0, 20 + 21 * I, 168, 1, Silver);
        }
        P.setPen(Qt::black);
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R) {
                P.fillRect(21 * C, 21 * R, 20, 20, Green);
                P.setBrush(Piece(Start(C, R), palette().color(QPalette::Button)));
                P.drawEllipse(21 * C + 1, 21 * R + 1, 17, 17);
            }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QFont Face("Liberation Sans");
    Face.setPixelSize(11);
    QApplication::setFont(Face);
    QGuiApplication::setDesktopFileName("org.ludrix.Reversi");
    QIcon Icon;
    for (int Size : {16, 32, 48, 64, 128, 256})
        Icon.addFile(QString(":/icons/org.ludrix.Reversi-%1.png").arg(Size), QSize(Size, Size));
    QApplication::setWindowIcon(Icon);

    QWidget Window;
    Window.setWindowTitle("3 Ludrix styles - Reversi");
    Window.move(192, 120);
    Window.resize(688, 505);
    auto* Scroller = new QScrollArea(&Window);
    Scroller->setGeometry(0, 0, 688, 505);
    Scroller->setFrameShape(QFrame::NoFrame);
    Scroller->setWidgetResizable(true);
    auto* Client = new QWidget;
    Client->setMinimumSize(688, 505);
    Scroller->setWidget(Client);

    for (int C = 0; C < 8; ++C)
        for (int R = 0; R < 8; ++R) new Panel(Client, QRect(50 + 20 * C, 100 + 20 * R, 20, 20), Piece(Start(C, R), Silver));
    new Circles(Client, QRect(229, 99, 162, 162));
    new Grid(Client, QRect(410, 100, 171, 171));

    QPushButton* First = nullptr;
    const int ButtonLeft[] = {80, 280, 488};
    for (int I = 0; I < 3; ++I) {
        (new QLabel("Red's turn, Score: Red. 2, Blue. 2", Client))->setGeometry(50 + 180 * I, 32, 180, 13);
        (new QLabel(Client))->setGeometry(50 + 180 * I, 56, 180, 13);
        auto* Reset = new QPushButton(QString("Reset %1").arg(I + 1), Client);
        Reset->setGeometry(ButtonLeft[I], 328, 75, 25);
        if (!First) First = Reset;
    }

    auto* Memo = new QPlainTextEdit(Client);
    Memo->setGeometry(72, 368, 513, 89);
    Memo->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette Cream = Memo->palette();
    Cream.setColor(QPalette::Base, QColor(255, 255, 221));
    Cream.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(Cream);
    Memo->setPlainText(
        "This program began as an exercise in techniques for creating and managing game boards.\n\n"
        "Along the way it turned into a simple version of \"Reversi\" , a two player game where players click on "
        "an \nempty cell to convert all contiguous oppenent's pieces between the clicked cell and another \npiece "
        "of the player's color in any direction.   All three boards are playable.   Red always plays first.");

    auto* Credit = new QLabel("Made by the Ludrix Reversi developers - how to play", Client);
    Credit->setGeometry(0, 485, 688, 20);
    Credit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont Bold = Face;
    Bold.setPixelSize(13);
    Bold.setBold(true);
    Bold.setUnderline(true);
    Credit->setFont(Bold);
    QPalette Blue = Credit->palette();
    Blue.setColor(QPalette::WindowText, Qt::blue);
    Credit->setPalette(Blue);
    Credit->setCursor(Qt::PointingHandCursor);

    First->setFocus();
    Window.show();
    return App.exec();
}
