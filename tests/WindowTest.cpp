// The main window as it comes up: its texts, look, keyboard focus, credit line and size, and
// what its memo takes.

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

QString Text(const TLabel* L) { return QString::fromStdString(L->Caption()); }

// The memo's text as it shows it, its lines joined by line breaks.
QString MemoText() {
    QString Text;
    for (const String& Line : Form1->Memo1->Lines()) Text += (Text.isEmpty() ? "" : "\n") + QString::fromStdString(Line);
    return Text;
}

// The columns, first and last, in which the area holds pixels other than the window's face.
std::pair<int, int> InkColumns(const QImage& Shot, const QRect& Area) {
    int Left = INT_MAX, Right = -1;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            if (Shot.pixel(X, Y) != BtnFace().rgb()) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
            }
    return {Left, Right};
}

}  // namespace

class WindowTest : public TWindowTest {
    Q_OBJECT

    QList<QUrl> Opened;

public slots:
    void OpenUrl(const QUrl& Url) { Opened << Url; }

private slots:
    void init() {
        TWindowTest::init();
        Opened.clear();
    }

    void comes_up_with_the_starting_position() {
        QCOMPARE(access::Window(Form1)->windowTitle(), "3 Ludrix styles - Reversi");
        QCOMPARE(access::Window(Form1)->size(), QSize(688, 505));
        QCOMPARE(Picture(Panels, W->Grab()),
                 (QStringList{"........", "........", "........", "...RB...", "...BR...", "........", "........", "........"}));
        QCOMPARE(Text(Form1->Label1), "Red's turn, Score: Red. 2, Blue. 2");
        QCOMPARE(Text(Form1->Label1B), QString());
        QCOMPARE(QPoint(Form1->Label1->Left(), Form1->Label1->Top()), QPoint(50, 32));
        QCOMPARE(QPoint(Form1->Label1B->Left(), Form1->Label1B->Top()), QPoint(50, 56));
        for (int Col = 0; Col < 8; ++Col)
            for (int Row = 0; Row < 8; ++Row) {
                const TPanel* P = Form1->Board1Cells[Col][Row];
                QCOMPARE(P->BoundsRect(), Rect(50 + 20 * Col, 100 + 20 * Row, 70 + 20 * Col, 120 + 20 * Row));
            }
    }

    void designed_controls() {
        QCOMPARE(Form1->ResetBtn1->Caption(), "Reset 1");
        QCOMPARE(Form1->ResetBtn2->Caption(), "Reset 2");
        QCOMPARE(Form1->ResetBtn3->Caption(), "Reset 3");
        QCOMPARE(Form1->ResetBtn2->BoundsRect(), Rect(280, 328, 355, 353));
        const std::vector<String> Lines = Form1->Memo1->Lines();
        QCOMPARE(Lines.size(), size_t(5));
        QCOMPARE(Lines[1], "");
        QCOMPARE(Lines[2], "Along the way it turned into a simple version of \"Reversi\" , a two player game where players "
                           "click on an ");
        QCOMPARE(Lines[3], "empty cell to convert all contiguous oppenent's pieces between the clicked cell and another ");
        QCOMPARE(Lines[4], "piece of the player's color in any direction.   All three boards are playable.   Red always "
                           "plays first.");
        // The memo's own colour, inside its edge.
        QCOMPARE(W->Pixel(QPoint(580, 450)), QColor(255, 255, 221));
        QCOMPARE(Form1->StaticText1->BoundsRect(), Rect(0, 485, 688, 505));
        QCOMPARE(Form1->StaticText1->Caption(), "Made by the Ludrix Reversi developers - how to play");
    }

    void panel_bevel_and_face() {
        const QImage Shot = W->Grab();
        const QColor Light = QApplication::palette().color(QPalette::Light);
        const QColor Dark = QApplication::palette().color(QPalette::Dark);
        // Panel (0, 0) covers 50..69 x 100..119; Red's panel (3, 3) 110..129 x 160..179.
        struct {
            QPoint At;
            QColor Expected;
        } const Pixels[] = {
            {{50, 100}, Light}, {{68, 100}, Light},  {{50, 118}, Light},  {{69, 100}, Dark},
            {{50, 119}, Dark},  {{69, 119}, Dark},   {{60, 119}, Dark},   {{69, 110}, Dark},
            {{51, 101}, QColor(192, 192, 192)},      {{68, 118}, QColor(192, 192, 192)},
            {{110, 160}, Light}, {{111, 161}, QColor(255, 0, 0)}, {{128, 178}, QColor(255, 0, 0)},
            {{129, 179}, Dark},
        };
        for (const auto& P : Pixels) QCOMPARE(Shot.pixelColor(P.At).rgb(), P.Expected.rgb());
    }

    void memo_and_grid_share_one_sunken_edge() {
        const QImage Shot = W->Grab();
        const QRect Memo = QRectOf(map::Memo), Grid = QRectOf(map::Boards[map::GridBoard]);
        // Each ring of the edge: its top-left and bottom-right corners and the middles of
        // its four sides.
        auto Ring = [&](QRect R, int Depth) {
            R.adjust(Depth, Depth, -Depth, -Depth);
            const QPoint C = R.center();
            QList<QRgb> Colours;
            for (QPoint P : {R.topLeft(), QPoint(C.x(), R.top()), QPoint(R.left(), C.y()), R.bottomRight(),
                             QPoint(C.x(), R.bottom()), QPoint(R.right(), C.y())})
                Colours << Shot.pixel(P);
            return Colours;
        };
        for (int Depth : {0, 1}) QCOMPARE(Ring(Memo, Depth), Ring(Grid, Depth));
        // Inside the edge, the memo's own cream.
        QCOMPARE(Shot.pixel(Memo.topLeft() + QPoint(2, 2)), qRgb(255, 255, 221));
    }

    void no_text_runs_into_the_next_board() {
        // Two-digit counts are the widest; every digit is as wide as any other.
        Form1->ShowStatus(Form1->Label1, 2, TScorePair{{{33, 30}}});
        Form1->Label1B->SetCaption("No valid moves remaining for Blue");
        // Nothing else in the band, so that all ink there is the panel board's.
        Form1->Label2->SetCaption("");
        Form1->Label2b->SetCaption("");
        const QImage Shot = W->Grab();
        // Up to where the middle board's label was designed to start.
        QCOMPARE(InkColumns(Shot, QRect(QPoint(0, 32), QPoint(287, 44))).first, 50);
        QVERIFY(InkColumns(Shot, QRect(QPoint(0, 32), QPoint(287, 44))).second < 230);
        QVERIFY(InkColumns(Shot, QRect(QPoint(0, 56), QPoint(287, 68))).second < 230);
        QVERIFY(Form1->Label1->Left() + Form1->Label1->Width() <= 230);
        // The label is as high as its line of text was designed.
        QCOMPARE(Form1->Label1->Height(), 13);
    }

    void focus_starts_on_reset_1_and_tab_walks_the_designed_order() {
        QCOMPARE(Form1->ActiveControl(), Form1->ResetBtn1);
        const std::vector<TWinControl*> Order = {Form1->ResetBtn2, Form1->ResetBtn3, Form1->Memo1, Form1->Board3Grid,
                                                 Form1->ResetBtn1};
        for (TWinControl* Next : Order) {
            W->Key(Qt::Key_Tab);
            QCOMPARE(Form1->ActiveControl(), Next);
        }
        W->Key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(Form1->ActiveControl(), Form1->Board3Grid);
    }

    void space_on_the_focused_reset_button_resets() {
        W->Click(PanelCell(2, 4));
        QCOMPARE(Form1->Board1Player, 2);
        W->Key(Qt::Key_Space);
        QCOMPARE(Form1->Board1Player, 1);
        QCOMPARE(Form1->Board1Cells[2][4]->Tag(), 0);
    }

    void credit_line_opens_its_page() {
        QDesktopServices::setUrlHandler("file", this, "OpenUrl");
        W->Click(PanelCell(2, 4));
        const QImage Before = W->Grab();
        W->Click(CreditAt());
        QDesktopServices::unsetUrlHandler("file");
        // The program's own page, as a local file that is there: how to play, and who made it.
        QCOMPARE(Opened.size(), 1);
        QVERIFY2(Opened[0].isLocalFile(), qPrintable(Opened[0].toString()));
        QFile Page(Opened[0].toLocalFile());
        QVERIFY2(Page.open(QIODevice::ReadOnly), qPrintable(Page.fileName()));
        const QString Html = QString::fromUtf8(Page.readAll());
        QVERIFY(Html.contains("<title>Ludrix Reversi - how to play</title>"));
        QVERIFY(Html.contains("made by the Ludrix Reversi developers"));
        QCOMPARE(W->Grab(), Before);
        QCOMPARE(access::Window(Form1)->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(access::Widget(Form1->StaticText1)->cursor().shape(), Qt::PointingHandCursor);
    }

    void credit_line_follows_the_window_size() {
        access::Window(Form1)->resize(800, 600);
        QTRY_COMPARE(Form1->StaticText1->BoundsRect(), Rect(0, 580, 800, 600));
        // Its text stays centred: as much room on its left as on its right, but for the
        // first and last letters' own margins.
        const auto [Left, Right] = InkColumns(W->Grab(), QRect(0, 580, 800, 20));
        QVERIFY2(qAbs(Left - (799 - Right)) <= 3, qPrintable(QString("%1..%2").arg(Left).arg(Right)));
    }

    void a_small_window_scrolls_and_still_plays() {
        access::Window(Form1)->resize(300, 250);
        auto* Scroller = access::Window(Form1)->findChild<QScrollArea*>();
        QTRY_VERIFY(Scroller->verticalScrollBar()->isVisible());
        QVERIFY(Scroller->horizontalScrollBar()->isVisible());
        // Scroll down by 60: cell (2, 4), at y 190 in the client area, shows at y 130.
        Scroller->verticalScrollBar()->setValue(60);
        QCOMPARE(Scroller->verticalScrollBar()->value(), 60);
        W->Click(PanelCell(2, 4) - QPoint(0, 60));
        QCOMPARE(Form1->Board1Cells[2][4]->Tag(), 1);
        // The credit line ends the scrolled contents, below the memo.
        QVERIFY(Form1->StaticText1->Top() >= 457);
    }

    // Typing and pasting past the memo's 32,767 characters insert exactly the part that fits.
    void memo_holds_at_most_its_limit_data() {
        QTest::addColumn<int>("Held");          // characters in the memo, the cursor at its end
        QTest::addColumn<bool>("SelectAll");    // the input replaces all of them
        QTest::addColumn<QString>("Pasted");    // through the clipboard, with Ctrl+V
        QTest::addColumn<QString>("Typed");
        QTest::addColumn<QString>("EndsWith");  // what the memo's text ends with afterwards
        QTest::addColumn<int>("Length");
        const QString Huge(40000, 'p');
        QTest::newRow("a huge paste into an empty memo") << 0 << false << Huge << "" << "pp" << 32767;
        QTest::newRow("a paste cut where the memo is full") << 32760 << false << "abcdefghij" << "" << "abcdefg" << 32767;
        QTest::newRow("a paste in place of the selection") << 32767 << true << "fresh" << "" << "fresh" << 5;
        QTest::newRow("typing stops at the limit") << 32765 << false << "" << "xyz" << "xy" << 32767;
        QTest::newRow("a full memo takes no line break") << 32767 << false << "" << "\r" << "m" << 32767;
        QTest::newRow("a character is not split") << 32766 << false << QString::fromUtf8("\U0001F600") << "" << "m" << 32766;
        QTest::newRow("a line break of a paste is one character")
            << 32764 << false << "a\r\nb" << "" << "a\nb" << 32767;
    }
    void memo_holds_at_most_its_limit() {
        QFETCH(int, Held);
        QFETCH(bool, SelectAll);
        QFETCH(QString, Pasted);
        QFETCH(QString, Typed);
        QFETCH(QString, EndsWith);
        QFETCH(int, Length);
        Form1->Memo1->SetLines({String(Held, 'm')});
        W->Click(MemoAt());
        W->Key(Qt::Key_End, Qt::ControlModifier);
        if (SelectAll) W->Key(Qt::Key_A, Qt::ControlModifier);
        if (!Pasted.isEmpty()) {
            QApplication::clipboard()->setText(Pasted);
            W->Key(Qt::Key_V, Qt::ControlModifier);
        }
        for (QChar C : Typed) QTest::keyClick(W->Window(), C == '\r' ? Qt::Key_Return : Qt::Key(C.toUpper().unicode()));
        const QString Text = MemoText();
        QCOMPARE(Text.size(), Length);
        QVERIFY2(Text.endsWith(EndsWith), qPrintable(Text.right(10)));
    }

    // The memo's lines set to what it shows keep the user's edits, and their undo.
    void memo_lines_set_to_what_it_shows_change_nothing() {
        W->Click(MemoAt());
        W->Key(Qt::Key_End, Qt::ControlModifier);
        W->Key(Qt::Key_X);
        W->Key(Qt::Key_Y);
        const std::vector<String> Edited = Form1->Memo1->Lines();
        QCOMPARE(QString::fromStdString(Edited.back()).right(2), "xy");
        Form1->Memo1->SetLines(Edited);
        W->Key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Form1->Memo1->Lines() != Edited);
        QCOMPARE(Form1->Memo1->Lines(), Form1Window().Controls.back().Lines);
    }

    // Many whole-memo pastes outgrow the undo history's budget: the memo starts its history
    // again with the text and the cursor where they left them, and what is typed after is
    // undone as before.
    void memo_keeps_its_text_and_cursor_when_its_history_starts_again() {
        QString Pasted;
        while (Pasted.size() < 32000) Pasted += "a line of the paste\n";
        QApplication::clipboard()->setText(Pasted);
        W->Click(MemoAt());
        for (int I = 0; I < 12; ++I) {
            W->Key(Qt::Key_A, Qt::ControlModifier);
            W->Key(Qt::Key_V, Qt::ControlModifier);
            access::RunPendingEvents();
            W->Key(Qt::Key_Y);
            QCOMPARE(MemoText(), Pasted + "y");
        }
        W->Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(MemoText(), Pasted);
    }

    void activation_happens_once() {
        const size_t Components = Form1->Components().size();
        access::Window(Form1)->hide();
        access::Window(Form1)->show();
        QVERIFY(QTest::qWaitForWindowExposed(W->Window()));
        QEvent Activate(QEvent::WindowActivate);
        QApplication::sendEvent(access::Window(Form1), &Activate);
        QCOMPARE(Form1->Components().size(), Components);
        QCOMPARE(Components, size_t(11 + 64 + 65 + 1));
    }
};

LUDRIX_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
