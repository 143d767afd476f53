// The window in a right-to-left language: the build's pseudo language qps@rtl (every text in
// brackets, in Hebrew letters, as long as the English), with the application laid out right
// to left as Qt lays it out when its catalogue says the language is (Qt's Arabic and Hebrew
// do). No such language ships, and the program keeps its window left to right: this measures
// what one would meet. What works is checked; what is known to break is marked as expected
// to fail, so that a fix shows as an unexpected pass.

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

QString Q(const String& Text) { return QString::fromStdString(Text); }

}  // namespace

class RightToLeftTest : public TWindowTest {
    Q_OBJECT

private slots:
    void init() {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        TWindowTest::init();
    }
    void cleanup() {
        TWindowTest::cleanup();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Every text comes from the catalogue and reads right to left, in a window Qt has turned
    // right to left.
    void every_text_reads_right_to_left() {
        QCOMPARE(Q(PhraseLanguage()), "qps@rtl");
        QCOMPARE(access::Window(Form1)->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(access::Widget(Form1->Memo1)->layoutDirection(), Qt::RightToLeft);
        QStringList Texts{access::Window(Form1)->windowTitle(), Q(Form1->StaticText1->Caption()),
                          Q(Form1->Board1Cells[0][0]->AccessibleGroup())};
        for (TBoard B : {Panels, Shapes, Grid}) Texts << Q(StatusLabel(B)->Caption()) << Q(ResetButton(B)->Caption());
        for (const String& Line : Form1->Memo1->Lines())
            if (!Line.empty()) Texts << Q(Line);
        for (const QString& Text : Texts) QVERIFY2(Text.isRightToLeft(), qPrintable(Text));
    }

    // Qt mirrors what its layouts place; the window's places are fixed, so nothing moves, and
    // each board is drawn as in a left-to-right window: a move is made on the cell it is made
    // on in every language.
    void the_window_stays_left_to_right() {
        const QImage RightToLeft = W->Grab();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        const QImage LeftToRight = W->Grab();
        for (TBoard B : {Panels, Shapes, Grid})
            QVERIFY2(RightToLeft.copy(QRectOf(map::Boards[B])) == LeftToRight.copy(QRectOf(map::Boards[B])),
                     map::BoardNames[B]);
        // Known to break: a right-to-left reader starts at the right, with the first board and
        // its Reset button there.
        QEXPECT_FAIL("", "the window's places are fixed left to right: Reset 1 is not mirrored", Continue);
        QCOMPARE(Form1->ResetBtn1->Left(), map::ClientWidth - map::ResetButtons[Panels].Left - Form1->ResetBtn1->Width());
    }

    // The Reset captions and the credit line stay in their places, whole.
    void the_captions_and_the_credit_line_fit() {
        const QImage Shot = W->Grab();
        for (TBoard B : {Panels, Shapes, Grid}) {
            const auto* Button = access::Widget(ResetButton(B));
            const QString Caption = Q(ResetButton(B)->Caption());
            QVERIFY2(Button->fontMetrics().horizontalAdvance(Caption) <= ResetButton(B)->Width() - 12, qPrintable(Caption));
        }
        QRect Ink;
        const QRect Credit = QRectOf(map::CreditLine);
        for (int Y = Credit.top(); Y <= Credit.bottom(); ++Y)
            for (int X = Credit.left(); X <= Credit.right(); ++X)
                if (Shot.pixel(X, Y) != BtnFace().rgb()) Ink |= QRect(X, Y, 1, 1);
        QVERIFY(!Ink.isEmpty());
        QVERIFY(Ink.left() >= 4 && Ink.right() <= map::ClientWidth - 5);
    }

    // Known to break. A status line starts where the left-to-right one starts and grows to
    // the right, so its beginning, at its right end, moves with its length instead of
    // standing at the right of its board's room; and Hebrew letters are wider than the Latin
    // ones the rooms were measured in, so the same sentence runs into the next board's line.
    void the_status_lines_start_at_the_right_of_their_room() {
        for (TBoard B : {Panels, Shapes}) {
            const TLabel* Line = StatusLabel(B);
            const int RoomEnd = map::StatusLines[B].Left + map::StatusLines[B].Width;
            QCOMPARE(Line->Left(), map::StatusLines[B].Left);
            QEXPECT_FAIL("", "a line is placed from the left: its start is not at the right of its room", Continue);
            QCOMPARE(Line->Left() + Line->Width(), RoomEnd);
            QEXPECT_FAIL("", "in Hebrew letters the English-length status line is wider than its room", Continue);
            QVERIFY2(Line->Left() + Line->Width() <= RoomEnd, qPrintable(Q(Line->Caption())));
        }
    }

    // The memo's text is set right to left. Known to break: its text, as long as the English
    // but in wider letters, wraps into more lines than the memo shows.
    void the_memo_is_set_right_to_left() {
        auto* Memo = static_cast<QPlainTextEdit*>(access::Widget(Form1->Memo1));
        const QImage Shot = W->Grab();
        QCOMPARE(Memo->document()->firstBlock().textDirection(), Qt::RightToLeft);
        // Known to break: the lines, right to left, should end at the memo's right edge; they
        // end some 50 pixels short of it.
        const QRect Box = QRectOf(map::Memo);
        QRect Ink;
        for (int Y = Box.top() + 4; Y < Box.top() + 18; ++Y)
            for (int X = Box.left() + 3; X < Box.right() - 3; ++X)
                if (qGray(Shot.pixel(X, Y)) < 100) Ink |= QRect(X, Y, 1, 1);
        QVERIFY(!Ink.isEmpty());
        QEXPECT_FAIL("", "the memo's right-to-left lines end some 50 pixels short of its right edge", Continue);
        QVERIFY2(Box.right() - Ink.right() < 15, qPrintable(QString("ink from %1 to %2").arg(Ink.left()).arg(Ink.right())));
        QEXPECT_FAIL("", "the memo's right-to-left text needs more lines than the memo shows", Continue);
        QCOMPARE(Memo->verticalScrollBar()->maximum(), 0);
    }
};

LUDRIX_TEST_MAIN(RightToLeftTest)
#include "RightToLeftTest.moc"
