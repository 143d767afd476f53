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

QPoint PanelCell(int Col, int Row) { return QPoint(50 + 20 * Col + 10, 100 + 20 * Row + 10); }

QPoint PanelCell(const QString& Move) { return PanelCell(Move[0].digitValue(), Move[1].digitValue()); }

QStringList PanelBoardPicture(const QImage& Shot) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) {
            const QColor C = Shot.pixelColor(PanelCell(Col, Row));
            Line += C == QColor(255, 0, 0) ? 'R' : C == QColor(0, 0, 255) ? 'B' : C == QColor(192, 192, 192) ? '.' : '?';
        }
        Rows << Line;
    }
    return Rows;
}

QStringList PanelBoardTags() {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) Line += QString(".RB?").at(std::clamp(Form1->Board1Cells[Col][Row]->Tag(), 0, 3));
        Rows << Line;
    }
    return Rows;
}

void SetPanelPosition(const QStringList& Rows, int Player) {
    Form1->Board1Score = {{{0, 0}}};
    for (int Row = 0; Row < 8; ++Row)
        for (int Col = 0; Col < 8; ++Col) {
            const int Code = QString(".RB").indexOf(Rows[Row][Col]);
            TPanel* Panel = Form1->Board1Cells[Col][Row];
            Panel->SetTag(Code);
            Panel->SetColor(Code == 1 ? clRed : Code == 2 ? clBlue : clSilver);
            if (Code > 0) Form1->Board1Score[Code] += 1;
        }
    Form1->Board1Player = Player;
}

QColor BtnFace() { return QApplication::palette().color(QPalette::Button); }

}  // namespace ludrix::test
