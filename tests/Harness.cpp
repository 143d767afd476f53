#include "Harness.h"

#include <QApplication>
#include <QWidget>

namespace ludrix::test {

TWindowFixture::TWindowFixture() {
    Application->CreateForm(Form1);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Window())) qFatal("the window did not come up");
}

TWindowFixture::~TWindowFixture() {
    delete Form1;
    Form1 = nullptr;
}

QWindow* TWindowFixture::Window() const { return Form1->Window()->windowHandle(); }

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

QImage TWindowFixture::Grab() const {
    return Form1->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor TWindowFixture::Pixel(QPoint At) const { return Grab().pixelColor(At); }

QPoint CellAt(TBoard Board, int Col, int Row) {
    const QPoint Origin = Board == Panels ? QPoint(50, 100) : QPoint(229, 99);
    return Origin + QPoint(20 * Col + 10, 20 * Row + 10);
}

QPoint CellAt(TBoard Board, const QString& Move) { return CellAt(Board, Move[0].digitValue(), Move[1].digitValue()); }

QStringList Picture(TBoard Board, const QImage& Shot) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) {
            const QRgb C = Shot.pixel(CellAt(Board, Col, Row));
            Line += C == qRgb(255, 0, 0) ? 'R' : C == qRgb(0, 0, 255) ? 'B' : C == qRgb(192, 192, 192) ? '.' : '?';
        }
        Rows << Line;
    }
    return Rows;
}

namespace {

TControl* Control(TBoard Board, int Col, int Row) {
    if (Board == Panels) return Form1->Board1Cells[Col][Row];
    return Form1->Board2Cells[Col][Row];
}

}  // namespace

QStringList Tags(TBoard Board) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) Line += QString(".RB?").at(std::clamp(Control(Board, Col, Row)->Tag(), 0, 3));
        Rows << Line;
    }
    return Rows;
}

int& PlayerOf(TBoard Board) { return Board == Panels ? Form1->Board1Player : Form1->Board2Player; }
TScorePair& ScoreOf(TBoard Board) { return Board == Panels ? Form1->Board1Score : Form1->Board2Score; }
QString StatusOf(TBoard Board) {
    return QString::fromStdString((Board == Panels ? Form1->Label1 : Form1->Label2)->Caption());
}
QString MessageOf(TBoard Board) {
    return QString::fromStdString((Board == Panels ? Form1->Label1B : Form1->Label2b)->Caption());
}

void SetPosition(TBoard Board, const QStringList& Rows, int Player) {
    TScorePair& Score = ScoreOf(Board);
    Score = {{{0, 0}}};
    for (int Row = 0; Row < 8; ++Row)
        for (int Col = 0; Col < 8; ++Col) {
            const int Code = QString(".RB").indexOf(Rows[Row][Col]);
            const TColor Color = Code == 1 ? clRed : Code == 2 ? clBlue : clSilver;
            TControl* C = Control(Board, Col, Row);
            C->SetTag(Code);
            if (auto* Panel = dynamic_cast<TPanel*>(C)) Panel->SetColor(Color);
            if (auto* Shape = dynamic_cast<TShape*>(C)) Shape->SetBrush({Color});
            if (Code > 0) Score[Code] += 1;
        }
    PlayerOf(Board) = Player;
}

QStringList AllBoards(const QImage& Shot) {
    QStringList All;
    for (TBoard Board : {Panels, Shapes})
        All << Picture(Board, Shot) << Tags(Board) << StatusOf(Board) << MessageOf(Board)
            << QString::number(PlayerOf(Board));
    return All;
}

QColor BtnFace() { return QApplication::palette().color(QPalette::Button); }

}  // namespace ludrix::test
