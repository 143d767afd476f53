// What an assistive client is given, in process: nothing at all while nobody listens; a
// cell's action that does what a click there does; the status lines and the grid's current
// cell told as they change; what is announced apart from the window, and the status bar.

#include <QAccessible>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

// Drives the real window by mouse, key, wheel and accessible action, and checks what the
// accessibility layer reports in return. Record is installed as Qt's update handler and appends to
// Heard, which init empties before each test and many tests empty again just before the step they
// judge. The helpers walk the interface tree from Form1's window to a board, a cell or the status
// bar, so a window must exist before they are called. The test that needs no listening client has
// to stay first, as the later ones wait until accessibility is active.
struct THeard {
    QAccessible::Event Type;
    QString Name;
};
std::vector<THeard> Heard;

// Only what a screen reader says from; other events may come while windows are half gone.
void Record(QAccessibleEvent* E) {
    const QAccessible::Event Type = E->type();
    if (Type != QAccessible::NameChanged && Type != QAccessible::TextUpdated && Type != QAccessible::Focus &&
        Type != QAccessible::Selection && Type != QAccessible::ObjectShow)
        return;
    // The name is taken now, while the event is handled, because the control may have another text
    // by the time a test looks. An event without an interface is kept with an empty name.
    QAccessibleInterface* I = E->accessibleInterface();
    Heard.push_back({Type, I ? I->text(QAccessible::Name) : QString()});
}

// Looks for one match anywhere in Heard; order and repeats do not matter here, unlike in Said and
// Announced, which keep both.
bool WasHeard(QAccessible::Event Type, const QString& Name) {
    return std::any_of(Heard.begin(), Heard.end(), [&](const THeard& H) { return H.Type == Type && H.Name == Name; });
}

// A caption change raises both kinds of event, so one new line can stand in the list twice. Tests
// therefore ask whether it contains a line, or whether it is empty.
QStringList Said() {
    QStringList Names;
    for (const THeard& H : Heard)
        if (H.Type == QAccessible::NameChanged || H.Type == QAccessible::TextUpdated) Names << H.Name;
    return Names;
}

// Searches depth first, with Root itself tried before its children, and gives the first match or
// nullptr. Root must not be null.
QAccessibleInterface* Find(QAccessibleInterface* Root, QAccessible::Role Role, const QString& Name) {
    if (Root->role() == Role && Root->text(QAccessible::Name) == Name) return Root;
    for (int I = 0; I < Root->childCount(); ++I)
        if (QAccessibleInterface* Found = Find(Root->child(I), Role, Name)) return Found;
    return nullptr;
}

QAccessibleInterface* WindowInterface() { return QAccessible::queryAccessibleInterface(access::Window(Form1)); }

QAccessibleInterface* TableOf(TBoard Board) {
    return Find(WindowInterface(), QAccessible::Table, QString("Board %1").arg(int(Board) + 1));
}

QAccessibleInterface* GridInterface() { return TableOf(Grid); }

QAccessibleInterface* CellOf(TBoard Board, int Col, int Row) {
    QAccessibleInterface* Table = TableOf(Board);
    return Table ? Table->tableInterface()->cellAt(Row, Col) : nullptr;
}

QString NameOf(TBoard Board, int Col, int Row, QChar Piece) {
    Q_UNUSED(Board);
    const QString What = Piece == 'R' ? "red" : Piece == 'B' ? "blue" : "empty";
    return QString("%1%2, %3").arg(QChar('a' + Col)).arg(Row + 1).arg(What);
}

// What was announced: each a notification shown once.
QStringList Announced() {
    QStringList Texts;
    for (const THeard& H : Heard)
        if (H.Type == QAccessible::ObjectShow) Texts << H.Name;
    return Texts;
}

// The bar is expected as the window's last child; with anything else there the result is nullptr.
QAccessibleInterface* StatusBar() {
    QAccessibleInterface* Frame = WindowInterface();
    QAccessibleInterface* Last = Frame->child(Frame->childCount() - 1);
    return Last && Last->role() == QAccessible::StatusBar ? Last : nullptr;
}

// Holds copies of what one move left behind, so that two plays can be compared after their windows
// are gone.
struct TOutcome {
    QStringList Tags;
    QString Status, Message;
};

}  // namespace

class AccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::installUpdateHandler(Record); }
    // Every test but the first needs a client listening: the accessibility bus is there.
    void init() {
        if (QTest::currentTestFunction() != QByteArray("nothing_is_made_or_told_while_nobody_listens"))
            QTRY_VERIFY(QAccessible::isActive());
        // Emptied after the wait, so that events raised while the client connects do not count for
        // the test.
        Heard.clear();
    }

    void nothing_is_made_or_told_while_nobody_listens() {
        QVERIFY(!QAccessible::isActive());
        // Counted before the window is made, so that interfaces created while it is built would
        // show up too.
        const int Before = access::AccessibleInterfacesMade();
        TWindowFixture W;
        W.Click(PanelCell("24"));
        W.Click(ShapeCell("24"));
        W.Click(GridCell("24"));
        W.Key(Qt::Key_Up);
        W.Wheel(GridCell("24"), 120);
        Form1->Label1B->SetCaption("a line nobody hears");
        // Blue cannot play to the left of (2, 2), so this key takes the path of a refused cell,
        // which must stay silent as well.
        W.Key(Qt::Key_Left);
        QCoreApplication::processEvents();
        // Shows that the moves really happened; without this the silence below would prove
        // nothing. Row 2 of the grid holds Red's piece from the wheel, which came after Blue's
        // reply to the key.
        QCOMPARE(Tags(Panels)[4], "..RRR...");
        QCOMPARE(Tags(Grid)[2], "..R.....");
        QCOMPARE(access::AccessibleInterfacesMade(), Before);
        QVERIFY(Heard.empty());
    }

    // The window's hint is heard once, after the first focus, and not again as the focus comes
    // and goes; the frame has no description to be said each time the window comes.
    void the_hint_is_heard_once_after_the_first_focus() {
        TWindowFixture W;
        const QString Hint = "Three Reversi boards, each with its Reset button, and a text box. Control+1, 2 or 3 "
                             "plays a board from the keys; F1 tells the keys.";
        QTRY_COMPARE(Announced().count(Hint), 1);
        for (const auto Shift : {Qt::NoModifier, Qt::ShiftModifier}) W.Key(Qt::Key_Tab, Shift);
        QCoreApplication::processEvents();
        QCOMPARE(Announced().count(Hint), 1);
        QCOMPARE(WindowInterface()->text(QAccessible::Description), QString());
    }

    // Every board is a table of its name: 8 rows of 8 cells, each a cell of that table at its
    // place, in reading order among its children, with its column's letter and its row's
    // number as headers, and one action, a press.
    void every_board_is_a_table_of_cells_with_headers() {
        TWindowFixture W;
        for (const TBoard Board : {Panels, Shapes, Grid}) {
            const QByteArray What = QString("board %1").arg(int(Board) + 1).toLatin1();
            QAccessibleInterface* Table = TableOf(Board);
            QVERIFY2(Table && Table->tableInterface(), What);
            QCOMPARE(Table->tableInterface()->rowCount(), 8);
            QCOMPARE(Table->tableInterface()->columnCount(), 8);
            QCOMPARE(Table->childCount(), 64);
            for (int Row = 0; Row < 8; ++Row)
                for (int Col = 0; Col < 8; ++Col) {
                    QAccessibleInterface* Cell = CellOf(Board, Col, Row);
                    QVERIFY2(Cell && Cell->role() == QAccessible::Cell && Cell->tableCellInterface(), What);
                    QAccessibleTableCellInterface* Place = Cell->tableCellInterface();
                    QCOMPARE(Place->table(), Table);
                    QCOMPARE(Cell->parent(), Table);
                    QCOMPARE(Table->indexOfChild(Cell), Row * 8 + Col);
                    QCOMPARE(std::pair(Place->columnIndex(), Place->rowIndex()), std::pair(Col, Row));
                    QCOMPARE(Place->columnHeaderCells().value(0)->text(QAccessible::Name), QString(QChar('a' + Col)));
                    QCOMPARE(Place->rowHeaderCells().value(0)->text(QAccessible::Name), QString::number(Row + 1));
                    QCOMPARE(Table->tableInterface()->columnDescription(Col), QString(QChar('a' + Col)));
                    QCOMPARE(Cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
                }
        }
    }

    void every_cell_lies_where_its_board_shows_it() {
        TWindowFixture W;
        QWidget* Window = access::Window(Form1);
        for (const TBoard Board : {Panels, Shapes, Grid}) {
            QRect Cells;
            for (int Row = 0; Row < 8; ++Row)
                for (int Col = 0; Col < 8; ++Col) {
                    const map::TBox Box = map::CellBox(Board, Col, Row);
                    // CellBox counts from the window's corner, while an accessible rectangle is in
                    // screen coordinates, hence the mapping.
                    const QRect Want(Window->mapToGlobal(QPoint(Box.Left, Box.Top)), QSize(Box.Width, Box.Height));
                    QAccessibleInterface* Cell = CellOf(Board, Col, Row);
                    QCOMPARE(Cell->rect(), Want);
                    // Going from the cell back to its parent must give the same number that CellOf
                    // used to reach a child.
                    QCOMPARE(Cell->parent()->indexOfChild(Cell), Row * 8 + Col);
                    Cells |= Want;
                }
            QVERIFY(CellOf(Board, 0, 0)->parent()->rect().contains(Cells));
        }
    }

    // Move is two digits, column then row: "24" is column 2, row 4. Played says whether the
    // position should change; refused moves are here to show that an action does no more than a
    // click.
    void a_cells_action_does_what_a_click_there_does_data() {
        QTest::addColumn<int>("Board");
        QTest::addColumn<QStringList>("Position");
        QTest::addColumn<QString>("Move");
        QTest::addColumn<bool>("Played");
        for (const TBoard Board : {Panels, Shapes, Grid}) {
            const QString Name = QString("board %1: ").arg(int(Board) + 1);
            QTest::addRow("%s", qPrintable(Name + "an opening move")) << int(Board) << positions::Start << "24" << true;
            QTest::addRow("%s", qPrintable(Name + "an occupied cell")) << int(Board) << positions::Start << "33" << false;
            QTest::addRow("%s", qPrintable(Name + "an empty cell that closes nothing"))
                << int(Board) << positions::Start << "00" << false;
            QTest::addRow("%s", qPrintable(Name + "a move that makes Blue pass"))
                << int(Board) << positions::PassThenStuck << "20" << true;
            // A full board makes TurnSequence skip its search for a next move and go straight to
            // ShowGameOver.
            QTest::addRow("%s", qPrintable(Name + "the move that fills the board"))
                << int(Board) << positions::DrawInOne << "77" << true;
        }
    }
    void a_cells_action_does_what_a_click_there_does() {
        QFETCH(int, Board);
        QFETCH(QStringList, Position);
        QFETCH(QString, Move);
        QFETCH(bool, Played);
        const TBoard B = TBoard(Board);
        const int Col = Move[0].digitValue(), Row = Move[1].digitValue();
        // Each play gets a window of its own, set to the same position, so neither can influence
        // the other.
        auto Play = [&](bool ByAction) {
            TWindowFixture W;
            SetPosition(B, Position, 1);
            const QStringList Before = Tags(B);
            if (ByAction) {
                QAccessibleInterface* Cell = CellOf(B, Col, Row);
                // QVERIFY returns from the function it stands in without a value, which does not
                // fit a lambda returning TOutcome; qFatal ends the run instead.
                if (!Cell) qFatal("no cell");
                if (Cell->text(QAccessible::Name) != NameOf(B, Col, Row, Before[Row][Col])) qFatal("a wrong name");
                if (Cell->actionInterface()->actionNames() != QStringList{QAccessibleActionInterface::pressAction()})
                    qFatal("not one action");
                // Drops what setting up the position raised, so that Said holds what came from the
                // action onwards.
                Heard.clear();
                Cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } else {
                W.Click(CellAt(B, Move));
            }
            return TOutcome{Tags(B), StatusOf(B), MessageOf(B)};
        };
        // The click has to be played first. The checks of Said below are about the action, and a
        // click played after it would add its own events to Heard.
        const TOutcome Clicked = Play(false);
        const TOutcome Pressed = Play(true);
        QCOMPARE(Pressed.Tags, Clicked.Tags);
        QCOMPARE(Pressed.Status, Clicked.Status);
        QCOMPARE(Pressed.Message, Clicked.Message);
        QCOMPARE(Pressed.Tags != Position, Played);
        // A move is told by its lines; a refused one says nothing, as for the mouse.
        if (Played)
            QVERIFY2(Said().contains(Pressed.Status), qPrintable(Said().join(" | ")));
        else
            QCOMPARE(Said(), QStringList());
    }

    void a_label_tells_its_name_and_text_as_they_change() {
        TWindowFixture W;
        // Found by its present text, then kept: the same interface must report the new text after
        // each change.
        QAccessibleInterface* Label = Find(WindowInterface(), QAccessible::StaticText, StatusOf(Panels));
        QVERIFY(Label);
        // The empty line is a case of its own: a cleared label must tell that it is now empty.
        for (const QString Line : {"Blue's turn, Score: Red. 4, Blue. 1", "No valid moves remaining for Blue", ""}) {
            Heard.clear();
            Form1->Label1->SetCaption(Line.toStdString());
            QCOMPARE(Label->text(QAccessible::Name), Line);
            QCOMPARE(Label->textInterface()->text(0, Label->textInterface()->characterCount()), Line);
            QVERIFY(WasHeard(QAccessible::NameChanged, Line));
            QVERIFY(WasHeard(QAccessible::TextUpdated, Line));
        }
    }

    // What a move did is announced once, with its board, by whatever made it: the cell, the
    // cells it turned, then the lines it changed; a Reset's line is announced; a refused cell
    // is announced on every board; nothing shows.
    void a_changed_line_is_announced_with_its_board_data() {
        QTest::addColumn<QString>("Steps");
        QTest::addColumn<QStringList>("Wanted");
        const auto Row = [](const char* Name, const char* Steps, const QStringList& Wanted) {
            QTest::addRow("%s", Name) << QString(Steps) << Wanted;
        };
        const QString Blue4 = "Red c5, turns d5. Blue's turn, Score: Red. 4, Blue. 1";
        Row("board 1: a click", "click 1 24", {"Board 1: " + Blue4});
        Row("board 2: a cell's action", "press 2 24", {"Board 2: " + Blue4});
        Row("board 3: a key", "click 3 24, key Up", {"Board 3: Blue c4, turns d4. Red's turn, Score: Red. 3, Blue. 3"});
        Row("board 3: the wheel", "click 3 24, key Up, wheel",
            {"Board 3: Red c3, turns d4, c4. Blue's turn, Score: Red. 6, Blue. 1"});
        Row("a pass: the move, the status, then the message", "pass 1 20",
            {"Board 1: Red c1, turns b1. Red's turn, Score: Red. 4, Blue. 2. No valid moves remaining for Blue"});
        Row("the end: the move, the score, then the end", "draw 3 77", {"Board 3: Red h8, turns g8. Score: Red. 32, Blue. 32. Game over, it's a draw!!"});
        Row("a Reset: the status, not the cleared message", "pass 1 20, reset 1",
            {"Board 1: Red's turn, Score: Red. 2, Blue. 2"});
        Row("a Reset that changes nothing", "reset 2", {});
        Row("board 1: a click refused", "click 1 00", {"Board 1: a1 is not a legal move for Red"});
        Row("board 2: a cell's action refused", "press 2 33", {"Board 2: d4 is not a legal move for Red"});
        Row("board 3: a key refused", "click 3 24, key Left", {"Board 3: b5 is not a legal move for Blue"});
        Row("board 3: a cell's action refused", "press 3 00", {"Board 3: a1 is not a legal move for Red"});
        Row("board 3: the wheel refused", "click 3 24, key Up, wheel down", {"Board 3: c5 is not a legal move for Red"});
        // Every refusal is heard, the second on the same cell too, and a click on the cell
        // just played; but a screen reader's click that reaches the window twice, by the
        // pointer and then by the press action, is heard once.
        Row("board 1: a refused cell clicked again", "click 1 00, click 1 00", {"Board 1: a1 is not a legal move for Red"});
        Row("board 2: the cell just played clicked", "click 2 24, click 2 24", {"Board 2: c5 is not a legal move for Blue"});
        Row("board 1: a reader's click, by the pointer then its action", "click 1 00, press 1 00", {});
        Row("board 3: a reader's click on a move, by the pointer then its action", "click 3 24, press 3 24", {});
        Row("a finished board refuses with its end", "draw 1 77, click 1 00", {"Board 1: Game over, it's a draw!!"});
    }
    void a_changed_line_is_announced_with_its_board() {
        QFETCH(QString, Steps);
        QFETCH(QStringList, Wanted);
        TWindowFixture W;
        const QImage Before = W.Grab();
        const QStringList List = Steps.split(", ");
        for (const QString& Step : List) {
            const QStringList Word = Step.split(' ');
            if (&Step == &List.last()) Heard.clear();
            const TBoard B = Word.size() > 1 && Word[1][0].isDigit() ? TBoard(Word[1].toInt() - 1) : test::Grid;
            if (Word[0] == "click") W.Click(CellAt(B, Word[2]));
            if (Word[0] == "press")
                CellOf(B, Word[2][0].digitValue(), Word[2][1].digitValue())
                    ->actionInterface()
                    ->doAction(QAccessibleActionInterface::pressAction());
            if (Word[0] == "key") W.Key(Word[1] == "Up" ? Qt::Key_Up : Qt::Key_Left);
            if (Word[0] == "wheel") W.Wheel(GridCell("00"), Word.value(1) == "down" ? -120 : 120);
            if (Word[0] == "reset") W.Click(ResetAt(B));
            if (Word[0] == "pass" || Word[0] == "draw") {
                SetPosition(B, Word[0] == "pass" ? positions::PassThenStuck : positions::DrawInOne, 1);
                W.Click(CellAt(B, Word[2]));
            }
        }
        QTRY_COMPARE(Announced(), Wanted);
        QCoreApplication::processEvents();
        QCOMPARE(Announced(), Wanted);
        if (List.size() == 1 && Wanted.value(0).startsWith("column")) QCOMPARE(W.Grab(), Before);
    }

    // The boards' keys: Ctrl and a board's number take them into it, a letter and a number
    // go to a cell, N to the next move, Enter or Space plays; each key is heard, and no key
    // reaches the focused control while a board has them, the focused grid included. A
    // finished board says so as the keys come in, and when asked to play.
    void the_boards_keys_read_and_play_every_board_data() {
        QTest::addColumn<QString>("Keys");
        QTest::addColumn<int>("Board");
        QTest::addColumn<QString>("Row5");
        QTest::addColumn<QStringList>("Heard");
        const QString Start = "...BR...", Played = "..RRR...";
        const QString Blue4 = "Blue's turn, Score: Red. 4, Blue. 1", Red2 = "Red's turn, Score: Red. 2, Blue. 2";
        QTest::addRow("board 1: a letter and a number") << "ctrl+1 c 5 Return" << 0 << Played
            << QStringList{"Board 1: " + Red2 + ". d4, red", "c4, empty", "c5, empty, a move for Red",
                           "Board 1: Red c5, turns d5. " + Blue4};
        QTest::addRow("board 2: the next move, and Space") << "ctrl+2 n n Space" << 1 << Played
            << QStringList{"Board 2: " + Red2 + ". d4, red", "f4, empty, a move for Red", "c5, empty, a move for Red",
                           "Board 2: Red c5, turns d5. " + Blue4};
        QTest::addRow("board 3: its cursor is not its current cell") << "ctrl+3 Left Down Return" << 2 << Played
            << QStringList{"Board 3: " + Red2 + ". d4, red", "c4, empty", "c5, empty, a move for Red",
                           "Board 3: Red c5, turns d5. " + Blue4};
        QTest::addRow("a refused cell, the moves, the row") << "ctrl+1 a 1 Return l r" << 0 << Start
            << QStringList{"Board 1: " + Red2 + ". d4, red", "a4, empty", "a1, empty",
                           "Board 1: a1 is not a legal move for Red", "Board 1: 4 moves for Red: e3, f4, c5, d6",
                           "Row 1: a1 to h1, empty"};
        // Deciding by ear: what a move would turn, before it is played; the column and the
        // diagonals through the cursor, runs of empty cells said once; where the pieces are;
        // this board's lines alone.
        QTest::addRow("what a cell would turn, the lines through it, the pieces") << "ctrl+2 c 5 t 4 t v x p i" << 1 << Start
            << QStringList{"Board 2: " + Red2 + ". d4, red", "c4, empty", "c5, empty, a move for Red", "Red on c5 turns d5",
                           "c4, empty", "Board 2: c4 is not a legal move for Red",
                           "Column c: c1 to c4, empty; c5, empty, a move for Red; c6 to c8, empty",
                           "Diagonal a2 to g8: a2 to c4, empty; d5, blue; e6 to g8, empty\n"
                           "Diagonal f1 to a6: f1 to a6, empty",
                           "Board 2: Red, 2 pieces: d4, e5. Blue, 2 pieces: e4, d5", "Board 2: " + Red2};
        QTest::addRow("Ctrl+Home and Ctrl+End: the corners") << "ctrl+2 ctrl+End ctrl+Home" << 1 << Start
            << QStringList{"Board 2: " + Red2 + ". d4, red", "h8, empty", "a1, empty"};
        QTest::addRow("a row of pieces and a move") << "ctrl+3 r" << 2 << Start
            << QStringList{"Board 3: " + Red2 + ". d4, red",
                           "Row 4: a4 to c4, empty; d4, red; e4, blue; f4, empty, a move for Red; g4 to h4, empty"};
        QTest::addRow("Escape, and the keys are the focused control's again") << "ctrl+1 Escape c Return" << 0 << Start
            << QStringList{"Board 1: " + Red2 + ". d4, red", "Board 1: the keys are back in the window"};
        QTest::addRow("the focused grid: the keys go to the board that has them") << "tab4 ctrl+1 Down Down" << 0 << Start
            << QStringList{"Board 1: " + Red2 + ". d4, red", "d5, blue", "d6, empty, a move for Red"};
        QTest::addRow("the focused grid with the keys: arrows read, Enter plays") << "tab4 ctrl+3 Left Down Return Up" << 2
            << Played
            << QStringList{"Board 3: " + Red2 + ". d4, red", "c4, empty", "c5, empty, a move for Red",
                           "Board 3: Red c5, turns d5. " + Blue4, "c4, empty, a move for Blue"};
        QTest::addRow("a finished board: the end, also when asked to play, and its lines") << "end2 ctrl+2 Return s" << 1
            << "BBBBBBBB"
            << QStringList{"Board 2: Score: Red. 32, Blue. 32. Game over, it's a draw!!", "Board 2: Game over, it's a draw!!",
                           "Board 1: " + Red2 + "\nBoard 2: Score: Red. 32, Blue. 32\nBoard 2: Game over, it's a draw!!\n"
                           "Board 3: " + Red2};
    }
    void the_boards_keys_read_and_play_every_board() {
        QFETCH(QString, Keys);
        QFETCH(int, Board);
        QFETCH(QString, Row5);
        QFETCH(QStringList, Heard);
        TWindowFixture W;
        const std::map<QString, Qt::Key> Named{{"Return", Qt::Key_Return}, {"Space", Qt::Key_Space},
                                               {"Escape", Qt::Key_Escape}, {"Left", Qt::Key_Left},
                                               {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}};
        QStringList Keyed = Keys.split(' ');
        if (Keyed.front().startsWith("end")) {
            const TBoard B = TBoard(Keyed.takeFirst().back().digitValue() - 1);
            SetPosition(B, positions::DrawInOne, 1);
            W.Click(CellAt(B, "77"));
        }
        QCoreApplication::processEvents();
        ::Heard.clear();
        for (const QString& K : Keyed) {
            if (K == "tab4")
                for (int I = 0; I < 4; ++I) W.Key(Qt::Key_Tab);
            else if (K == "ctrl+Home" || K == "ctrl+End")
                W.Key(K == "ctrl+Home" ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
            else if (K.startsWith("ctrl+"))
                W.Key(Qt::Key(Qt::Key_0 + K.back().digitValue()), Qt::ControlModifier);
            else if (Named.count(K))
                W.Key(Named.at(K));
            else
                W.Key(Qt::Key(K[0].toUpper().unicode()));
        }
        QTRY_COMPARE(Announced(), Heard);
        QCOMPARE(Tags(TBoard(Board))[4], Row5);
        // The other boards are as they started.
        for (const TBoard Other : {Panels, Shapes, Grid})
            if (Other != TBoard(Board)) QCOMPARE(Tags(Other), positions::Start);
        // The focus stayed where it was, and no key reached it: Reset 1 was not pressed.
        QCOMPARE(Form1->ActiveControl(), Keys.startsWith("tab4") ? static_cast<TWinControl*>(Form1->Board3Grid)
                                                                 : static_cast<TWinControl*>(Form1->ResetBtn1));
    }

    // Every cell a move changed tells its new name, on every board, so that a reader that has
    // read it reads it again.
    void the_cells_a_move_changed_tell_their_new_names() {
        for (const TBoard Board : {Panels, Shapes, Grid}) {
            TWindowFixture W;
            Heard.clear();
            W.Click(CellAt(Board, "24"));
            QVERIFY(WasHeard(QAccessible::NameChanged, "c5, red"));
            QVERIFY(WasHeard(QAccessible::NameChanged, "d5, red"));
        }
    }

    // While a board has the keys, the memo that has the focus takes none of them; after
    // Escape it types again.
    void the_memo_types_nothing_while_a_board_has_the_keys() {
        TWindowFixture W;
        W.Click(MemoAt());
        W.Key(Qt::Key_End, Qt::ControlModifier);
        const std::vector<String> Before = Form1->Memo1->Lines();
        for (const Qt::Key K : {Qt::Key_C, Qt::Key_5, Qt::Key_Return}) {
            if (K == Qt::Key_C) W.Key(Qt::Key_1, Qt::ControlModifier);
            W.Key(K);
        }
        QCOMPARE(Tags(Panels)[4], "..RRR...");
        QCOMPARE(Form1->Memo1->Lines(), Before);
        W.Key(Qt::Key_Escape);
        W.Key(Qt::Key_X);
        QCOMPARE(QString::fromStdString(Form1->Memo1->Lines().back()).right(1), "x");
        QCOMPARE(Form1->ActiveControl(), static_cast<TWinControl*>(Form1->Memo1));
    }

    void the_memo_has_a_name_a_player_understands() {
        TWindowFixture W;
        QVERIFY(Find(WindowInterface(), QAccessible::EditableText, "About this program"));
    }

    // The status bar: each board's lines with its board's name, read whenever a client asks.
    void the_status_bar_reads_every_boards_lines() {
        TWindowFixture W;
        QAccessibleInterface* Bar = StatusBar();
        QVERIFY(Bar);
        const QString Start = "Red's turn, Score: Red. 2, Blue. 2";
        // Three lines come from six labels: the messages are still empty, and an empty line is
        // left out.
        QCOMPARE(Bar->text(QAccessible::Name), QString("Board 1: %1\nBoard 2: %1\nBoard 3: %1").arg(Start));
        SetPosition(Shapes, positions::PassThenStuck, 1);
        W.Click(ShapeCell("20"));
        // The bar obtained before the move must give the new text. The status stands before the
        // message here, in the order the form lists its labels, though a pass changes the message
        // first.
        QCOMPARE(Bar->text(QAccessible::Name),
                 QString("Board 1: %1\nBoard 2: Red's turn, Score: Red. 4, Blue. 2\n"
                         "Board 2: No valid moves remaining for Blue\nBoard 3: %1").arg(Start));
        // The bar exists for clients alone: it takes up no room in the window and has no parts to
        // step into.
        QVERIFY(Bar->rect().isEmpty());
        QCOMPARE(Bar->childCount(), 0);
    }

    void the_grids_current_cell_is_focused_and_selected_as_it_moves() {
        TWindowFixture W;
        struct TStep {
            const char* What;
            std::function<void()> Do;
            int Col, Row;
            QChar Piece;
            bool Told;
        };
        // Only the grid's own keys tell the cell they went to; a move by a click or the wheel
        // is told as a move, and a focus told too would make a reader read the row besides.
        const TStep Steps[] = {
            {"a click at 24", [&] { W.Click(GridCell("24")); }, 2, 4, 'R', false},
            {"Up", [&] { W.Key(Qt::Key_Up); }, 2, 3, 'B', true},
            {"the wheel up", [&] { W.Wheel(GridCell("00"), 120); }, 2, 2, 'R', false},
        };
        QAccessibleInterface* Grid = GridInterface();
        QAccessibleInterface* Former = nullptr;
        for (const TStep& Step : Steps) {
            Heard.clear();
            Step.Do();
            const QString Name = NameOf(test::Grid, Step.Col, Step.Row, Step.Piece);
            QAccessibleInterface* Cell = Grid->tableInterface()->cellAt(Step.Row, Step.Col);
            QVERIFY2(Cell->text(QAccessible::Name) == Name, Step.What);
            QVERIFY2(WasHeard(QAccessible::Focus, Name) == Step.Told && WasHeard(QAccessible::Selection, Name) == Step.Told,
                     Step.What);
            QVERIFY2(Cell->state().focused && Cell->state().selected, Step.What);
            QCOMPARE(Grid->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{Cell});
            if (Former) QVERIFY2(!Former->state().selected && !Former->state().focused, Step.What);
            Former = Cell;
        }
    }
};

// A class with Q_OBJECT declared in a source file needs its moc output included in that same file,
// which the last line does.
LUDRIX_TEST_MAIN(AccessibleTest)
#include "AccessibleTest.moc"
