// The shared vocabulary of the boards and the library's checked arrays and conversions.

#include "Harness.h"

using namespace ludrix;

// Pins down rules that board code leans on: which squares count as inside, how the status caption
// is put together, and which indexes and texts are refused with an exception. The table-driven
// tests take their rows from the slot of the same name ending in _data, which Qt Test runs first.
// The caption tests go through Form1 and read the label back, while the others call the functions
// and arrays directly.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void in_board_data() {
        QTest::addColumn<int>("X");
        QTest::addColumn<int>("Y");
        QTest::addColumn<bool>("Inside");
        // The two corners fix 0 and 7 as inside; each later row takes one coordinate a single step
        // out and keeps the other at 3, so a failure points to one bound.
        QTest::addRow("corner 0, 0") << 0 << 0 << true;
        QTest::addRow("corner 7, 7") << 7 << 7 << true;
        QTest::addRow("x -1") << -1 << 3 << false;
        QTest::addRow("x 8") << 8 << 3 << false;
        QTest::addRow("y -1") << 3 << -1 << false;
        QTest::addRow("y 8") << 3 << 8 << false;
    }
    void in_board() {
        QFETCH(int, X);
        QFETCH(int, Y);
        QFETCH(bool, Inside);
        QCOMPARE(InBoard(X, Y), Inside);
    }

    void status_line_data() {
        QTest::addColumn<int>("Player");
        QTest::addColumn<int>("Red");
        QTest::addColumn<int>("Blue");
        QTest::addColumn<QString>("Caption");
        QTest::addRow("Red to move") << 1 << 2 << 2 << "Red's turn, Score: Red. 2, Blue. 2";
        QTest::addRow("Blue to move") << 2 << 33 << 30 << "Blue's turn, Score: Red. 33, Blue. 30";
        // Player 0 drops the turn part but keeps the space before "Score". PlayerNames[0] raises
        // ERangeError, so this caption cannot come from a plain name lookup.
        QTest::addRow("game over names nobody") << 0 << 40 << 24 << " Score: Red. 40, Blue. 24";
    }
    void status_line() {
        QFETCH(int, Player);
        QFETCH(int, Red);
        QFETCH(int, Blue);
        QFETCH(QString, Caption);
        test::TWindowFixture W;
        Form1->ShowStatus(Form1->Label2, Player, TScorePair{{{Red, Blue}}});
        QCOMPARE(QString::fromStdString(Form1->Label2->Caption()), Caption);
    }

    void status_line_reads_first_and_last_of_any_length() {
        test::TWindowFixture W;
        // The middle 99 must not show: the caption takes 5 as Red's score and 7 as Blue's.
        const int Scores[] = {5, 99, 7};
        Form1->ShowStatus(Form1->Label2, 1, TOpenArray<int>(Scores, 3));
        QCOMPARE(QString::fromStdString(Form1->Label2->Caption()), "Red's turn, Score: Red. 5, Blue. 7");
    }

    void checked_arrays_raise_range_errors() {
        QCOMPARE(PlayerNames[1], "Red");
        QCOMPARE(PlayerNames[2], "Blue");
        QVERIFY_THROWS_EXCEPTION(ERangeError, PlayerNames[0]);
        QVERIFY_THROWS_EXCEPTION(ERangeError, PlayerNames[3]);
        QCOMPARE(Dirs[8], Point(-1, -1));
        QVERIFY_THROWS_EXCEPTION(ERangeError, Dirs[9]);
        TArray<TArray<int, 0, 7>, 0, 7> Cells{};
        // Row 3 exists, so the inner array has to refuse 8; in the next check the outer one
        // refuses -1.
        QVERIFY_THROWS_EXCEPTION(ERangeError, Cells[3][8]);
        QVERIFY_THROWS_EXCEPTION(ERangeError, Cells[-1][0]);
        const int One[] = {1};
        // Open arrays count from 0, so with a length of 1 index 1 is already past the end.
        QVERIFY_THROWS_EXCEPTION(ERangeError, TOpenArray<int>(One, 1)[1]);
    }

    void text_to_integer_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<bool>("Valid");
        QTest::addColumn<int>("Value");
        QTest::addRow("digit") << "2" << true << 2;
        QTest::addRow("signed") << "-17" << true << -17;
        QTest::addRow("plus") << "+5" << true << 5;
        QTest::addRow("empty") << "" << false << 0;
        QTest::addRow("letters") << "1a" << false << 0;
        QTest::addRow("blank") << " 1" << false << 0;
        QTest::addRow("two signs") << "+-1" << false << 0;
        // Beyond a 32-bit int, so it must raise an error, not wrap round to some other number.
        QTest::addRow("too large") << "99999999999" << false << 0;
    }
    void text_to_integer() {
        QFETCH(QString, Text);
        QFETCH(bool, Valid);
        QFETCH(int, Value);
        if (Valid) {
            QCOMPARE(StrToInt(Text.toStdString()), Value);
            // The way back writes no plus sign: "+5" reads as 5 and returns as "5", while "-17"
            // returns unchanged.
            QCOMPARE(IntToStr(Value), Text.startsWith('+') ? Text.mid(1).toStdString() : Text.toStdString());
        } else {
            QVERIFY_THROWS_EXCEPTION(EConvertError, StrToInt(Text.toStdString()));
        }
    }
};

LUDRIX_TEST_MAIN(RulesTest)
#include "RulesTest.moc"
