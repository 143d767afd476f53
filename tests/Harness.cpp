#include "Harness.h"

#include <QApplication>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

namespace ludrix::test {

// Input and screenshots need a window that is really on screen, so a window that is not exposed in
// time aborts the whole test program.
TWindowFixture::TWindowFixture() {
    Application->CreateForm(Form1);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Window())) qFatal("the window did not come up");
}

TWindowFixture::~TWindowFixture() {
    delete Form1;
    // The next fixture builds its own form, and until then the global must not point at the
    // deleted one.
    Form1 = nullptr;
}

void TWindowTest::init() { W = std::make_unique<TWindowFixture>(); }

void TWindowTest::cleanup() { W.reset(); }

// Qt has a window handle only once the native window exists, hence the Show in the constructor
// comes first.
QWindow* TWindowFixture::Window() const { return access::Window(Form1)->windowHandle(); }

void TWindowFixture::Press(QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Keys) {
    QTest::mousePress(Window(), Button, Keys, At);
}

void TWindowFixture::Release(QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Keys) {
    QTest::mouseRelease(Window(), Button, Keys, At);
}

void TWindowFixture::Click(QPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Keys) {
    QTest::mouseClick(Window(), Button, Keys, At);
}

void TWindowFixture::DoubleClick(QPoint At, Qt::MouseButton Button) {
    QTest::mouseDClick(Window(), Button, {}, At);
}

void TWindowFixture::Move(QPoint At) { QTest::mouseMove(Window(), At); }

void TWindowFixture::Key(Qt::Key Key, Qt::KeyboardModifiers Keys) { QTest::keyClick(Window(), Key, Keys); }

void TWindowFixture::Wheel(QPoint At, int Angle) { test::Wheel(Window(), At, Angle); }

void Wheel(QWindow* Window, QPoint At, int Angle) {
    QWheelEvent E(At, Window->mapToGlobal(At), QPoint(), QPoint(0, Angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window, &E);
}

QImage TWindowFixture::Grab() const { return Screenshot(access::Window(Form1)); }

QImage Screenshot(QWidget* Window) {
    // What the window has painted so far, once the repaints it has asked for are done: a
    // change that forgets to ask for one shows here as the old picture.
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
    // RGB32 drops alpha, so pixels can be compared exactly with opaque qRgb values.
    return Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor TWindowFixture::Pixel(QPoint At) const { return Grab().pixelColor(At); }

QPoint CellAt(TBoard Board, int Col, int Row) { return At(map::CellCentre(Board, Col, Row)); }

QPoint CellAt(TBoard Board, const QString& Move) { return CellAt(Board, Move[0].digitValue(), Move[1].digitValue()); }

// Only the centre pixel of each cell is sampled, and it must match exactly: a slightly different
// red gives '?'.
QStringList Picture(TBoard Board, const QImage& Shot) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) {
            const QRgb C = Shot.pixel(CellAt(Board, Col, Row));
            // The grid shows an empty cell in the window's own colour.
            const QRgb Empty = Board == Grid ? BtnFace().rgb() : qRgb(192, 192, 192);
            Line += C == qRgb(255, 0, 0) ? 'R' : C == qRgb(0, 0, 255) ? 'B' : C == Empty ? '.' : '?';
        }
        Rows << Line;
    }
    return Rows;
}

namespace {

// Any board but Panels gets the shape cells, so callers must deal with Grid before calling.
TControl* Control(TBoard Board, int Col, int Row) {
    if (Board == Panels) return Form1->Board1Cells[Col][Row];
    return Form1->Board2Cells[Col][Row];
}

// The code a cell holds: its control's Tag, or the grid's text; 3 for anything else.
int Code(TBoard Board, int Col, int Row) {
    // The clamp keeps the code a valid index into the four letters in Tags: a Tag of 7 becomes 3,
    // shown as '?'.
    if (Board != Grid) return std::clamp(Control(Board, Col, Row)->Tag(), 0, 3);
    const int Found = QStringList{"0", "1", "2"}.indexOf(QString::fromStdString(Form1->Board3Grid->Cells(Col, Row)));
    return Found < 0 ? 3 : Found;
}

}  // namespace

QStringList Tags(TBoard Board) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) Line += QString(".RB?").at(Code(Board, Col, Row));
        Rows << Line;
    }
    return Rows;
}

int& PlayerOf(TBoard Board) {
    return Board == Panels ? Form1->Board1Player : Board == Shapes ? Form1->Board2Player : Form1->Board3Player;
}
TScorePair& ScoreOf(TBoard Board) {
    return Board == Panels ? Form1->Board1Score : Board == Shapes ? Form1->Board2Score : Form1->Board3Score;
}
TLabel* StatusLabel(TBoard Board) {
    return Board == Panels ? Form1->Label1 : Board == Shapes ? Form1->Label2 : Form1->Label3;
}
TLabel* MessageLabel(TBoard Board) {
    return Board == Panels ? Form1->Label1B : Board == Shapes ? Form1->Label2b : Form1->Label3B;
}
TButton* ResetButton(TBoard Board) {
    return Board == Panels ? Form1->ResetBtn1 : Board == Shapes ? Form1->ResetBtn2 : Form1->ResetBtn3;
}
QString StatusOf(TBoard Board) { return QString::fromStdString(StatusLabel(Board)->Caption()); }
QString MessageOf(TBoard Board) { return QString::fromStdString(MessageLabel(Board)->Caption()); }

// Needs eight rows of eight letters from ".RB". The captions are not written here, so they keep
// their earlier text until a move changes them.
void SetPosition(TBoard Board, const QStringList& Rows, int Player) {
    TScorePair& Score = ScoreOf(Board);
    Score = {{{0, 0}}};
    for (int Row = 0; Row < 8; ++Row)
        for (int Col = 0; Col < 8; ++Col) {
            const int Code = QString(".RB").indexOf(Rows[Row][Col]);
            // Red counts in Score[1] and Blue in Score[2]; PassThenStuck gives 2 and 3.
            if (Code > 0) Score[Code] += 1;
            if (Board == Grid) {
                Form1->Board3Grid->SetCells(Col, Row, IntToStr(Code));
                // The grid keeps its cells as text and has no control per cell to colour.
                continue;
            }
            const TColor Color = Code == 1 ? clRed : Code == 2 ? clBlue : clSilver;
            TControl* C = Control(Board, Col, Row);
            C->SetTag(Code);
            if (auto* Panel = dynamic_cast<TPanel*>(C)) Panel->SetColor(Color);
            if (auto* Shape = dynamic_cast<TShape*>(C)) Shape->SetBrush({Color});
        }
    PlayerOf(Board) = Player;
}

// Shot must be taken in the same state as the call, since the rest is read from the form now. Each
// board adds 19 strings: 8 of picture, 8 of tags, then status, message and player.
QStringList AllBoards(const QImage& Shot) {
    QStringList All;
    for (TBoard Board : {Panels, Shapes, Grid})
        All << Picture(Board, Shot) << Tags(Board) << StatusOf(Board) << MessageOf(Board)
            << QString::number(PlayerOf(Board));
    return All;
}

namespace positions {

const QStringList Start = {
    "........", "........", "........", "...RB...", "...BR...", "........", "........", "........",
};
// The score runs from 2:3 to 4:2 after 20 turns 10, then to 7:0 after 37 turns 17 and 27.
const QStringList PassThenStuck = {
    "RB......", "........", "........", "........", "........", "........", "........", "RBB.....",
};
const QStringList DrawInOne = {
    "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBRR", "BBBBBRB.",
};
// The 60 moves fill the 60 cells Start leaves empty. Passes are not marked: the last two, 50 and
// 76, are both Red's.
const QStringList Game =
    QString("24 25 42 14 04 03 26 54 65 36 45 05 23 64 63 27 55 22 12 52 15 41 35 06 32 72 46 57 37 47 "
            "51 02 01 74 16 75 31 40 17 00 67 21 30 60 56 20 61 71 11 07 53 10 73 66 62 13 70 77 50 76")
        .split(' ');
const QStringList GameEnd = {
    "BBBBBRRR", "BBBBRRRR", "BBBRRRRR", "BBBBRRRR", "BBBBBRRR", "BBBRRBRR", "BBBBBBBR", "BBBBBBBB",
};

}  // namespace positions

QColor BtnFace() { return QApplication::palette().color(QPalette::Button); }

}  // namespace ludrix::test
