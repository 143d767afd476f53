// The window in the pseudo language that the build makes from the template (every text in
// brackets, a third longer, accented): each text the window shows and each name a screen
// reader hears comes out in it. A text that does not go through the catalogue shows as
// plain English here, and fails by its own words.

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

// Every line of the text in brackets, as the pseudo catalogue writes each line.
bool IsPseudo(const String& Text) {
    for (const QString& Line : QString::fromStdString(Text).split('\n'))
        if (!Line.startsWith('[') || !Line.endsWith(']')) return false;
    return true;
}
#define VERIFY_PSEUDO(Text) QVERIFY2(IsPseudo(Text), (String("not from the catalogue: ") + (Text)).c_str())

}  // namespace

class PseudoLanguageTest : public TWindowTest {
    Q_OBJECT

private slots:
    void the_designed_texts() {
        QCOMPARE(QString::fromStdString(PhraseLanguage()), "qps");
        VERIFY_PSEUDO(access::Window(Form1)->windowTitle().toStdString());
        for (const TButton* B : {Form1->ResetBtn1, Form1->ResetBtn2, Form1->ResetBtn3}) VERIFY_PSEUDO(B->Caption());
        VERIFY_PSEUDO(Form1->StaticText1->Caption());
        // The memo's empty line is no text.
        for (const String& Line : Form1->Memo1->Lines())
            if (!Line.empty()) VERIFY_PSEUDO(Line);
    }

    // Each board's two lines in every state a game goes through.
    void the_boards_lines_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<QStringList>("Rows");
        QTest::addColumn<int>("Player");
        QTest::addColumn<QStringList>("Moves");
        for (TBoard B : {Panels, Shapes, Grid}) {
            const char* Name = map::BoardNames[B];
            QStringList Swapped = positions::PassThenStuck;
            for (QString& Row : Swapped) Row.replace('R', 'x').replace('B', 'R').replace('x', 'B');
            QTest::addRow("%s: start, Blue passes, Red wins", Name) << int(B) << positions::PassThenStuck << 1
                                                                   << QStringList{"20", "37"};
            QTest::addRow("%s: Red passes, Blue wins", Name) << int(B) << Swapped << 2 << QStringList{"20", "37"};
            QTest::addRow("%s: a draw", Name) << int(B) << positions::DrawInOne << 1 << QStringList{"77"};
        }
    }
    void the_boards_lines() {
        QFETCH(int, Board);
        QFETCH(QStringList, Rows);
        QFETCH(int, Player);
        QFETCH(QStringList, Moves);
        const TBoard B = TBoard(Board);
        VERIFY_PSEUDO(StatusOf(B).toStdString());
        SetPosition(B, Rows, Player);
        for (const QString& Move : Moves) {
            W->Click(CellAt(B, Move));
            VERIFY_PSEUDO(StatusOf(B).toStdString());
            VERIFY_PSEUDO(MessageOf(B).toStdString());
        }
    }

    // A count picks its form, and a context its sentence, through the catalogue: the pseudo
    // catalogue writes the English form for one and the one for many.
    void a_count_and_a_context_reach_the_catalogue() {
        constexpr TPlural Depth = Plural("the screen has %1 bit a pixel; the window needs 16 or more",
                                         "the screen has %1 bits a pixel; the window needs 16 or more");
        for (unsigned long Bits : {1UL, 8UL}) {
            const String Said = Phrase(Depth, Bits, {IntToStr(int(Bits))});
            VERIFY_PSEUDO(Said);
            QVERIFY2(Said.find(Bits == 1 ? " bít á" : " bíts á") != String::npos, Said.c_str());
            QVERIFY2(Said.find(" " + IntToStr(int(Bits)) + " ") != String::npos, Said.c_str());
        }
        VERIFY_PSEUDO(Phrase(SentenceIn("the page's credits", "Translated by:")));
        // The same English without its context is not in the catalogue.
        QCOMPARE(QString::fromStdString(Phrase(Sentence("Translated by:"))), "Translated by:");
    }

    void what_a_screen_reader_hears() {
        VERIFY_PSEUDO(Form1->Board1Cells[0][0]->AccessibleGroup());
        VERIFY_PSEUDO(Form1->Board2Cells[0][0]->AccessibleGroup());
        VERIFY_PSEUDO(Form1->Board3Grid->OnAccessibleName(Form1->Board3Grid));
        // A cell of each kind on each board: Red at 3,3, Blue at 4,3, empty at 0,0.
        for (TPoint P : {Point(3, 3), Point(4, 3), Point(0, 0)}) {
            TPanel* Panel = Form1->Board1Cells[P.X][P.Y];
            TShape* Shape = Form1->Board2Cells[P.X][P.Y];
            VERIFY_PSEUDO(Panel->OnAccessibleName(Panel));
            VERIFY_PSEUDO(Shape->OnAccessibleName(Shape));
            VERIFY_PSEUDO(Form1->Board3Grid->OnAccessibleCellName(Form1->Board3Grid, P.X, P.Y));
        }
    }
};

LUDRIX_TEST_MAIN(PseudoLanguageTest)
#include "PseudoLanguageTest.moc"
