// Faults of the Qt we build with that the library works around, each shown on bare Qt,
// without the workaround. Each case passes while the fault is there; once a Qt release
// mends it, the case fails and names the workaround that may then go (toolkit/qtfaults/README.md).
//   QtFaultsTest [CASE...]       the cases; the X11 ones need QT_QPA_PLATFORM=xcb and
//                                LUDRIX_XWIN (tests/e2e/xwin), the KDE one a dark KDE session
//   QtFaultsTest --child SCENE   one scene, in a process of its own: the cases whose fault
//                                kills or hangs the program it happens in run it so, and
//                                tests/e2e/qt_faults_bridge.py runs the "bridge" scene

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <malloc.h>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The scenes' window, at the screen's corner (there is no window manager to move it): an
// edit as large as the memo, with lines that wrap and more of them than it shows, and a
// button under it.
constexpr QRect EditBounds(10, 10, 513, 89);
constexpr QRect ButtonBounds(10, 110, 100, 30);
const char* const EditText =
    "A first line of a few words.\n\n"
    "A third line, long enough to wrap at the edge of the edit, from which a part is dragged away "
    "and dropped again\n"
    "a fourth line that wraps as well, for there must be more text than the edit shows at once, "
    "all of it plain\n"
    "and a fifth line that wraps as well, for there must be more text than the edit shows at once.";

void Say(const char* Line) {
    std::puts(Line);
    std::fflush(stdout);
}

void SayWindow(QWidget& W) {
    std::printf("window %llu\n", static_cast<unsigned long long>(W.winId()));
    std::fflush(stdout);
}

// An edit that makes its cursor visible once it has inserted a drop, as any edit that
// inserts on its own would.
class TShowingEdit : public QPlainTextEdit {
protected:
    void insertFromMimeData(const QMimeData* Source) override {
        textCursor().insertText(Source->text());
        ensureCursorVisible();
    }
};

// Text dropped onto the top line that an edit shows, the second of a paragraph that wraps.
int DropScene() {
    TShowingEdit Edit;
    Edit.resize(300, 60);
    const QString Paragraph = QString("words of a paragraph that wraps ").repeated(4) + "\n";
    Edit.setPlainText(Paragraph.repeated(10));
    Edit.show();
    if (!QTest::qWaitForWindowExposed(&Edit)) return 2;
    SayWindow(Edit);
    Edit.verticalScrollBar()->setValue(1);
    QMimeData Dropped;
    Dropped.setText(QString("dropped ").repeated(10));
    const QPoint At(40, 4);
    QDragEnterEvent Enter(At, Qt::CopyAction, &Dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit.viewport(), &Enter);
    QDragMoveEvent Move(At, Qt::CopyAction, &Dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit.viewport(), &Move);
    QDropEvent Drop(At, Qt::CopyAction, &Dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit.viewport(), &Drop);
    Say(Edit.toPlainText().contains("dropped") ? "survived" : "not dropped");
    return 0;
}

// A text of a few words with nothing but Qt's own way to find them.
class TWords : public QAccessibleTextInterface {
public:
    explicit TWords(QString Text = QStringLiteral("Two words, one sentence")) : FText(std::move(Text)) {}
    void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override { return FText.mid(Start, End - Start); }
    int characterCount() const override { return int(FText.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    const QString FText;
};

// A text its window draws, as a painted control's is: a leaf with no window of its own.
class TDrawnText : public QAccessibleInterface, public TWords {
public:
    explicit TDrawnText(QWidget* Holder) : TWords(QStringLiteral("drawn")), FHolder(Holder) {}
    using TWords::text;
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FHolder); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return "drawn"; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {FHolder->mapToGlobal(QPoint(0, 0)), QSize(50, 20)}; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType T) override {
        return T == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

private:
    QWidget* FHolder;
};

// The widget that holds it.
class TDrawnHolder : public QAccessibleWidget {
public:
    explicit TDrawnHolder(QWidget* W) : QAccessibleWidget(W), FText(new TDrawnText(W)) { QAccessible::registerAccessibleInterface(FText); }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int Index) const override { return Index == 0 ? FText : nullptr; }
    int indexOfChild(const QAccessibleInterface* Child) const override { return Child == FText ? 0 : -1; }

private:
    TDrawnText* FText;
};

// The widgets whose accessibility the bridge's faults are shown on, for a client on the
// accessibility bus (tests/e2e/qt_faults_bridge.py): a table of 3 by 3 cells, a scroll
// area, a label, an edit of nine characters, a button whose click names the label "clicked",
// and a panel holding a text it draws.
int BridgeScene() {
    QWidget Window;
    Window.setWindowTitle("Bridge");
    Window.setGeometry(0, 0, 400, 300);
    auto* Table = new QTableWidget(3, 3, &Window);
    Table->setGeometry(10, 10, 200, 120);
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            Table->setItem(Row, Column, new QTableWidgetItem(QString::number(Row * 3 + Column)));
    auto* Area = new QScrollArea(&Window);
    Area->setGeometry(220, 10, 100, 100);
    Area->setWidget(new QWidget);
    Area->widget()->resize(300, 300);
    auto* Label = new QLabel("A label", &Window);
    Label->setGeometry(10, 140, 200, 20);
    auto* Edit = new QPlainTextEdit(&Window);
    Edit->setGeometry(10, 170, 200, 60);
    Edit->setPlainText("Some text");
    auto* Button = new QPushButton("Press", &Window);
    Button->setGeometry(10, 240, 100, 30);
    QObject::connect(Button, &QPushButton::clicked, [Label] { Label->setText("clicked"); });
    auto* Drawn = new QFrame(&Window);
    Drawn->setObjectName("drawn");
    Drawn->setGeometry(220, 240, 100, 30);
    QAccessible::installFactory([](const QString&, QObject* O) -> QAccessibleInterface* {
        return O->objectName() == "drawn" ? new TDrawnHolder(static_cast<QWidget*>(O)) : nullptr;
    });
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window)) return 2;
    SayWindow(Window);
    return QApplication::exec();
}

// The default textAtOffset asked for a word or a sentence ("word"/"sentence") at the
// text's end ("end") or at -1: says "answered" once it answers.
int WordsScene(const QString& Scene) {
    TWords Words;
    const auto Boundary = Scene.startsWith("word") ? QAccessible::WordBoundary : QAccessible::SentenceBoundary;
    int Start = 0, End = 0;
    Say("asking");
    Words.textAtOffset(Scene.endsWith("end") ? Words.characterCount() : -1, Boundary, &Start, &End);
    Say("answered");
    return 0;
}

// A drag, and inside its loop a second one, which Qt refuses; the first ends with a release.
// Says "first freed" and "refused kept" for what became of them once deleted objects go.
int DragsScene() {
    QWidget Window;
    Window.setGeometry(0, 0, 200, 200);
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window)) return 2;
    const auto Carrying = [&] {
        auto* Drag = new QDrag(&Window);
        auto* Data = new QMimeData;
        Data->setText("dragged");
        Drag->setMimeData(Data);
        return Drag;
    };
    QPointer<QDrag> First = Carrying(), Refused;
    QTimer::singleShot(50, &Window, [&] {
        Refused = Carrying();
        Refused->exec(Qt::CopyAction);
        QTest::mouseRelease(Window.windowHandle(), Qt::LeftButton, {}, {10, 10});
    });
    First->exec(Qt::CopyAction);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(100);
    if (First.isNull()) Say("first freed");
    if (!Refused.isNull()) Say("refused kept");
    return 0;
}

// "open" hands an address to the desktop's opener; "clipboard" reads the clipboard's text.
// The other scenes' window: the edit and the button. Prints "window ID" once it shows,
// "clicked" for each click of the button, and "survived" when the scene's own step is over:
// "paste" pastes from the clipboard as it is; "drag" and "run" wait for input. "start" only
// starts Qt.
int RunScene(int argc, char** argv, const QString& Scene) {
    if (Scene.startsWith("word") || Scene.startsWith("sentence")) return WordsScene(Scene);
    QApplication App(argc, argv);
    if (Scene == "start") return 0;
    if (Scene == "drop") return DropScene();
    if (Scene == "bridge") return BridgeScene();
    if (Scene == "drags") return DragsScene();
    if (Scene == "clipboard") {
        Say("asking");
        QApplication::clipboard()->text();
        Say("answered");
        return 0;
    }
    if (Scene == "open") {
        Say(QDesktopServices::openUrl(QUrl("https://example.org/")) ? "opened" : "not opened");
        return 0;
    }
    QWidget Window;
    Window.setGeometry(0, 0, 540, 150);
    auto* Edit = new QPlainTextEdit(&Window);
    Edit->setGeometry(EditBounds);
    Edit->setPlainText(EditText);
    QFont Face("Liberation Sans");
    Face.setPixelSize(11);
    Edit->setFont(Face);
    auto* Button = new QPushButton("Press", &Window);
    Button->setGeometry(ButtonBounds);
    QObject::connect(Button, &QPushButton::clicked, [] { Say("clicked"); });
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window)) return 2;
    Edit->setFocus();
    SayWindow(Window);
    if (Scene == "paste") {
        QTest::keyClick(Window.windowHandle(), Qt::Key_V, Qt::ControlModifier);
        Say("survived");
        return 0;
    }
    return App.exec();
}

// A scene in a process of its own; its lines come back as they are said.
class TScene {
public:
    // Settings: the environment's variables that the scene runs with changed.
    explicit TScene(const QString& Name, const QHash<QString, QString>& Settings = {}) {
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        for (auto S = Settings.begin(); S != Settings.end(); ++S) Environment.insert(S.key(), S.value());
        FProcess.setProcessEnvironment(Environment);
        FProcess.start(QCoreApplication::applicationFilePath(), {"--child", Name});
    }
    ~TScene() {
        FProcess.kill();
        FProcess.waitForFinished();
    }
    // Waits for a line that starts with Start; the rest of it, or a null string when the
    // scene ended first, or said nothing for 20 s.
    QString Line(const QString& Start) {
        for (;;) {
            while (FProcess.canReadLine()) {
                const QString L = QString::fromUtf8(FProcess.readLine()).trimmed();
                FSaid << L;
                if (L.startsWith(Start)) return L.mid(Start.size()).trimmed();
            }
            if (FProcess.state() == QProcess::NotRunning || !FProcess.waitForReadyRead(20000)) return {};
        }
    }
    // How often the scene said L, of all it has said by now.
    int Times(const QString& L) {
        FProcess.waitForReadyRead(1000);
        while (FProcess.canReadLine()) FSaid << QString::fromUtf8(FProcess.readLine()).trimmed();
        return int(FSaid.count(L));
    }
    bool Said(const QString& L) { return Times(L) > 0; }
    // Waits for the scene to end on its own; whether it did.
    bool Ended(int WithinMs = 20000) { return FProcess.waitForFinished(WithinMs); }
    bool Aborted() const { return FProcess.exitStatus() == QProcess::CrashExit && FProcess.exitCode() == SIGABRT; }
    // The exit status, or the signal that ended the scene as a negative number.
    int Status() const { return FProcess.exitStatus() == QProcess::CrashExit ? -FProcess.exitCode() : FProcess.exitCode(); }
    bool ExitedWith(int Status) const {
        return FProcess.exitStatus() == QProcess::NormalExit && FProcess.exitCode() == Status;
    }
    QString Errors() {
        FErrors += QString::fromUtf8(FProcess.readAllStandardError());
        return FErrors;
    }
    bool Running() const { return FProcess.state() != QProcess::NotRunning; }
    // Whether the scene ended by a bad read of memory: the signal, or the sanitizer's report.
    bool DiedOfBadRead() {
        const bool Signal = FProcess.exitStatus() == QProcess::CrashExit &&
                            (FProcess.exitCode() == SIGSEGV || FProcess.exitCode() == SIGBUS);
        return !Running() && (Signal || Errors().contains("ERROR: AddressSanitizer"));
    }
    // Why a scene that should still run, or have died of a bad read, did neither.
    QString Otherwise() {
        return Running() ? QString("the scene still runs")
                         : "the scene ended otherwise (status " + QString::number(Status()) + "): " + Errors().right(400);
    }

private:
    QProcess FProcess;
    QStringList FSaid;
    QString FErrors;
};

// The left button's steps through the X server's test extension, at window coordinates,
// sent at once as quick real input comes, and the window then pinged until it answers.
bool Input(const QString& Window, const QStringList& Steps) {
    const QString Xwin = qEnvironmentVariable("LUDRIX_XWIN");
    if (QProcess::execute(Xwin, QStringList{"input", Window} + Steps) != 0) return false;
    return QProcess::execute(Xwin, {"ping", Window}) == 0;
}

QStringList At(const char* Step, QPoint P) { return {Step, QString::number(P.x()), QString::number(P.y())}; }

// Part of the edit's third line, selected with one press, move and release, then pressed
// on and carried away to To in one more move.
bool DragSelectedText(const QString& Window, QPoint To) {
    const int Y = EditBounds.top() + 41;
    if (!Input(Window, At("down", {EditBounds.left() + 80, Y}) + At("to", {EditBounds.left() + 190, Y}) +
                           At("up", {EditBounds.left() + 301, Y})))
        return false;
    return Input(Window, At("down", {EditBounds.left() + 190, Y}) + At("up", To));
}

// What the program holds of the heap, in bytes.
long long HeapInUse() {
    const struct mallinfo2 Heap = mallinfo2();
    return static_cast<long long>(Heap.uordblks + Heap.hblkhd);
}

bool OnX11() { return QGuiApplication::platformName() == "xcb" && !qEnvironmentVariableIsEmpty("LUDRIX_XWIN"); }

int Asked = 0;
QObject* Watched = nullptr;
QAccessibleInterface* CountingFactory(const QString&, QObject* Object) {
    if (Object == Watched) ++Asked;
    return nullptr;
}

}  // namespace

class QtFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // toolkit/qtfaults/TextEdit.cpp: a paste when no client owns the clipboard.
    void a_paste_from_a_clipboard_nobody_owns_crashes() {
        if (!OnX11()) QSKIP("needs an X server, with LUDRIX_XWIN");
        TScene Scene("paste");
        QVERIFY2(!Scene.Line("window").isNull(), "the scene's window did not come up");
        Scene.Ended();
        QVERIFY2(!Scene.Said("survived"),
                 "Qt's text control no longer crashes on a paste from a clipboard that nobody owns: "
                 "the workaround in toolkit/qtfaults/TextEdit.cpp (canInsertFromMimeData) may go");
        QVERIFY2(Scene.DiedOfBadRead(), qPrintable("not the crash watched: " + Scene.Otherwise()));
    }

    // toolkit/qtfaults/TextEdit.cpp: the memo's edit makes its cursor visible only once a drop is over.
    void making_the_cursor_visible_inside_a_drop_crashes() {
        TScene Scene("drop");
        QVERIFY2(!Scene.Line("window").isNull(), "the scene's window did not come up");
        Scene.Ended();
        QVERIFY2(!Scene.Said("not dropped"), "the scene's drop inserted nothing");
        QVERIFY2(!Scene.Said("survived"),
                 "QPlainTextEdit::ensureCursorVisible inside a drop no longer reads a layout Qt has not "
                 "redone: the workaround in toolkit/qtfaults/TextEdit.cpp (the queued ensureCursorVisible) may go");
        QVERIFY2(Scene.DiedOfBadRead(), qPrintable("not the crash watched: " + Scene.Otherwise()));
    }

    // toolkit/qtfaults/TextEdit.cpp: after a drag out of the memo, the memo ends the press itself.
    void after_a_drag_out_of_the_edit_the_next_click_is_taken() {
        if (!OnX11()) QSKIP("needs an X server, with LUDRIX_XWIN");
        TScene Scene("drag");
        const QString Window = Scene.Line("window");
        QVERIFY2(!Window.isNull(), "the scene's window did not come up");
        const QPoint Button = ButtonBounds.center();
        QVERIFY(Input(Window, At("down", Button) + At("up", Button)));
        QCOMPARE(Scene.Times("clicked"), 1);
        QVERIFY(DragSelectedText(Window, Button));
        // Long enough for the edit's scrolling timer to start drags again.
        QTest::qWait(500);
        QVERIFY(Input(Window, At("down", Button) + At("up", Button)));
        QVERIFY2(Scene.Times("clicked") == 1,
                 "after a drag out of QPlainTextEdit, Qt no longer starts drag after drag that take the next "
                 "click: the workaround in toolkit/qtfaults/TextEdit.cpp (mouseMoveEvent) may go");
        QVERIFY2(Scene.Running(), qPrintable("the click was not taken by a drag: " + Scene.Otherwise()));
    }

    // toolkit/qtfaults/StartFailure.cpp: the program says in one line why its window system did
    // not start, read from what Qt says before it gives up.
    void a_window_system_that_cannot_start_aborts_the_program() {
        TScene Scene("start", {{"QT_QPA_PLATFORM", "no-such-platform"}});
        QVERIFY2(Scene.Ended(), "the scene went on without a window system");
        const QString Said = Scene.Errors();
        QVERIFY2(Scene.Aborted() && Said.contains("Reinstalling the application may fix this problem") &&
                     Said.contains("Available platform plugins are: "),
                 qPrintable("Qt no longer aborts with advice to reinstall when its platform cannot start, or says it "
                            "in other words: the workaround in toolkit/qtfaults/StartFailure.cpp may go "
                            "or must follow. Qt said: " + Said));
    }

    // toolkit/qtfaults/TextEnd.cpp: the library's text answers at its end itself.
    void the_default_text_at_offset_never_ends_at_the_end_of_the_text_data() {
        QTest::addColumn<QString>("Scene");
        QTest::newRow("a word at the end") << "word at end";
        QTest::newRow("a sentence at -1") << "sentence at -1";
    }
    void the_default_text_at_offset_never_ends_at_the_end_of_the_text() {
        QFETCH(QString, Scene);
        TScene Asked(Scene);
        QVERIFY2(!Asked.Line("asking").isNull(), "the scene did not start");
        // Qt's answer comes at once where it comes at all; the fault is a scene still asking.
        Asked.Ended(3000);
        QVERIFY2(!Asked.Said("answered"),
                 "QAccessibleTextInterface::textAtOffset now ends for a word or sentence at the text's end: the "
                 "workaround in toolkit/qtfaults/TextEnd.cpp may go");
        QVERIFY2(Asked.Running(), qPrintable("not the endless search watched: " + Asked.Otherwise()));
    }

    // toolkit/qtfaults/DisplayLoss.cpp: the program says in one line that its display closed, and
    // ends with status 1, when its X server or its Wayland compositor goes. Qt warns and
    // calls exit(1) from inside the event loop.
    void a_display_that_goes_ends_the_program_in_qts_own_way_data() {
        QTest::addColumn<QString>("Platform");
        QTest::addColumn<QString>("Said");
        QTest::newRow("the X server") << "xcb" << "The X11 connection broke";
        QTest::newRow("the Wayland compositor") << "wayland" << "The Wayland connection broke";
    }
    void a_display_that_goes_ends_the_program_in_qts_own_way() {
        QFETCH(QString, Platform);
        QFETCH(QString, Said);
        QTemporaryDir Runtime;
        QVERIFY(QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QHash<QString, QString> Settings{{"QT_QPA_PLATFORM", Platform}, {"XDG_RUNTIME_DIR", Runtime.path()}};
        QProcess Server;
        Server.setStandardErrorFile(QProcess::nullDevice());
        Server.setProcessEnvironment([&] {
            QProcessEnvironment E = QProcessEnvironment::systemEnvironment();
            E.insert("XDG_RUNTIME_DIR", Runtime.path());
            return E;
        }());
        if (Platform == "xcb") {
            Server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
            while (!Server.canReadLine() && Server.waitForReadyRead(20000)) {}
            Settings.insert("DISPLAY", ":" + QString::fromUtf8(Server.readLine()).trimmed());
        } else {
            Server.start("weston", {"--backend=headless-backend.so", "--socket=faults", "--idle-time=0"});
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Runtime.filePath("faults")), 20000);
            Settings.insert("WAYLAND_DISPLAY", "faults");
        }
        QVERIFY2(Server.waitForStarted(), "the display server did not start");
        TScene Scene("run", Settings);
        QVERIFY2(!Scene.Line("window").isNull(), "the scene's window did not come up");
        Server.kill();
        Server.waitForFinished();
        QVERIFY2(Scene.Ended(), "the scene went on after its display went");
        const QString Errors = Scene.Errors();
        QVERIFY2(Scene.ExitedWith(1) && Errors.contains(Said),
                 qPrintable("Qt no longer ends the program its own way when " + QString(QTest::currentDataTag()) +
                            " goes (status " + QString::number(Scene.Status()) + "), or says it in other words: the workaround in toolkit/qtfaults/DisplayLoss.cpp "
                            "may go or must follow. Qt said: " + Errors));
    }

    // toolkit/qtfaults/Selection.cpp: the library reads a selection without waiting for its owner.
    void the_clipboard_waits_seconds_for_an_owner_that_never_answers() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X server");
        QProcess Owner;
        Owner.start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
        if (!Owner.waitForStarted()) QSKIP("needs xclip");
        Owner.write("owned");
        Owner.closeWriteChannel();
        const auto Owned = [] {
            QProcess Ask;
            Ask.start("xclip", {"-o", "-selection", "clipboard"});
            return Ask.waitForFinished() && Ask.exitCode() == 0 && Ask.readAll() == "owned";
        };
        QTRY_VERIFY_WITH_TIMEOUT(Owned(), 20000);
        // Stopped, the owner holds the clipboard and answers nothing.
        ::kill(pid_t(Owner.processId()), SIGSTOP);
        TScene Scene("clipboard");
        QVERIFY2(!Scene.Line("asking").isNull(), "the scene did not start");
        Scene.Ended(3000);
        const bool Answered = Scene.Said("answered");
        const QString Otherwise = Scene.Otherwise();
        const bool Waits = !Answered && Scene.Running();
        ::kill(pid_t(Owner.processId()), SIGCONT);
        Owner.kill();
        Owner.waitForFinished();
        QVERIFY2(!Answered,
                 "Qt's X11 clipboard no longer waits seconds for an owner that never answers: the workaround in "
                 "toolkit/qtfaults/Selection.cpp (the reader that does not wait) may go, if Qt also reads no more than is kept");
        QVERIFY2(Waits, qPrintable("not the wait watched: " + Otherwise));
    }

    // toolkit/qtfaults/TextEdit.cpp: a move that comes in through Qt's drag loop starts no drag.
    void a_drag_asked_for_inside_the_drag_loop_is_refused_and_never_freed() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X server: offscreen drags have no loop");
        TScene Scene("drags");
        QVERIFY2(Scene.Ended(), "the scene's drags did not end");
        QVERIFY2(Scene.Said("first freed"), "the drag that ended was not freed");
        QVERIFY2(Scene.Said("refused kept"),
                 "Qt no longer keeps a drag it refused inside another's loop: the workaround in toolkit/qtfaults/TextEdit.cpp "
                 "(mouseMoveEvent, the move through the drag loop that starts no drag) may go");
    }

    // toolkit/qtfaults/Opener.cpp: the library finds the opener itself and gives it the address alone.
    void an_opener_in_a_folder_with_a_space_runs_another_program() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X server: no other platform here opens addresses");
        QTemporaryDir Root;
        QVERIFY(QDir(Root.path()).mkdir("x y"));
        // The opener, and the program that Qt's command line split at the space names.
        const QString Opener = Root.filePath("x y/xdg-open"), Other = Root.filePath("x");
        for (const QString& Program : {Opener, Other}) {
            QFile Script(Program);
            QVERIFY(Script.open(QIODevice::WriteOnly));
            Script.write("#!/bin/sh\necho \"$@\" >\"$0.ran\"\n");
            Script.close();
            QVERIFY(Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        TScene Scene("open", {{"PATH", Root.filePath("x y") + ":" + qEnvironmentVariable("PATH")}});
        QVERIFY2(!Scene.Line("opened").isNull(), "Qt found no opener");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Opener + ".ran") || QFile::exists(Other + ".ran"), 20000);
        QVERIFY2(QFile::exists(Other + ".ran"),
                 "QDesktopServices no longer splits the opener's path at its spaces: the workaround in "
                 "toolkit/qtfaults/Opener.cpp may go");
    }

    // toolkit/qtfaults/TextEdit.cpp: the memo takes its text anew to let go of its undo history.
    void turning_undo_off_and_on_keeps_the_text_the_history_held() {
        QPlainTextEdit Edit;
        const QString Text = QString("x").repeated(1000000);
        for (int Replaced = 0; Replaced < 10; ++Replaced) {
            Edit.selectAll();
            Edit.insertPlainText(Text);
        }
        Edit.selectAll();
        Edit.textCursor().removeSelectedText();
        const long long Held = HeapInUse();
        if (Held < 10000000) QSKIP("the heap's use cannot be read here (a sanitizer's allocator)");
        Edit.document()->setUndoRedoEnabled(false);
        Edit.document()->setUndoRedoEnabled(true);
        const long long Kept = HeapInUse();
        Edit.setPlainText(Edit.toPlainText());
        QVERIFY2(HeapInUse() < Held / 2, "the history's text was not the document's to let go");
        QVERIFY2(Kept > Held / 2,
                 qPrintable(QString("QTextDocument now lets go of its history's text when undo is turned off "
                                    "(%1 MB of %2 MB kept): the workaround in toolkit/qtfaults/TextEdit.cpp (Changed, Forget) may go, "
                                    "and the memo could turn undo off and on instead")
                                .arg(Kept / 1000000)
                                .arg(Held / 1000000)));
    }

    // toolkit/qtfaults/DarkPalette.cpp: a dark KDE colour scheme's raised edges.
    void the_dark_kde_palette_has_its_light_edge_darker_than_its_dark_edge() {
        if (qEnvironmentVariable("XDG_CURRENT_DESKTOP") != "KDE") QSKIP("needs a dark KDE session (InX11.sh --dark)");
        const QPalette Palette = QApplication::palette();
        QVERIFY2(Palette.color(QPalette::Window).lightness() < 128, "the session's colours are not dark");
        QVERIFY2(Palette.color(QPalette::Light).lightness() < Palette.color(QPalette::Dark).lightness(),
                 "Qt's KDE theme now gives a dark palette a Light lighter than its Dark: the workaround in "
                 "toolkit/qtfaults/DarkPalette.cpp may go");
    }

    // toolkit/qtfaults/Unlistened.cpp: the factory makes nothing while no client listens.
    void a_widget_shown_while_nobody_listens_asks_for_its_interface() {
        QVERIFY2(!QAccessible::isActive(), "an assistive client listens");
        QAccessible::installFactory(CountingFactory);
        QWidget W;
        Watched = &W;
        W.show();
        QVERIFY(QTest::qWaitForWindowExposed(&W));
        Watched = nullptr;
        QAccessible::removeFactory(CountingFactory);
        QVERIFY2(Asked > 0,
                 "Qt no longer asks for a widget's accessible interface while nobody listens: the workaround "
                 "in toolkit/qtfaults/Unlistened.cpp may go");
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--child")) return RunScene(1, argv, QString::fromUtf8(argv[2]));
    QApplication App(argc, argv);
    QtFaultsTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "QtFaultsTest.moc"
