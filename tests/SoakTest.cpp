// Random input across the whole window, checked after every event: every board stays a
// legal position whose controls and labels tell the truth, and an event touches no board it
// could not reach.
//   SoakTest [SEED|random [EVENTS]]   a failure prints the seed and the event; give both back
//                                     to replay

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <random>

#include "Harness.h"

using namespace ludrix;
using namespace ludrix::test;

namespace {

const TBoard Boards[] = {Panels, Shapes, Grid};
const char* const BoardNames[] = {"panel board", "shape board", "grid board"};
const QString PassTexts[] = {"No valid moves remaining for ", "No valid moves remaining for ", "No plays available for "};

// All a player could tell about a board.
struct TBoardState {
    QStringList Cells;
    int Player = 0;
    int Red = 0, Blue = 0;
    QString Status, Message;
    friend bool operator==(const TBoardState&, const TBoardState&) = default;
};

TBoardState Snapshot(TBoard B) {
    return {Tags(B), PlayerOf(B), ScoreOf(B)[1], ScoreOf(B)[2], StatusOf(B), MessageOf(B)};
}

// The rules, written again from scratch: can Player move at (Col, Row) of Cells?
bool Legal(const QStringList& Cells, int Player, int Col, int Row) {
    const QChar Own = Player == 1 ? 'R' : 'B', Opp = Player == 1 ? 'B' : 'R';
    if (Cells[Row][Col] != '.') return false;
    for (int Dx = -1; Dx <= 1; ++Dx)
        for (int Dy = -1; Dy <= 1; ++Dy) {
            if (!Dx && !Dy) continue;
            int X = Col + Dx, Y = Row + Dy, Seen = 0;
            while (X >= 0 && X < 8 && Y >= 0 && Y < 8 && Cells[Y][X] == Opp) X += Dx, Y += Dy, ++Seen;
            if (Seen && X >= 0 && X < 8 && Y >= 0 && Y < 8 && Cells[Y][X] == Own) return true;
        }
    return false;
}

bool CanMove(const QStringList& Cells, int Player) {
    for (int C = 0; C < 8; ++C)
        for (int R = 0; R < 8; ++R)
            if (Legal(Cells, Player, C, R)) return true;
    return false;
}

// What the board's controls show, cell by cell, as R, B or . ; ? for anything else.
QStringList Shown(TBoard B) {
    QStringList Rows;
    for (int Row = 0; Row < 8; ++Row) {
        QString Line;
        for (int Col = 0; Col < 8; ++Col) {
            TColor C = clBlack;
            if (B == Panels) C = Form1->Board1Cells[Col][Row]->Color();
            if (B == Shapes) C = Form1->Board2Cells[Col][Row]->Brush().Color;
            if (B == Grid) {
                const String T = Form1->Board3Grid->Cells(Col, Row);
                C = T == "0" ? clSilver : T == "1" ? clRed : T == "2" ? clBlue : clBlack;
            }
            Line += C == clRed ? 'R' : C == clBlue ? 'B' : C == clSilver ? '.' : '?';
        }
        Rows << Line;
    }
    return Rows;
}

// Empty when the board keeps every rule; else what it breaks.
QString Violation(int Index) {
    const TBoard B = Boards[Index];
    const TBoardState S = Snapshot(B);
    const QString All = S.Cells.join("");
    if (All.count('?')) return "a cell holds a code other than 0, 1, 2";
    if (Shown(B) != S.Cells) return "a control shows another state than it holds";
    if (S.Red != All.count('R') || S.Blue != All.count('B'))
        return QString("the score pair %1, %2 is not the count of the pieces").arg(S.Red).arg(S.Blue);
    if (S.Player != 1 && S.Player != 2) return QString("player to move is %1").arg(S.Player);
    const QString Score = QString(" Score: Red. %1, Blue. %2").arg(S.Red).arg(S.Blue);
    const QString Names[] = {"", "Red", "Blue"};
    if (S.Message.startsWith("Game over")) {
        const QString Result = S.Red == S.Blue ? "Game over, it's a draw!!"
                                               : "Game over, winner is " + Names[S.Blue < S.Red ? 1 : 2] + "!!";
        if (S.Message != Result) return "game over names the wrong result: " + S.Message;
        if (S.Status != Score) return "game over, but the status line reads: " + S.Status;
        if (CanMove(S.Cells, 1) || CanMove(S.Cells, 2)) return "game over while a player can move";
        return {};
    }
    if (S.Status != Names[S.Player] + "'s turn," + Score) return "the status line reads: " + S.Status;
    if (!CanMove(S.Cells, S.Player)) return "the player to move has no move and the game is not over";
    const QString Opponent = Names[S.Player % 2 + 1];
    if (!S.Message.isEmpty() && S.Message != PassTexts[Index] + Opponent) return "the message line reads: " + S.Message;
    if (!S.Message.isEmpty() && CanMove(S.Cells, S.Player % 2 + 1)) return "a pass while the opponent can move";
    return {};
}

// Takes the credit line's page instead of a browser.
class TNoBrowser : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl&) {}
};

class TSoak {
public:
    TSoak(std::uint64_t Seed) : FRandom(Seed) { QDesktopServices::setUrlHandler("file", &FNoBrowser, "Open"); }
    ~TSoak() { QDesktopServices::unsetUrlHandler("file"); }

    // Returns the failing event's description, or nothing.
    QString Run(long Events) {
        for (long I = 1; I <= Events; ++I) {
            TBoardState Before[3];
            for (int B = 0; B < 3; ++B) Before[B] = Snapshot(Boards[B]);
            bool Reach[3] = {false, false, false};
            const QString Event = Next(Reach);
            for (int B = 0; B < 3; ++B) {
                const TBoardState After = Snapshot(Boards[B]);
                if (After.Red + After.Blue > Before[B].Red + Before[B].Blue) ++Moves[B];
                if (After.Message.startsWith("Game over") && !Before[B].Message.startsWith("Game over")) ++Ends[B];
                QString Broken = Violation(B);
                if (Broken.isEmpty() && !Reach[B] && Snapshot(Boards[B]) != Before[B])
                    Broken = "changed by an event that could not reach it";
                if (Broken.isEmpty() && I % 200 == 0) Broken = ScreenViolation(B);
                if (!Broken.isEmpty())
                    return QString("event %1: %2\n  %3: %4\n  window %5, its client area at %6\n  before: %7\n  after:  %8")
                        .arg(I)
                        .arg(Event, BoardNames[B], Broken)
                        .arg(QString("%1 x %2").arg(Form1->Window()->width()).arg(Form1->Window()->height()),
                             Describe(ToWindow(QPoint(0, 0))), Describe(Before[B]), Describe(Snapshot(Boards[B])));
            }
        }
        return {};
    }

    // The screen shows each cell of the board that is in view as it holds it.
    QString ScreenViolation(int Index) {
        const TBoard B = Boards[Index];
        const QImage Shot = Screenshot(Form1->Window());
        const QWidget* Viewport = Client()->parentWidget();
        const QRect View(Viewport->mapTo(Form1->Window(), QPoint(0, 0)), Viewport->size());
        const QStringList Cells = Tags(B);
        const QRgb Empty = B == Grid ? BtnFace().rgb() : qRgb(192, 192, 192);
        for (int C = 0; C < 8; ++C)
            for (int R = 0; R < 8; ++R) {
                const QPoint At = ToWindow(CellAt(B, C, R));
                if (!View.contains(At)) continue;
                const QChar Held = Cells[R][C];
                const QRgb Expected = Held == 'R' ? qRgb(255, 0, 0) : Held == 'B' ? qRgb(0, 0, 255) : Empty;
                if (Shot.pixel(At) != Expected)
                    return QString("the screen shows cell %1, %2 in another colour than it holds").arg(C).arg(R);
            }
        return {};
    }

    // How much play the run saw, board by board.
    QString Played() const {
        QStringList Lines;
        for (int B = 0; B < 3; ++B) Lines << QString("%1: %2 moves, %3 games ended").arg(BoardNames[B]).arg(Moves[B]).arg(Ends[B]);
        return Lines.join("; ");
    }

private:
    long Moves[3] = {0, 0, 0};
    long Ends[3] = {0, 0, 0};

    int Uniform(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(FRandom); }
    bool Chance(int Percent) { return Uniform(1, 100) <= Percent; }

    QWindow* Window() { return W.Window(); }
    QWidget* Client() { return Form1->Widget(); }
    QPoint ToWindow(QPoint ClientPoint) { return Client()->mapTo(Form1->Window(), ClientPoint); }
    QPoint ToClient(QPoint WindowPoint) { return Client()->mapFrom(Form1->Window(), WindowPoint); }

    // Anywhere in or just outside the window, mostly on and around the boards, and often
    // where a player would click: on a cell where the player to move may play.
    QPoint RandomPoint() {
        const QSize Size = Form1->Window()->size();
        if (Chance(30)) return QPoint(Uniform(-15, Size.width() + 15), Uniform(-15, Size.height() + 15));
        if (Chance(40)) {
            const TBoard B = Boards[Uniform(0, 2)];
            QList<QPoint> Moves;
            for (int C = 0; C < 8; ++C)
                for (int R = 0; R < 8; ++R)
                    if (Legal(Tags(B), PlayerOf(B), C, R)) Moves << CellAt(B, C, R);
            if (!Moves.isEmpty()) return ToWindow(Moves[Uniform(0, Moves.size() - 1)] + QPoint(Uniform(-9, 9), Uniform(-9, 9)));
        }
        const int Left[] = {44, 224, 405}, Top = 94;
        return ToWindow(QPoint(Left[Uniform(0, 2)] + Uniform(0, 182), Top + Uniform(0, 182)));
    }

    Qt::MouseButton RandomButton() {
        const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return Buttons[Uniform(0, 3)];
    }

    Qt::KeyboardModifiers RandomKeys() {
        const int R = Uniform(0, 9);
        return R < 6 ? Qt::NoModifier : R < 8 ? Qt::ShiftModifier : Qt::ControlModifier;
    }

    // The boards a point of the window lies on, by their cells or their reset button.
    void Reaches(QPoint WindowPoint, bool (&Reach)[3]) {
        const QPoint P = ToClient(WindowPoint);
        const QRect Areas[] = {{50, 100, 160, 160}, {229, 99, 162, 162}, {410, 100, 171, 171}};
        const TButton* Resets[] = {Form1->ResetBtn1, Form1->ResetBtn2, Form1->ResetBtn3};
        for (int B = 0; B < 3; ++B) {
            const TRect R = Resets[B]->BoundsRect();
            if (Areas[B].contains(P) || QRect(R.Left, R.Top, R.Width(), R.Height()).contains(P)) Reach[B] = true;
        }
    }

    // The keyboard reaches the focused control: the grid, or a reset button's board.
    void FocusReaches(bool (&Reach)[3]) {
        const TWinControl* F = Form1->ActiveControl();
        if (F == Form1->Board3Grid || F == Form1->ResetBtn3) Reach[2] = true;
        if (F == Form1->ResetBtn1) Reach[0] = true;
        if (F == Form1->ResetBtn2) Reach[1] = true;
    }

    static QString Describe(const TBoardState& S) {
        return QString("%1 | player %2, %3-%4 | '%5' | '%6'")
            .arg(S.Cells.join(' ')).arg(S.Player).arg(S.Red).arg(S.Blue).arg(S.Status, S.Message);
    }
    static QString Describe(QPoint P) { return QString("(%1, %2)").arg(P.x()).arg(P.y()); }
    static QString Describe(Qt::MouseButton B) {
        return B == Qt::LeftButton ? "left" : B == Qt::RightButton ? "right" : "middle";
    }
    static QString Describe(Qt::KeyboardModifiers K) {
        return K == Qt::ShiftModifier ? " with Shift" : K == Qt::ControlModifier ? " with Ctrl" : "";
    }

    QString Next(bool (&Reach)[3]) {
        const int Kind = Uniform(0, 999);  // in thousandths
        if (Kind < 150) {  // a player's move: a click on a cell where the player to move may play
            const int Index = Uniform(0, 2);
            const TBoard B = Boards[Index];
            QList<QPoint> Moves;
            for (int C = 0; C < 8; ++C)
                for (int R = 0; R < 8; ++R)
                    if (Legal(Tags(B), PlayerOf(B), C, R)) Moves << ToWindow(CellAt(B, C, R));
            if (Moves.isEmpty()) return "no move to play";
            const QPoint At = Moves[Uniform(0, Moves.size() - 1)] + QPoint(Uniform(-8, 8), Uniform(-8, 8));
            const Qt::MouseButton Button = B == Shapes ? RandomButton() : Qt::LeftButton;
            Reaches(At, Reach);
            W.Click(At, Button);
            return QString("%1 click at %2, a move on the %3").arg(Describe(Button), Describe(At), BoardNames[Index]);
        }
        if (Kind < 600) {  // press here, maybe move, release there
            const Qt::MouseButton B = RandomButton();
            const Qt::KeyboardModifiers K = RandomKeys();
            const QPoint From = RandomPoint();
            const QPoint To = Chance(50) ? From : RandomPoint();
            Reaches(From, Reach);
            FocusReaches(Reach);  // a grid given the focus by the press can be wheeled later, not now
            QTest::mousePress(Window(), B, K, From);
            if (From != To && Chance(50)) QTest::mouseMove(Window(), (From + To) / 2);
            if (From != To) QTest::mouseMove(Window(), To);
            // Only now: pressing or dragging on a scroll bar may have scrolled the boards.
            Reaches(To, Reach);
            QTest::mouseRelease(Window(), B, K, To);
            return QString("%1 press at %2, release at %3%4").arg(Describe(B), Describe(From), Describe(To), Describe(K));
        }
        if (Kind < 660) {
            const QPoint At = RandomPoint();
            const Qt::MouseButton B = RandomButton();
            Reaches(At, Reach);
            QTest::mouseDClick(Window(), B, {}, At);
            Reaches(At, Reach);  // the first press may have scrolled a board under the second
            return QString("%1 double click at %2").arg(Describe(B), Describe(At));
        }
        if (Kind < 740) {
            const int Angle = Chance(70) ? 120 * (Chance(50) ? 1 : -1) : Uniform(-60, 60);
            const QPoint At = RandomPoint();
            FocusReaches(Reach);
            W.Wheel(At, Angle);
            return QString("wheel %1 at %2").arg(Angle).arg(Describe(At));
        }
        if (Kind < 970) {
            const Qt::Key Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,
                                    Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Backtab,
                                    Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter,  Qt::Key_A,     Qt::Key_Z};
            Qt::Key Key = Keys[Uniform(0, std::size(Keys) - 1)];
            // Space and Enter press whichever reset button has the focus, "Reset 1" from the
            // start: rarer, so that games on that board also get to their end.
            if ((Key == Qt::Key_Space || Key == Qt::Key_Return || Key == Qt::Key_Enter) && Chance(80))
                Key = Keys[Uniform(0, 9)];
            const Qt::KeyboardModifiers K = Key == Qt::Key_Backtab ? Qt::ShiftModifier : RandomKeys();
            FocusReaches(Reach);
            W.Key(Key, K);
            return QString("key %1%2").arg(QKeySequence(Key).toString(), Describe(K));
        }
        if (Kind < 972) {
            TButton* Resets[] = {Form1->ResetBtn1, Form1->ResetBtn2, Form1->ResetBtn3};
            const int B = Uniform(0, 2);
            const TRect R = Resets[B]->BoundsRect();
            const QPoint At = ToWindow(QPoint(R.Left + R.Width() / 2, R.Top + R.Height() / 2));
            Reach[B] = true;
            Reaches(At, Reach);
            W.Click(At);
            return QString("click on Reset %1 at %2").arg(B + 1).arg(Describe(At));
        }
        const QSize Size(Uniform(250, 900), Uniform(200, 650));
        Form1->Window()->resize(Size);
        QApplication::processEvents();
        return QString("resize to %1 x %2").arg(Size.width()).arg(Size.height());
    }

    std::mt19937_64 FRandom;
    TNoBrowser FNoBrowser;
    TWindowFixture W;
};

// Input sent outside the window is part of the game here, and the offscreen platform has no
// popups to raise and no browser: none of that needs saying.
void Quiet(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Message.contains("occurs outside target window") || Message.startsWith("This plugin does not support")) return;
    std::fprintf(stderr, "%s\n", qPrintable(Message));
    if (Type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool Given = argc > 1 && std::string(argv[1]) != "random";
    const std::uint64_t Seed = Given ? std::stoull(argv[1]) : std::random_device()();
    const long Events = argc > 2 ? std::stol(argv[2]) : 30000;
    std::printf("soak: seed %llu, %ld events\n", static_cast<unsigned long long>(Seed), Events);
    std::fflush(stdout);
    qInstallMessageHandler(Quiet);
    TApplication App(argv[0]);
    QString Failure, Played;
    {
        TSoak Soak(Seed);
        Failure = Soak.Run(Events);
        Played = Soak.Played();
    }
    if (!Failure.isEmpty()) {
        std::printf("FAIL: seed %llu, %s\n  replay: %s %llu %ld\n", static_cast<unsigned long long>(Seed),
                    qPrintable(Failure), argv[0], static_cast<unsigned long long>(Seed), Events);
        return 1;
    }
    std::printf("soak: %ld events, every board kept every rule (%s)\n", Events, qPrintable(Played));
    return 0;
}

#include "SoakTest.moc"
