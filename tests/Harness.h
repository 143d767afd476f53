#pragma once
// What every window test needs: the program's own form, shown as the program shows it, and
// input sent to its window at window coordinates, the way the window system sends it.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "forms/U_Ludrix.h"
#include "toolkit/Application.h"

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

    // What the window shows now.
    QImage Grab() const;
    QColor Pixel(QPoint At) const;
};

// Centre of a cell of the panel board, in window coordinates.
QPoint PanelCell(int Col, int Row);
// A move as two digits, column then row: "24" is column 2, row 4.
QPoint PanelCell(const QString& Move);

// The panel board as the window shows it: one string a row, R red, B blue, . empty, ? other.
QStringList PanelBoardPicture(const QImage& Shot);
// The same board as the panels' Tags hold it.
QStringList PanelBoardTags();

// Puts a position on the panel board (rows as in PanelBoardPicture), through the panels
// themselves, with the score pair it implies and Player to move.
void SetPanelPosition(const QStringList& Rows, int Player);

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
