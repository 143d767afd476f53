#pragma once
// What every window test needs: the program's own form, shown as the program shows it, and
// input sent to its window at window coordinates, the way the window system sends it.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "forms/U_Ludrix.h"
#include "shared/WindowMap.h"
#include "toolkit/library/Access.h"
#include "toolkit/library/Application.h"

namespace ludrix::test {

// A fresh Form1, built and activated as at program start; destroyed with the fixture.
class TWindowFixture {
public:
    TWindowFixture();
    ~TWindowFixture();
    TWindowFixture(const TWindowFixture&) = delete;
    TWindowFixture& operator=(const TWindowFixture&) = delete;

    QWindow* Window() const;

    void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Keys = {});
    void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Keys = {});
    void Click(QPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Keys = {});
    void DoubleClick(QPoint At, Qt::MouseButton Button = Qt::LeftButton);
    void Move(QPoint At);
    void Key(Qt::Key Key, Qt::KeyboardModifiers Keys = {});
    // Angle in eighths of a degree: 120 is one notch up, -120 one notch down.
    void Wheel(QPoint At, int Angle);

    // What the window shows now.
    QImage Grab() const;
    QColor Pixel(QPoint At) const;
};

// The base of a window test class: each test function gets a fresh Form1 in W, gone after it.
// A class that needs more around each test declares its own init() or cleanup() and calls these.
class TWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TWindowFixture> W;

protected slots:
    void init();
    void cleanup();
};

// In the order of the window's map.
enum TBoard { Panels = map::PanelBoard, Shapes = map::ShapeBoard, Grid = map::GridBoard };

// Places of the window's map, in window coordinates.
inline QPoint At(map::TPlace P) { return QPoint(P.X, P.Y); }
inline QRect QRectOf(map::TBox B) { return QRect(B.Left, B.Top, B.Width, B.Height); }
inline QPoint ResetAt(TBoard Board) { return At(map::ResetButtons[Board].Centre()); }
inline QPoint MemoAt() { return At(map::Memo.Centre()); }
inline QPoint CreditAt() { return At(map::CreditLine.Centre()); }

// What a window shows on the screen now.
QImage Screenshot(QWidget* Window);
// A turn of the mouse wheel at a point of a window, as TWindowFixture::Wheel.
void Wheel(QWindow* Window, QPoint At, int Angle);

// Centre of a cell, in window coordinates.
QPoint CellAt(TBoard Board, int Col, int Row);
// A move as two digits, column then row: "24" is column 2, row 4.
QPoint CellAt(TBoard Board, const QString& Move);
inline QPoint PanelCell(int Col, int Row) { return CellAt(Panels, Col, Row); }
inline QPoint PanelCell(const QString& Move) { return CellAt(Panels, Move); }
inline QPoint ShapeCell(int Col, int Row) { return CellAt(Shapes, Col, Row); }
inline QPoint ShapeCell(const QString& Move) { return CellAt(Shapes, Move); }
inline QPoint GridCell(int Col, int Row) { return CellAt(Grid, Col, Row); }
inline QPoint GridCell(const QString& Move) { return CellAt(Grid, Move); }

// A board as the window shows it: one string a row, R red, B blue, . empty, ? other.
QStringList Picture(TBoard Board, const QImage& Shot);
// The same board as its controls' Tags hold it.
QStringList Tags(TBoard Board);
// The board's player to move and score pair, its two lines (status, message) and their
// texts, and its Reset button.
int& PlayerOf(TBoard Board);
TScorePair& ScoreOf(TBoard Board);
TLabel* StatusLabel(TBoard Board);
TLabel* MessageLabel(TBoard Board);
TButton* ResetButton(TBoard Board);
QString StatusOf(TBoard Board);
QString MessageOf(TBoard Board);

// Puts a position on a board (rows as in Picture), through its controls, with the score
// pair it implies and Player to move.
void SetPosition(TBoard Board, const QStringList& Rows, int Player);

// All of every board, as shown and as held (picture, Tags, lines, player to move), to tell
// that one board left the others be.
QStringList AllBoards(const QImage& Shot);

// Positions and games that every board is tried with, rows as in Picture.
namespace positions {
extern const QStringList Start;
// Red's 20 leaves Blue without a move; Red's 37 then leaves nobody a move, at 7 to 0.
extern const QStringList PassThenStuck;
// One empty cell, 77: Red's move there turns 67 and fills the board at 32 to 32.
extern const QStringList DrawInOne;
// A whole game, one move a cell as "CR"; after move 58 Blue has to pass. It ends 24 to 40.
extern const QStringList Game;
extern const QStringList GameEnd;
}  // namespace positions

// The window's colours as the palette gives them.
QColor BtnFace();

}  // namespace ludrix::test

// A test program: the application object first, as in the program, then the test class.
#define LUDRIX_TEST_MAIN(TestClass)                          \
    int main(int argc, char* argv[]) {                       \
        ludrix::TApplication App(argv[0]);                   \
        TestClass Test;                                      \
        return QTest::qExec(&Test, argc, argv);              \
    }
