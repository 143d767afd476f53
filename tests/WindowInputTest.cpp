// Who gets each mouse event and the focus: a form of the test's own with two panels and two
// controls that take the focus, driven through its window.

#include <cstdio>
#include <string>
#include <unistd.h>

#include <QMouseEvent>

#include "Harness.h"

using namespace ludrix;

namespace {

// What the program writes to its stderr while Step runs, read from the descriptor itself.
template <typename F>
std::string StderrOf(F&& Step) {
    std::fflush(stderr);
    FILE* Capture = std::tmpfile();
    const int Saved = dup(2);
    dup2(fileno(Capture), 2);
    Step();
    std::fflush(stderr);
    dup2(Saved, 2);
    close(Saved);
    std::rewind(Capture);
    std::string Text;
    char Buffer[512];
    for (size_t N; (N = std::fread(Buffer, 1, sizeof Buffer, Capture)) > 0;) Text.append(Buffer, N);
    std::fclose(Capture);
    return Text;
}

// Takes the focus and counts the wheel notches it is given.
class TWheelTarget : public TWinControl {
public:
    // Being a tab stop is what lets a press move the focus here; the panels, which are not made
    // tab stops, leave the focus where it was.
    explicit TWheelTarget(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }
    // One entry per call, so the tests see how a turn was split up as well as its sum.
    void MouseWheel(int Notches, TShiftState) override { Turned.push_back(Notches); }
    std::vector<int> Turned;
};

// What each panel was told, in order: "down L" for a left press, "up R x,y" for a right
// release at x,y, "click", and so on.
struct TLog {
    // The two lists are separate, so the order of events between A and B is not recorded.
    QStringList A, B;
};

// All in window coordinates. InA, InB and InOther each lie 20,20 inside their control, e.g. 130,30
// less B's corner 110,10. Background hits no control, and Outside is beyond the 200 by 200 client
// area.
const QPoint InA(30, 30), InB(130, 30), Background(80, 150), Outside(-20, 300), InOther(130, 120);

}  // namespace

class WindowInputTest : public QObject {
    Q_OBJECT

    TForm* Form = nullptr;
    TPanel* A = nullptr;
    TPanel* B = nullptr;
    TWheelTarget* Wheel = nullptr;
    TWheelTarget* Other = nullptr;
    // The panels' handlers hold references to its two lists, so init empties it by assignment and
    // the lists stay where they are.
    TLog Log;

    // A widget has a window handle only once its native window exists, so this is for use after
    // Show.
    QWindow* Window() { return access::Window(Form)->windowHandle(); }

    // Into is captured by reference and must outlive the panel's handlers.
    void Watch(TPanel* P, QStringList& Into) {
        P->OnClick = [&Into](TObject*) { Into << "click"; };
        P->OnMouseDown = [&Into](TObject*, TMouseButton Button, TShiftState Shift, int, int) {
            // The button's enum value indexes the string, so the letters must stay in the order
            // left, right, middle. A press is logged without its position, a release with it.
            Into << QString("down %1%2").arg("LRM"[Button]).arg(Shift.Double ? " double" : "");
        };
        P->OnMouseUp = [&Into](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
            Into << QString("up %1 %2,%3").arg("LRM"[Button]).arg(X).arg(Y);
        };
    }

    void SendWheel(QPoint At, int Angle) { test::Wheel(Window(), At, Angle); }

    template <typename T>
    T* Put(int Left, int Top, int Side) {
        auto* C = new T(Form);
        C->SetBounds(Left, Top, Side, Side);
        C->SetParent(Form);
        return C;
    }

private slots:
    // Runs before every test and every data row, so no focus, held button or log entry carries
    // over.
    void init() {
        Form = new TForm(Application);
        Form->SetClientSize(200, 200);
        A = Put<TPanel>(10, 10, 50);
        B = Put<TPanel>(110, 10, 50);
        // Made before Other, which makes it the first tab stop; the focus tests count on it being
        // the active control at the start.
        Wheel = Put<TWheelTarget>(10, 100, 40);
        Other = Put<TWheelTarget>(110, 100, 40);
        Log = {};
        Watch(A, Log.A);
        Watch(B, Log.B);
        Form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
    }
    void cleanup() { delete Form; }

    void press_and_release_data() {
        QTest::addColumn<int>("Button");
        QTest::addColumn<QPoint>("PressAt");
        QTest::addColumn<QPoint>("ReleaseAt");
        QTest::addColumn<QStringList>("ToA");
        QTest::addColumn<QStringList>("ToB");
        const int L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
        QTest::addRow("left on A") << L << InA << InA << QStringList{"down L", "up L 20,20", "click"} << QStringList{};
        // The left button captures the mouse: A gets the release in its own coordinates, 130 - 10
        // = 120 and 30 - 10 = 20, and no click, as the pointer has left it.
        QTest::addRow("left from A to B: A keeps the mouse")
            << L << InA << InB << QStringList{"down L", "up L 120,20"} << QStringList{};
        // Capture holds beyond the window too, giving negative coordinates: -20 - 10 = -30, and
        // 300 - 10 = 290.
        QTest::addRow("left from A to outside the window")
            << L << InA << Outside << QStringList{"down L", "up L -30,290"} << QStringList{};
        QTest::addRow("left from the background to A") << L << Background << InA << QStringList{} << QStringList{};
        QTest::addRow("right on A") << R << InA << InA << QStringList{"down R", "up R 20,20"} << QStringList{};
        // Only the left button captures. Any other release goes to the control under the pointer,
        // in that control's coordinates, even if it never saw the press.
        QTest::addRow("right from A to B: B gets it") << R << InA << InB << QStringList{"down R"} << QStringList{"up R 20,20"};
        QTest::addRow("middle from B to A: A gets it") << M << InB << InA << QStringList{"up M 20,20"} << QStringList{"down M"};
        QTest::addRow("right from the background to A") << R << Background << InA << QStringList{"up R 20,20"}
                                                        << QStringList{};
        QTest::addRow("right from A to the background") << R << InA << Background << QStringList{"down R"} << QStringList{};
        QTest::addRow("right from A to outside") << R << InA << Outside << QStringList{"down R"} << QStringList{};
    }
    void press_and_release() {
        QFETCH(int, Button);
        QFETCH(QPoint, PressAt);
        QFETCH(QPoint, ReleaseAt);
        QFETCH(QStringList, ToA);
        QFETCH(QStringList, ToB);
        QTest::mousePress(Window(), Qt::MouseButton(Button), {}, PressAt);
        QTest::mouseMove(Window(), ReleaseAt);
        QTest::mouseRelease(Window(), Qt::MouseButton(Button), {}, ReleaseAt);
        // Whole lists are compared, so an extra event fails the row as surely as a missing one.
        QCOMPARE(Log.A, ToA);
        QCOMPARE(Log.B, ToB);
    }

    void double_click_clicks_once() {
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InA);
        // The second press is marked double and its release brings no second click.
        QCOMPARE(Log.A, (QStringList{"down L", "up L 20,20", "click", "down L double", "up L 20,20"}));
    }

    void wheel_goes_to_the_focused_control_wherever_the_pointer_is() {
        Wheel->SetFocus();
        SendWheel(InA, -120);
        SendWheel(Background, 120);
        // Two notches in one event arrive as two calls of 1, hence the last two entries below.
        SendWheel(Outside, 240);
        QCOMPARE(Wheel->Turned, (std::vector<int>{-1, 1, 1, 1}));
    }

    void a_press_focuses_only_what_takes_the_focus_data() {
        QTest::addColumn<int>("Button");
        QTest::addColumn<QPoint>("At");
        QTest::addColumn<bool>("OtherFocused");
        QTest::addRow("left on a tab stop") << int(Qt::LeftButton) << InOther << true;
        QTest::addRow("right on a tab stop") << int(Qt::RightButton) << InOther << true;
        QTest::addRow("middle on a tab stop") << int(Qt::MiddleButton) << InOther << true;
        QTest::addRow("left on a panel") << int(Qt::LeftButton) << InA << false;
        QTest::addRow("left on the background") << int(Qt::LeftButton) << Background << false;
    }
    void a_press_focuses_only_what_takes_the_focus() {
        QFETCH(int, Button);
        QFETCH(QPoint, At);
        QFETCH(bool, OtherFocused);
        // The first of the window's tab stops has the focus from the start.
        QCOMPARE(Form->ActiveControl(), Wheel);
        QTest::mouseClick(Window(), Qt::MouseButton(Button), {}, At);
        // A press on a panel or the background must leave the focus with Wheel.
        QCOMPARE(Form->ActiveControl(), OtherFocused ? Other : Wheel);
    }

    void fine_wheel_steps_add_up_to_notches() {
        Wheel->SetFocus();
        // Five steps make -200: one notch is given at -120 and -80 is kept, which the sixth step
        // completes.
        for (int I = 0; I < 5; ++I) SendWheel(InA, -40);
        QCOMPARE(Wheel->Turned, (std::vector<int>{-1}));
        SendWheel(InA, -40);
        QCOMPARE(Wheel->Turned, (std::vector<int>{-1, -1}));
    }

    void a_throwing_handler_is_reported_and_input_goes_on() {
        A->OnClick = [](TObject*) { TArray<int, 1, 2> Pair{}; Pair[3] = 1; };
        const std::string Err = StderrOf([&] { QTest::mouseClick(Window(), Qt::LeftButton, {}, InA); });
        QVERIFY2(QString::fromStdString(Err).contains("OnClick of TPanel raised: Range check error"), Err.c_str());
        QTest::mouseClick(Window(), Qt::RightButton, {}, InB);
        QCOMPARE(Log.B, (QStringList{"down R", "up R 20,20"}));
    }

    void a_control_destroyed_while_it_holds_the_mouse() {
        QTest::mousePress(Window(), Qt::LeftButton, {}, InA);
        // A still holds the capture from the press; the release below must reach nobody and leave
        // nothing captured.
        delete A;
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InA);
        QCOMPARE(Log.A, QStringList{"down L"});
        QCOMPARE(access::Captured(Form), nullptr);
    }

    void a_handler_that_lets_input_through_still_gets_its_click() {
        // The release's handler runs the input that is waiting: a move over B, routed while
        // A's release is still being delivered.
        A->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
            Log.A << "up";
            // Posted, not sent, so the move waits in the queue until the handler itself runs it;
            // the queue takes ownership of the event.
            QCoreApplication::postEvent(Window(), new QMouseEvent(QEvent::MouseMove, InB, Window()->mapToGlobal(InB),
                                                                  Qt::NoButton, Qt::NoButton, Qt::NoModifier));
            access::RunPendingEvents();
        };
        QTest::mouseClick(Window(), Qt::LeftButton, {}, InA);
        // The click still follows, although the nested move was over B. The "up" has no position
        // because this handler replaced the one set by Watch.
        QCOMPARE(Log.A, (QStringList{"down L", "up", "click"}));
    }
};

LUDRIX_TEST_MAIN(WindowInputTest)
#include "WindowInputTest.moc"
