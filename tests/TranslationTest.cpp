// The window in the language the test runs in (LANGUAGE, or LANG): every text in its place.
// Each line above a board stays within its board's room and clear of the next board's line,
// a Reset caption within its button, the credit line within the window, the memo's text
// within the memo; checked from the window's pixels and the texts' extents, at the start,
// after each pass and at each end of a game. With LUDRIX_PICTURES set to a folder, it paints
// the window in those states there for translators instead (make po-pictures).

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

QString Text(const TLabel* L) { return QString::fromStdString(L->Caption()); }

// The first and last column and row in which the area holds pixels that Ink says are ink;
// -1 for none.
template <typename TInk>
QRect InkIn(const QImage& Shot, const QRect& Area, TInk Ink) {
    QRect Found;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            if (Ink(Shot.pixel(X, Y))) Found |= QRect(X, Y, 1, 1);
    return Found;
}
QRect NotFace(const QImage& Shot, const QRect& Area) {
    return InkIn(Shot, Area, [](QRgb P) { return P != BtnFace().rgb(); });
}

QStringList Swapped(QStringList Rows) {
    for (QString& Row : Rows)
        for (QChar& C : Row) C = C == 'R' ? 'B' : C == 'B' ? 'R' : C;
    return Rows;
}

// The folder for translators' pictures, and the picture's name there: the language's code
// ("en" for none), then the state.
QString PictureFile(const QString& State) {
    const QString Folder = qEnvironmentVariable("LUDRIX_PICTURES");
    const QString Language = QString::fromStdString(PhraseLanguage());
    return Folder + "/" + (Language.isEmpty() ? "en" : Language) + "-" + State + ".png";
}


}  // namespace

class TranslationTest : public TWindowTest {
    Q_OBJECT

private slots:
    // The catalogue the test means is the one in use (none for English and for a language
    // the program does not have): a language without one would pass every check below in
    // English.
    void speaks_the_language_it_runs_in() {
        const QString Expected = qEnvironmentVariable("LUDRIX_EXPECTED_LANGUAGE");
        QCOMPARE(QString::fromStdString(PhraseLanguage()), Expected);
        // Without a catalogue the English stays exactly as it is.
        QCOMPARE(Text(Form1->Label1) == "Red's turn, Score: Red. 2, Blue. 2", Expected.isEmpty());
    }

    void a_boards_lines_stay_in_its_room_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<QStringList>("Rows");
        QTest::addColumn<int>("Player");
        QTest::addColumn<QStringList>("Moves");
        for (TBoard B : {Panels, Shapes, Grid}) {
            const char* Name = map::BoardNames[B];
            QTest::addRow("%s at the start", Name) << int(B) << positions::Start << 1 << QStringList();
            QTest::addRow("%s, Blue passes", Name) << int(B) << positions::PassThenStuck << 1 << QStringList{"20"};
            QTest::addRow("%s, Red passes", Name) << int(B) << Swapped(positions::PassThenStuck) << 2 << QStringList{"20"};
            QTest::addRow("%s, Red wins", Name) << int(B) << positions::PassThenStuck << 1 << QStringList{"20", "37"};
            QTest::addRow("%s, Blue wins", Name) << int(B) << Swapped(positions::PassThenStuck) << 2
                                                 << QStringList{"20", "37"};
            QTest::addRow("%s, a draw", Name) << int(B) << positions::DrawInOne << 1 << QStringList{"77"};
        }
    }
    void a_boards_lines_stay_in_its_room() {
        QFETCH(int, Board);
        QFETCH(QStringList, Rows);
        QFETCH(int, Player);
        QFETCH(QStringList, Moves);
        const TBoard B = TBoard(Board);
        SetPosition(B, Rows, Player);
        for (const QString& Move : Moves) W->Click(CellAt(B, Move));
        CheckLines(B);
        // Two-digit counts are the widest; every digit is as wide as any other.
        for (int P : {0, 1, 2}) {
            Form1->ShowStatus(StatusLabel(B), P, TScorePair{{{33, 30}}});
            CheckLines(B);
        }
    }

    void each_reset_caption_fits_its_button() {
        // The focus frame is no text.
        Form1->Memo1->SetFocus();
        const QImage Shot = W->Grab();
        for (TBoard B : {Panels, Shapes, Grid}) {
            const TButton* Button = ResetButton(B);
            const auto* Widget = static_cast<const QPushButton*>(access::Widget(Button));
            const QString Caption = QString::fromStdString(Button->Caption());
            QVERIFY2(Widget->fontMetrics().horizontalAdvance(Caption) <= Button->Width() - 12, qPrintable(Caption));
            // The caption's ink, dark on the button's face, clear of its bevel.
            const QRect Box = QRectOf(map::ResetButtons[B]);
            const QRect Ink = InkIn(Shot, Box.adjusted(2, 2, -3, -3), [](QRgb P) { return qGray(P) < 100; });
            QVERIFY2(!Ink.isEmpty(), qPrintable(Caption));
            QVERIFY2(Ink.left() >= Box.left() + 5 && Ink.right() <= Box.right() - 5, qPrintable(Caption));
        }
    }

    void the_credit_line_fits_the_window() {
        const QRect Ink = NotFace(W->Grab(), QRectOf(map::CreditLine));
        const QString Caption = QString::fromStdString(Form1->StaticText1->Caption());
        QVERIFY2(!Ink.isEmpty(), qPrintable(Caption));
        // Centred and whole: clear of both edges.
        QVERIFY2(Ink.left() >= 4 && Ink.right() <= map::ClientWidth - 5, qPrintable(Caption));
    }

    void the_memos_text_fits_without_scrolling() {
        const auto* Memo = static_cast<const QPlainTextEdit*>(access::Widget(Form1->Memo1));
        QCOMPARE(Memo->verticalScrollBar()->maximum(), 0);
        QCOMPARE(Memo->verticalScrollBar()->value(), 0);
    }

    // All three boards in one state of a game, each its own two lines, as a translator sees them.
    void pictures_data() {
        QTest::addColumn<QStringList>("Rows");
        QTest::addColumn<int>("Player");
        QTest::addColumn<QStringList>("Moves");
        QTest::newRow("start") << positions::Start << 1 << QStringList();
        QTest::newRow("pass") << positions::PassThenStuck << 1 << QStringList{"20"};
        QTest::newRow("red-wins") << positions::PassThenStuck << 1 << QStringList{"20", "37"};
        QTest::newRow("blue-wins") << Swapped(positions::PassThenStuck) << 2 << QStringList{"20", "37"};
        QTest::newRow("draw") << positions::DrawInOne << 1 << QStringList{"77"};
    }
    void pictures() {
        if (qEnvironmentVariableIsEmpty("LUDRIX_PICTURES")) QSKIP("pictures only for translators (LUDRIX_PICTURES)");
        QFETCH(QStringList, Rows);
        QFETCH(int, Player);
        QFETCH(QStringList, Moves);
        for (TBoard B : {Panels, Shapes, Grid}) {
            SetPosition(B, Rows, Player);
            for (const QString& Move : Moves) W->Click(CellAt(B, Move));
        }
        const QString File = PictureFile(QTest::currentDataTag());
        QVERIFY2(W->Grab().save(File), qPrintable(File));
    }

    // The memo's own menu, open over the window, where Qt's catalogue has the language.
    void picture_of_the_memos_menu() {
        if (qEnvironmentVariableIsEmpty("LUDRIX_PICTURES")) QSKIP("pictures only for translators (LUDRIX_PICTURES)");
        auto* Memo = static_cast<QPlainTextEdit*>(access::Widget(Form1->Memo1));
        const QPoint At(40, 30);
        QContextMenuEvent Asked(QContextMenuEvent::Mouse, At, Memo->viewport()->mapToGlobal(At));
        QApplication::sendEvent(Memo->viewport(), &Asked);
        QWidget* Menu = QApplication::activePopupWidget();
        QVERIFY(Menu);
        const QImage Window = W->Grab();
        const QPoint Origin = access::Window(Form1)->mapToGlobal(QPoint(0, 0));
        const QRect MenuRect = Menu->geometry().translated(-Origin);
        QImage Shot(QRect(QPoint(0, 0), Window.size()).united(MenuRect).size(), QImage::Format_RGB32);
        Shot.fill(Qt::white);
        QPainter Painter(&Shot);
        Painter.drawImage(0, 0, Window);
        Painter.drawPixmap(MenuRect.topLeft(), Menu->grab());
        Painter.end();
        Menu->close();
        const QString File = PictureFile("menu");
        QVERIFY2(Shot.save(File), qPrintable(File));
    }

private:
    // The board's two lines, the other boards' lines empty, so that all ink in a band is
    // this board's.
    void CheckLines(TBoard B) {
        for (TBoard Other : {Panels, Shapes, Grid})
            if (Other != B) {
                StatusLabel(Other)->SetCaption("");
                MessageLabel(Other)->SetCaption("");
            }
        const QImage Shot = W->Grab();
        const int Left = map::StatusLines[B].Left;
        const int Room = B == Grid ? map::ClientWidth : map::StatusLines[B + 1].Left;
        for (TLabel* Line : {StatusLabel(B), MessageLabel(B)}) {
            const QString Said = Text(Line);
            if (Said.isEmpty()) continue;
            QVERIFY2(Line->Left() == Left && Line->Left() + Line->Width() <= Room, qPrintable(Said));
            // All its ink within its line and its room, with a blank before the next board's line.
            const QRect Band(0, Line->Top() - 6, map::ClientWidth, Line->Height() + 12);
            const QRect Ink = NotFace(Shot, Band);
            QVERIFY2(!Ink.isEmpty(), qPrintable(Said));
            QVERIFY2(Ink.left() >= Left && Ink.right() < Room - 1, qPrintable(Said));
            QVERIFY2(Ink.right() < Line->Left() + Line->Width() + 1, qPrintable(Said));
            QVERIFY2(Ink.top() >= Line->Top() && Ink.bottom() < Line->Top() + Line->Height(), qPrintable(Said));
        }
    }
};

LUDRIX_TEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
