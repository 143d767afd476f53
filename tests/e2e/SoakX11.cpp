// Seeded random input on the real program through a real X server with no window manager,
// sent with the XTest extension, and checked after every event: the program is alive, it
// answers a ping to its window, each board shows the position of this soak's own reference
// game, and it writes nothing on stderr that is not on the list below. It prints the
// resident memory at the start, at each tenth of the run and at the end, and the least of
// each tenth; a run of ten minutes or more fails when the least of its last tenth is more
// than 2 MB above that of the sixth, the first of its second half.
//   SoakX11 PROGRAM SEED|random SECONDS    DISPLAY set; SoakInX11.sh starts the server
// A failure prints the seed, the event and the boards before and after it; the same seed
// replays the same run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Before Xlib, whose macros (None, Status, ...) would reach into them.
#include "shared/ReferenceGame.h"
#include "shared/WindowMap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace m = ludrix::map;
using ludrix::reference::TGame;
using TClock = std::chrono::steady_clock;

// What the program may write on stderr, and why that is no fault of the program's.
struct TAllowedLine {
    const char* Text;
    const char* Why;
};
const TAllowedLine AllowedLines[] = {
    // Qt's drag loop, once it has the release, still hands on the rest of the input queued
    // behind it before it returns; a press and a move on selected text in there ask for a
    // second drag while the first is not yet over, and Qt refuses it with this line.
    {"QDragManager::drag in possibly invalid state", "input faster than Qt's drag loop ends"},
};

double Since(TClock::time_point T) { return std::chrono::duration<double>(TClock::now() - T).count(); }
void Sleep(double Seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(Seconds)); }

struct TCell {
    int Col = -1, Row = -1;
    friend bool operator==(TCell, TCell) = default;
};

std::string Describe(m::TPlace P) { return "(" + std::to_string(P.X) + ", " + std::to_string(P.Y) + ")"; }
std::string Describe(TCell C) { return std::to_string(C.Col) + "," + std::to_string(C.Row); }

// The program under test, its stderr read a line at a time.
class TProgram {
public:
    void Start(const char* Path, const std::filesystem::path& Home) {
        int Pipe[2];
        if (pipe(Pipe)) throw std::runtime_error("pipe");
        FPid = fork();
        if (FPid == 0) {
            dup2(Pipe[1], 2);
            const int Null = open("/dev/null", O_RDWR);
            dup2(Null, 0), dup2(Null, 1);
            close(Pipe[0]), close(Pipe[1]), close(Null);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            // Private, so that Qt has its runtime directory and says nothing about it.
            setenv("XDG_RUNTIME_DIR", (Home / "runtime").c_str(), 1);
            // The credit line opens its page through xdg-open: here, one that opens nothing.
            setenv("PATH", ((Home / "bin").string() + ":" + getenv("PATH")).c_str(), 1);
            execl(Path, Path, nullptr);
            std::perror(Path);
            _exit(127);
        }
        close(Pipe[1]);
        FErr = Pipe[0];
        fcntl(FErr, F_SETFL, O_NONBLOCK);
    }

    pid_t Pid() const { return FPid; }

    // The lines written since the last call; an unfinished line waits for its end.
    std::vector<std::string> NewLines() {
        char Buffer[4096];
        for (ssize_t N; (N = read(FErr, Buffer, sizeof Buffer)) > 0;) FPartial.append(Buffer, size_t(N));
        std::vector<std::string> Lines;
        for (size_t End; (End = FPartial.find('\n')) != std::string::npos; FPartial.erase(0, End + 1))
            Lines.push_back(FPartial.substr(0, End));
        return Lines;
    }

    // Empty while it runs; else how it ended.
    std::string Ended() {
        if (!FEnded.empty()) return FEnded;
        int Code = 0;
        if (waitpid(FPid, &Code, WNOHANG) != FPid) return {};
        FEnded = WIFSIGNALED(Code)
                     ? "killed by signal " + std::to_string(WTERMSIG(Code)) + " (" + strsignal(WTERMSIG(Code)) + ")"
                     : "exited with status " + std::to_string(WEXITSTATUS(Code));
        return FEnded;
    }

    long RssKb() const {
        std::ifstream Proc("/proc/" + std::to_string(FPid) + "/status");
        for (std::string Line; std::getline(Proc, Line);)
            if (Line.rfind("VmRSS:", 0) == 0) return std::stol(Line.substr(6));
        return -1;
    }

    void Kill() {
        if (FPid > 0 && Ended().empty()) kill(FPid, SIGKILL), waitpid(FPid, nullptr, 0);
    }

private:
    pid_t FPid = -1;
    int FErr = -1;
    std::string FPartial, FEnded;
};

// A child xclip that owns a selection with what it was given; it ends when another client
// takes the selection.
pid_t StartXclip(const char* Selection, const char* Type, const std::string& Data) {
    int Pipe[2];
    if (pipe(Pipe)) return -1;
    const pid_t Pid = fork();
    if (Pid == 0) {
        dup2(Pipe[0], 0);
        const int Null = open("/dev/null", O_WRONLY);
        dup2(Null, 1), dup2(Null, 2);
        close(Pipe[0]), close(Pipe[1]), close(Null);
        // -quiet keeps it in the foreground: this child is the owner, to be killed.
        execlp("xclip", "xclip", "-quiet", "-selection", Selection, "-t", Type, "-i", nullptr);
        _exit(127);
    }
    close(Pipe[0]);
    for (size_t Done = 0; Done < Data.size();) {
        const ssize_t N = write(Pipe[1], Data.data() + Done, Data.size() - Done);
        if (N <= 0) break;
        Done += size_t(N);
    }
    close(Pipe[1]);
    return Pid;
}

// The smallest PNG there is: one transparent pixel.
const unsigned char TinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0xe9, 0xfa, 0xdc, 0xd8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The program's windows come and go: a request on one that has just gone is no failure.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// XDestroyImage is a macro.
void DestroyImage(XImage* I) { XDestroyImage(I); }
using TImage = std::unique_ptr<XImage, void (*)(XImage*)>;

bool Same(m::TPlace A, m::TPlace B) { return A.X == B.X && A.Y == B.Y; }

// A pixel of a 24-bit screen.
m::TRgb Rgb(unsigned long Pixel) { return {int(Pixel >> 16 & 255), int(Pixel >> 8 & 255), int(Pixel & 255)}; }

// All three boards, read from the screen in one piece.
constexpr m::TBox BoardsBox = [] {
    int Top = m::Boards[0].Top, Bottom = 0;
    for (const m::TBox& B : m::Boards) Top = std::min(Top, B.Top), Bottom = std::max(Bottom, B.Top + B.Height);
    const m::TBox& Last = m::Boards[m::BoardCount - 1];
    return m::TBox{m::Boards[0].Left, Top, Last.Left + Last.Width - m::Boards[0].Left, Bottom - Top};
}();

// The boards' cells as the screen shows them: R, B, . empty, ? any other colour, and a
// blank for a cell not wholly in view.
using TPicture = std::array<std::string, 8>;

class TSoak {
public:
    TSoak(std::uint64_t Seed, double Seconds) : FSeed(Seed), FSeconds(Seconds), FRandom(Seed) {}

    // Returns the process's exit status: 0 when every check held.
    int Run(const char* ProgramPath) {
        FHome = std::filesystem::temp_directory_path() / ("soak-x-" + std::to_string(getpid()));
        std::filesystem::create_directories(FHome / "runtime");
        std::filesystem::create_directories(FHome / "bin");
        std::filesystem::permissions(FHome / "runtime", std::filesystem::perms::owner_all);
        std::ofstream(FHome / "bin" / "xdg-open") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(FHome / "bin" / "xdg-open", std::filesystem::perms::owner_all);
        const int Code = Soak(ProgramPath);
        FProgram.Kill();
        for (pid_t& Owner : FOwners) StopXclip(Owner);
        std::filesystem::remove_all(FHome);
        return Code;
    }

private:
    // ---- the X server ------------------------------------------------------------------

    bool OpenDisplay() {
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay) return false;
        XSetErrorHandler(IgnoreXError);
        int Event, Error, Major, Minor;
        if (!XTestQueryExtension(FDisplay, &Event, &Error, &Major, &Minor)) return false;
        FRoot = DefaultRootWindow(FDisplay);
        FScreenWidth = DisplayWidth(FDisplay, DefaultScreen(FDisplay));
        FScreenHeight = DisplayHeight(FDisplay, DefaultScreen(FDisplay));
        FProtocols = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
        FPing = XInternAtom(FDisplay, "_NET_WM_PING", False);
        return true;
    }

    // The program's main window: mapped, with the window's caption and the program's pid.
    bool FindWindow() {
        const Atom PidAtom = XInternAtom(FDisplay, "_NET_WM_PID", False);
        for (const auto Start = TClock::now(); Since(Start) < 20; Sleep(0.05)) {
            if (!FProgram.Ended().empty()) return false;
            for (Window W : TopWindows()) {
                XWindowAttributes A;
                char* Name = nullptr;
                if (!XGetWindowAttributes(FDisplay, W, &A) || A.map_state != IsViewable ||
                    !XFetchName(FDisplay, W, &Name))
                    continue;
                const bool Ours = std::string(Name) == "3 Ludrix styles - Reversi";
                XFree(Name);
                Atom Type;
                int Format;
                unsigned long Count, After;
                unsigned char* Data = nullptr;
                if (Ours &&
                    XGetWindowProperty(FDisplay, W, PidAtom, 0, 1, False, XA_CARDINAL, &Type, &Format, &Count, &After,
                                       &Data) == Success &&
                    Data) {
                    const long Pid = *reinterpret_cast<long*>(Data);
                    XFree(Data);
                    if (Pid == FProgram.Pid()) return FWindow = W, true;
                }
            }
        }
        return false;
    }

    std::vector<Window> TopWindows() {
        Window RootBack, Parent, *Children = nullptr;
        unsigned Count = 0;
        std::vector<Window> Result;
        if (XQueryTree(FDisplay, FRoot, &RootBack, &Parent, &Children, &Count))
            Result.assign(Children, Children + Count);
        if (Children) XFree(Children);
        return Result;
    }

    // Another window in view: a menu, or the picture of a drag. It takes the pointer and the
    // keys, and may cover the boards.
    std::optional<XWindowAttributes> Popup() {
        for (Window W : TopWindows()) {
            XWindowAttributes A;
            if (W != FWindow && XGetWindowAttributes(FDisplay, W, &A) && A.map_state == IsViewable) return A;
        }
        return std::nullopt;
    }

    void ReadGeometry() {
        XWindowAttributes A;
        XGetWindowAttributes(FDisplay, FWindow, &A);
        FWidth = A.width, FHeight = A.height;
        Window Child;
        XTranslateCoordinates(FDisplay, FWindow, FRoot, 0, 0, &FOriginX, &FOriginY, &Child);
    }

    // Qt sends a ping's answer back to the root window, with a mask that reaches a client
    // watching the root's own structure.
    void WatchRoot() { XSelectInput(FDisplay, FRoot, StructureNotifyMask); }

    // Handles what came from the server; true when it held the answer to the last ping.
    bool Pump() {
        bool Answered = false;
        while (XPending(FDisplay)) {
            XEvent E;
            XNextEvent(FDisplay, &E);
            if (E.type == ClientMessage && E.xclient.message_type == FProtocols && Atom(E.xclient.data.l[0]) == FPing &&
                E.xclient.data.l[1] == FPingSerial)
                Answered = true;
        }
        return Answered;
    }

    // A message of the window manager's protocols, as a window manager sends it.
    void SendProtocol(Atom Protocol, long Data) {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = FWindow;
        E.xclient.message_type = FProtocols;
        E.xclient.format = 32;
        E.xclient.data.l[0] = long(Protocol);
        E.xclient.data.l[1] = Data;
        E.xclient.data.l[2] = long(FWindow);
        XSendEvent(FDisplay, FWindow, False, NoEventMask, &E);
        XFlush(FDisplay);
    }

    // One round trip to the window; false on a hang (over 5 s) or a death.
    bool Ping() {
        const auto Start = TClock::now();
        SendProtocol(FPing, ++FPingSerial);
        while (Since(Start) < 5) {
            if (Pump()) {
                const double Ms = Since(Start) * 1000;
                if (Ms > FSlowestPing) FSlowestPing = Ms, FSlowestPingEvent = FEventNumber;
                return true;
            }
            if (!FProgram.Ended().empty()) return false;
            pollfd P{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&P, 1, 20);
        }
        return false;
    }

    // Until the program has taken in everything sent, and painted what that changed: its
    // repaints wait for a short timer after the input.
    bool Settle() {
        XSync(FDisplay, False);
        if (!Ping()) return false;
        Sleep(0.012);
        return Ping() && Ping();
    }

    void MoveTo(m::TPlace P) {
        const int X = std::clamp(FOriginX + P.X, 0, FScreenWidth - 1),
                  Y = std::clamp(FOriginY + P.Y, 0, FScreenHeight - 1);
        XTestFakeMotionEvent(FDisplay, -1, X, Y, 0);
        FPointer = P;
    }
    void Button(unsigned B, bool Down) { XTestFakeButtonEvent(FDisplay, B, Down, 0); }
    void Key(KeySym Sym, bool Down) { XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, Sym), Down, 0); }

    // Keys reach the window when the server gives it the focus, or the focus follows the
    // pointer and the pointer is over it; an open menu takes them itself.
    bool KeysReachWindow() {
        Window Focus;
        int Revert;
        XGetInputFocus(FDisplay, &Focus, &Revert);
        return !Popup() && (Focus == FWindow || (Focus == PointerRoot && InWindow(FPointer)));
    }

    // ---- what can be seen of the window ------------------------------------------------

    bool Small() const { return FWidth < m::ClientWidth || FHeight < m::ClientHeight; }
    // The window less the room its scroll bars may take.
    int ViewWidth() const { return Small() ? FWidth - ScrollBarRoom : FWidth; }
    int ViewHeight() const { return Small() ? FHeight - ScrollBarRoom : FHeight; }
    bool InWindow(m::TPlace P) const { return P.X >= 0 && P.Y >= 0 && P.X < FWidth && P.Y < FHeight; }
    bool InView(m::TPlace P) const {
        return !FMaybeScrolled && P.X >= 0 && P.Y >= 0 && P.X < ViewWidth() && P.Y < ViewHeight();
    }
    bool InView(const m::TBox& B) const {
        return InView(m::TPlace{B.Left, B.Top}) && InView(m::TPlace{B.Left + B.Width - 1, B.Top + B.Height - 1});
    }
    bool CellInView(int Board, TCell C) const { return InView(m::CellBox(Board, C.Col, C.Row)); }
    bool BoardInView(int Board) const { return InView(m::Boards[Board]); }

    // The cell a point of the window is on, when it is in view; Board -1 off the boards.
    struct TSpot {
        int Board = -1;
        TCell Cell;
    };
    TSpot SpotAt(m::TPlace P) const {
        TSpot S;
        if (!InView(P)) return S;
        S.Board = m::BoardAt(P.X, P.Y, S.Cell.Col, S.Cell.Row);
        return S;
    }
    int ResetAt(m::TPlace P) const {
        for (int B = 0; B < m::BoardCount; ++B)
            if (InView(P) && m::ResetButtons[B].Contains(P.X, P.Y)) return B;
        return -1;
    }

    TPicture Read() {
        TPicture Picture;
        const int Right = std::min(BoardsBox.Left + BoardsBox.Width, ViewWidth());
        const int Bottom = std::min(BoardsBox.Top + BoardsBox.Height, ViewHeight());
        TImage Image(nullptr, DestroyImage);
        if (!FMaybeScrolled && Right > BoardsBox.Left && Bottom > BoardsBox.Top)
            Image.reset(XGetImage(FDisplay, FRoot, FOriginX + BoardsBox.Left, FOriginY + BoardsBox.Top,
                                  unsigned(Right - BoardsBox.Left), unsigned(Bottom - BoardsBox.Top), AllPlanes,
                                  ZPixmap));
        for (int B = 0; B < m::BoardCount; ++B)
            for (int Row = 0; Row < 8; ++Row) {
                std::string Line(8, ' ');
                for (int Col = 0; Col < 8; ++Col) {
                    if (!Image || !CellInView(B, {Col, Row})) continue;
                    const m::TPlace P = m::CellCentre(B, Col, Row);
                    const m::TRgb C = Rgb(XGetPixel(Image.get(), P.X - BoardsBox.Left, P.Y - BoardsBox.Top));
                    Line[Col] = C == m::Red ? 'R' : C == m::Blue ? 'B' : C == Empty(B) ? '.' : '?';
                }
                Picture[Row] += Line;
            }
        return Picture;
    }
    m::TRgb Empty(int Board) const { return Board == m::GridBoard ? FFace : m::Silver; }
    static std::string PictureRow(const TPicture& P, int Board, int Row) { return P[Row].substr(8 * Board, 8); }

    bool Shows(const TPicture& P, int Board, const TGame& G) const {
        for (int Row = 0; Row < 8; ++Row)
            for (int Col = 0; Col < 8; ++Col) {
                const char Shown = P[Row][8 * Board + Col];
                if (Shown != ' ' && Shown != G.Cells[Row][Col]) return false;
            }
        return true;
    }

    // ---- the soak's own account of the window ------------------------------------------

    // What one event may do to each board; Required, when set, is what it must do.
    struct TOutcome {
        std::string What;
        TGame Game;
        std::optional<TCell> Moved;
    };
    struct TEvent {
        std::string Text;
        std::array<std::vector<TCell>, m::BoardCount> Moves;
        std::array<bool, m::BoardCount> Reset{};
        int Required = -1;
        std::optional<TCell> RequiredMove;  // else the required change is a reset
    };

    // Which control may hold the keyboard focus, one bit each, in their tab order.
    enum TFocus { FocusReset1, FocusReset2, FocusReset3, FocusMemo, FocusGrid, FocusCount };
    static unsigned Bit(int F) { return 1u << F; }
    static unsigned TabbedOn(unsigned Set, int By, bool OnlyButtons) {
        unsigned Result = 0;
        for (int F = 0; F < FocusCount; ++F)
            if (Set & Bit(F))
                Result |= OnlyButtons && F > FocusReset3 ? Bit(F) : Bit((F + By + FocusCount) % FocusCount);
        return Result;
    }
    bool MayHold(int F) const { return FFocus & Bit(F); }
    void FocusTo(unsigned Set, bool Surely) { FFocus = Surely ? Set : FFocus | Set; }

    int Uniform(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(FRandom); }
    bool Chance(int Percent) { return Uniform(1, 100) <= Percent; }

    // ---- input -------------------------------------------------------------------------

    // Where the pointer may go: nowhere that scrolls the window or plays a cell out of view.
    bool Allowed(m::TPlace P) const {
        if (!InWindow(P)) return true;
        if (!InView(P)) return false;
        int Col, Row;
        const int B = m::BoardAt(P.X, P.Y, Col, Row);
        if (B >= 0 && Col >= 0 && !CellInView(B, {Col, Row})) return false;
        const int R = ResetAt(P);
        return R < 0 || BoardInView(R);
    }

    m::TPlace RandomPoint() {
        for (int Try = 0; Try < 20; ++Try) {
            m::TPlace P;
            const int Kind = Uniform(0, 99);
            if (Kind < 25) {
                P = {Uniform(-15, FWidth + 15), Uniform(-15, FHeight + 15)};
            } else if (Kind < 60) {
                const int B = Uniform(0, m::BoardCount - 1);
                const std::vector<TCell> Legal = LegalInView(B);
                if (Legal.empty()) continue;
                const TCell C = Legal[size_t(Uniform(0, int(Legal.size()) - 1))];
                const m::TPlace Centre = m::CellCentre(B, C.Col, C.Row);
                P = {Centre.X + Uniform(-10, 10), Centre.Y + Uniform(-10, 10)};
            } else if (Kind < 90) {
                const m::TBox& Box = m::Boards[Uniform(0, m::BoardCount - 1)];
                P = {Box.Left + Uniform(-6, Box.Width + 6), Box.Top + Uniform(-6, Box.Height + 6)};
            } else if (Kind < 92) {
                P = Inside(m::ResetButtons[Uniform(0, m::BoardCount - 1)]);
            } else {
                P = Inside(m::Memo);
            }
            if (Allowed(P)) return P;
        }
        return {FWidth + 5, FHeight + 5};
    }
    m::TPlace Inside(const m::TBox& B) { return {B.Left + Uniform(0, B.Width - 1), B.Top + Uniform(0, B.Height - 1)}; }

    std::vector<TCell> LegalInView(int B) const {
        std::vector<TCell> Cells;
        for (int Row = 0; Row < 8; ++Row)
            for (int Col = 0; Col < 8; ++Col)
                if (FGame[B].Legal(Col, Row) && CellInView(B, {Col, Row})) Cells.push_back({Col, Row});
        return Cells;
    }

    struct TPress {
        unsigned Button = 0;
        m::TPlace At;
        TClock::time_point When;
    };

    // A press, and what it does: the grid plays on a left press, and a press on a control
    // that takes the focus gives it the focus.
    void Press(m::TPlace P, unsigned B, TEvent& E, bool Shift = false) {
        const bool Delivered = !Popup();  // a press that closes a menu goes no further
        MoveTo(P);
        Button(B, true);
        FLastPress = {B, P, TClock::now()};
        const TSpot S = SpotAt(P);
        if (S.Board == m::GridBoard && S.Cell.Col >= 0 && B == Button1 && !Shift)
            E.Moves[m::GridBoard].push_back(S.Cell);
        if (const int R = ResetAt(P); R >= 0) FocusTo(Bit(FocusReset1 + R), Delivered);
        if (InView(P) && m::Memo.Contains(P.X, P.Y)) FocusTo(Bit(FocusMemo), Delivered);
        if (InView(P) && m::Boards[m::GridBoard].Contains(P.X, P.Y)) FocusTo(Bit(FocusGrid), Delivered);
    }

    // The release ends a click: the panel plays when the left button comes up over the cell
    // it went down on; a circle plays on any button's release, the one pressed for the left
    // button, else the one under the pointer; a Reset button resets on a left click.
    void Release(m::TPlace P, unsigned B, TEvent& E) {
        MoveTo(P);
        Button(B, false);
        const TSpot From = SpotAt(FLastPress.At), To = SpotAt(P);
        if (B == Button1) {
            if (From.Board == m::PanelBoard && From.Cell.Col >= 0 && To.Board == From.Board && To.Cell == From.Cell)
                E.Moves[m::PanelBoard].push_back(From.Cell);
            if (From.Board == m::ShapeBoard && From.Cell.Col >= 0) E.Moves[m::ShapeBoard].push_back(From.Cell);
            if (const int R = ResetAt(FLastPress.At); R >= 0 && ResetAt(P) == R) E.Reset[size_t(R)] = true;
        } else if (To.Board == m::ShapeBoard && To.Cell.Col >= 0) {
            E.Moves[m::ShapeBoard].push_back(To.Cell);
        }
    }

    void Click(m::TPlace P, unsigned B, TEvent& E) {
        Press(P, B, E);
        XSync(FDisplay, False);
        Release(P, B, E);
    }

    // Qt takes two presses of one button close in time and place as a double click, which
    // plays no cell on the panels or the grid.
    void NoDoubleClick(m::TPlace P, unsigned B) {
        const double Left = 0.6 - Since(FLastPress.When);
        if (FLastPress.Button == B && std::abs(P.X - FLastPress.At.X) <= 12 && std::abs(P.Y - FLastPress.At.Y) <= 12 &&
            Left > 0)
            Sleep(Left);
    }

    void CloseMenus(std::string& Text) {
        for (int Try = 0; Try < 3; ++Try) {
            const std::optional<XWindowAttributes> P = Popup();
            if (!P) return;
            Key(XK_Escape, true), Key(XK_Escape, false);
            Settle();
            Text += " [Escape on a window " + std::to_string(P->width) + "x" + std::to_string(P->height) + " at " +
                    Describe(m::TPlace{P->x - FOriginX, P->y - FOriginY}) + (P->override_redirect ? "" : ", managed") +
                    "]";
        }
    }

    static const char* ButtonName(unsigned B) { return B == Button1 ? "left" : B == Button2 ? "middle" : "right"; }
    unsigned RandomButton() {
        const unsigned Buttons[] = {Button1, Button1, Button3, Button2};
        return Buttons[Uniform(0, 3)];
    }

    // ---- the events --------------------------------------------------------------------

    TEvent Next() {
        if (FMaybeScrolled) return Chance(35) ? Resize() : Chance(15) ? Clipboard() : KeyEvent(true);
        const int Kind = Uniform(0, 999);
        if (Kind < 220) return Deliberate();
        if (Kind < 500) return PressAndRelease();
        if (Kind < 550) return DoubleClick();
        if (Kind < 590) return DragMemoText();
        if (Kind < 650) return Wheel();
        if (Kind < 900) return KeyEvent(false);
        if (Kind < 940) return Clipboard();
        if (Kind < 980) return Resize();
        if (Kind < 985) return ResetClick();
        return ScrollBarDrag();
    }

    // A player's move: a click on the middle of a cell where the player to move may play;
    // on a board whose game is over, a click on its Reset button.
    TEvent Deliberate() {
        TEvent E;
        CloseMenus(E.Text);
        const int First = Uniform(0, m::BoardCount - 1);
        for (int I = 0; I < m::BoardCount; ++I) {
            const int B = (First + I) % m::BoardCount;
            const std::vector<TCell> Legal = LegalInView(B);
            const bool Restart = FGame[B].Over && BoardInView(B) && InView(m::ResetButtons[B]);
            if (Legal.empty() && !Restart) continue;
            const TCell C = Restart ? TCell{} : Legal[size_t(Uniform(0, int(Legal.size()) - 1))];
            const m::TPlace P = Restart ? m::ResetButtons[B].Centre() : m::CellCentre(B, C.Col, C.Row);
            const unsigned Button = B == m::ShapeBoard && !Restart ? RandomButton() : Button1;
            NoDoubleClick(P, Button);
            Click(P, Button, E);
            E.Required = B;
            if (!Restart) E.RequiredMove = C;
            E.Text = std::string(ButtonName(Button)) + " click at " + Describe(P) + ": " +
                     (Restart ? "Reset " + std::to_string(B + 1)
                              : "a move at " + Describe(C) + " on the " + m::BoardNames[B]) +
                     E.Text;
            return E;
        }
        return PressAndRelease();
    }

    TEvent PressAndRelease() {
        TEvent E;
        const unsigned B = RandomButton();
        const int Keys = Uniform(0, 9);
        const KeySym Modifier = Keys < 6 ? NoSymbol : Keys < 8 ? XK_Shift_L : XK_Control_L;
        const m::TPlace From = RandomPoint(), To = Chance(50) ? From : RandomPoint();
        if (Modifier != NoSymbol) Key(Modifier, true);
        Press(From, B, E, Modifier == XK_Shift_L);
        if (!Same(From, To)) {
            if (Chance(50)) MoveTo({(From.X + To.X) / 2, (From.Y + To.Y) / 2}), XSync(FDisplay, False);
            MoveTo(To);
        }
        XSync(FDisplay, False);
        Release(To, B, E);
        if (Modifier != NoSymbol) Key(Modifier, false);
        E.Text = std::string(ButtonName(B)) + " press at " + Describe(From) + ", release at " + Describe(To) +
                 (Modifier == XK_Shift_L     ? " with Shift"
                  : Modifier == XK_Control_L ? " with Ctrl"
                                             : "");
        return E;
    }

    TEvent DoubleClick() {
        TEvent E;
        const unsigned B = RandomButton();
        const m::TPlace P = RandomPoint();
        Click(P, B, E);
        Click(P, B, E);
        E.Text = std::string(ButtonName(B)) + " double click at " + Describe(P);
        return E;
    }

    // Text selected in the memo with one drag, then that selection dragged out onto a board.
    TEvent DragMemoText() {
        TEvent E;
        const int LineY = m::Memo.Top + 11 + 15 * Uniform(0, 2);
        const int X1 = m::Memo.Left + Uniform(8, 150), X2 = X1 + Uniform(30, 250);
        const m::TPlace A{X1, LineY}, Z{X2, LineY}, Grab{(X1 + X2) / 2, LineY};
        const m::TPlace To = RandomPoint();
        if (!InView(A) || !InView(Z) || !Allowed(To)) return PressAndRelease();
        const bool Fast = Chance(30);
        auto Pause = [&] { XSync(FDisplay, False), Fast ? void() : Sleep(0.005 * Uniform(0, 6)); };
        Press(A, Button1, E);
        MoveTo({(X1 + X2) / 2, LineY}), Pause();
        MoveTo(Z), Pause();
        Release(Z, Button1, E);
        Pause();
        Press(Grab, Button1, E);
        const int Steps = Uniform(2, 6);
        for (int S = 1; S <= Steps; ++S) {
            MoveTo({Grab.X + (To.X - Grab.X) * S / Steps, Grab.Y + (To.Y - Grab.Y) * S / Steps});
            Pause();
        }
        Release(To, Button1, E);
        E.Text = "memo text from " + Describe(A) + " to " + Describe(Z) + " selected, dragged from " + Describe(Grab) +
                 " to " + Describe(To) + (Fast ? ", fast" : "");
        return E;
    }

    TEvent Wheel() {
        TEvent E;
        const m::TPlace P = RandomPoint();
        const bool Down = Chance(50);
        const unsigned B = Down ? Button5 : Button4;
        if (MayHold(FocusGrid)) GridKeyMove(E, {FGridCurrent.Col, FGridCurrent.Row + (Down ? 1 : -1)});
        // A focused memo that has turned its text to the end hands the wheel on to the window.
        const bool MayScroll = Small() && MayHold(FocusMemo);
        if (!GridMovesInView(E) || (MayScroll && !E.Moves[m::GridBoard].empty())) return KeyEvent(false);
        MoveTo(P);
        Button(B, true), Button(B, false);
        if (MayScroll) FMaybeScrolled = true;
        E.Text = std::string("wheel ") + (Down ? "down" : "up") + " at " + Describe(P);
        return E;
    }
    bool GridMovesInView(const TEvent& E) const {
        for (const TCell& C : E.Moves[m::GridBoard])
            if (FGame[m::GridBoard].Legal(C.Col, C.Row) && !CellInView(m::GridBoard, C)) return false;
        return true;
    }

    // The grid's current cell would go to To: a move there, when To is on the board.
    void GridKeyMove(TEvent& E, TCell To) {
        if (To.Col >= 0 && To.Col < 8 && To.Row >= 0 && To.Row < 8 && !(To == FGridCurrent))
            E.Moves[m::GridBoard].push_back(To);
    }

    enum TModifiers { Plain = 0, WithShift = 1, WithCtrl = 2, AnyModifiers = 3 };
    struct TKey {
        const char* Name;
        KeySym Sym;
        int Modifiers;
        bool Navigates;  // may move the focus or the grid's current cell, or scroll
    };

    // Safe: no key that could change a board out of sight.
    TEvent KeyEvent(bool Safe) {
        static const TKey Keys[] = {
            {"Tab", XK_Tab, Plain, true},           {"Tab", XK_Tab, WithShift, true},
            {"Left", XK_Left, AnyModifiers, true},  {"Right", XK_Right, AnyModifiers, true},
            {"Up", XK_Up, AnyModifiers, true},      {"Down", XK_Down, AnyModifiers, true},
            {"Home", XK_Home, AnyModifiers, true},  {"End", XK_End, AnyModifiers, true},
            {"PgUp", XK_Prior, AnyModifiers, true}, {"PgDn", XK_Next, AnyModifiers, true},
            {"letter", XK_a, WithShift, false},     {"letter", XK_a, Plain, false},
            {"A", XK_a, WithCtrl, false},           {"C", XK_c, WithCtrl, false},
            {"V", XK_v, WithCtrl, false},           {"X", XK_x, WithCtrl, false},
            {"Z", XK_z, WithCtrl, false},           {"Insert", XK_Insert, WithShift, false},
            {"Space", XK_space, Plain, false},      {"Return", XK_Return, Plain, false},
            {"Escape", XK_Escape, Plain, false},
        };
        for (int Try = 0; Try < 30; ++Try) {
            TEvent E;
            const TKey& K = Keys[Uniform(0, int(std::size(Keys)) - 1)];
            const bool Presses = K.Sym == XK_space || K.Sym == XK_Return;
            // Rarer, so that games get to their end: a focused Reset button answers them.
            if (Presses && Chance(85)) continue;
            const int Roll = Uniform(0, 9);
            const bool Shift = K.Modifiers == AnyModifiers ? Roll >= 6 && Roll < 8 : K.Modifiers == WithShift;
            const bool Ctrl = K.Modifiers == AnyModifiers ? Roll >= 8 : K.Modifiers == WithCtrl;
            const KeySym Sym = std::string(K.Name) == "letter" ? KeySym(XK_a + Uniform(0, 25)) : K.Sym;
            if (MayHold(FocusGrid)) GridTargets(Sym, Ctrl, E);
            for (int B = 0; B < m::BoardCount; ++B) E.Reset[size_t(B)] = Presses && MayHold(FocusReset1 + B);
            const bool Resets = E.Reset[0] || E.Reset[1] || E.Reset[2];
            // The window's scroll area scrolls to a control given the focus, and takes the
            // page keys that a focused button leaves: then nothing in it can be checked, so
            // such a key must change no board.
            const bool MayScroll = Small() && K.Navigates && (K.Sym == XK_Tab || FFocus & ~Bit(FocusGrid));
            const bool Changes = Resets || !E.Moves[m::GridBoard].empty();
            if (!GridMovesInView(E) || !ResetsInView(E) || ((Safe || MayScroll) && Changes)) continue;
            const bool Reach = KeysReachWindow();
            if (Shift) Key(XK_Shift_L, true);
            if (Ctrl) Key(XK_Control_L, true);
            Key(Sym, true), Key(Sym, false);
            if (Ctrl) Key(XK_Control_L, false);
            if (Shift) Key(XK_Shift_L, false);
            // A focused button hands the focus on at an arrow key, as at Tab.
            if (K.Sym == XK_Tab) FocusTo(TabbedOn(FFocus, Shift ? -1 : 1, false), Reach);
            if (K.Sym == XK_Left || K.Sym == XK_Up) FocusTo(TabbedOn(FFocus, -1, true), Reach);
            if (K.Sym == XK_Right || K.Sym == XK_Down) FocusTo(TabbedOn(FFocus, 1, true), Reach);
            if (MayScroll) FMaybeScrolled = true;
            E.Text = std::string("key ") + (Ctrl ? "Ctrl+" : "") + (Shift ? "Shift+" : "") +
                     (Sym == K.Sym ? K.Name : XKeysymToString(Sym)) + (Reach ? "" : " (may not reach the window)");
            return E;
        }
        return Resize();
    }

    void GridTargets(KeySym Sym, bool Ctrl, TEvent& E) {
        const TCell C = FGridCurrent;
        switch (Sym) {
        case XK_Up:
            if (!Ctrl) GridKeyMove(E, {C.Col, C.Row - 1});
            break;
        case XK_Down:
            if (!Ctrl) GridKeyMove(E, {C.Col, C.Row + 1});
            break;
        case XK_Left: GridKeyMove(E, {Ctrl ? 0 : C.Col - 1, C.Row}); break;
        case XK_Right: GridKeyMove(E, {Ctrl ? 7 : C.Col + 1, C.Row}); break;
        case XK_Home: GridKeyMove(E, Ctrl ? TCell{0, 0} : TCell{0, C.Row}); break;
        case XK_End: GridKeyMove(E, Ctrl ? TCell{7, 7} : TCell{7, C.Row}); break;
        case XK_Prior: GridKeyMove(E, {C.Col, 0}); break;
        case XK_Next: GridKeyMove(E, {C.Col, 7}); break;
        default: break;
        }
    }

    bool ResetsInView(const TEvent& E) const {
        for (int B = 0; B < m::BoardCount; ++B)
            if (E.Reset[size_t(B)] && !BoardInView(B)) return false;
        return true;
    }

    TEvent ResetClick() {
        TEvent E;
        const int B = Uniform(0, m::BoardCount - 1);
        const m::TPlace P = Inside(m::ResetButtons[B]);
        if (!Allowed(P)) return PressAndRelease();
        const unsigned Button = RandomButton();
        Click(P, Button, E);
        E.Text = std::string(ButtonName(Button)) + " click on Reset " + std::to_string(B + 1) + " at " + Describe(P);
        return E;
    }

    // A press on one of the window's scroll bars, dragged along it: where they surely are.
    TEvent ScrollBarDrag() {
        TEvent E;
        const bool Vertical = FHeight < m::Memo.Top + m::Memo.Height + m::CreditLine.Height;
        const bool Horizontal = FWidth < m::Memo.Left + m::Memo.Width;
        if (!Vertical && !Horizontal) return PressAndRelease();
        const bool UseVertical = Vertical && (!Horizontal || Chance(50));
        auto OnBar = [&] {
            return UseVertical ? m::TPlace{FWidth - 1 - Uniform(0, 6), Uniform(0, std::max(0, ViewHeight() - 1))}
                               : m::TPlace{Uniform(0, std::max(0, ViewWidth() - 1)), FHeight - 1 - Uniform(0, 6)};
        };
        const m::TPlace From = OnBar(), To = OnBar();
        const unsigned B = Chance(80) ? Button1 : Button2;
        MoveTo(From);
        Button(B, true);
        FLastPress = {B, From, TClock::now()};
        MoveTo(To);
        Button(B, false);
        FMaybeScrolled = true;
        E.Text = std::string(ButtonName(B)) + " drag on the " + (UseVertical ? "vertical" : "horizontal") +
                 " scroll bar from " + Describe(From) + " to " + Describe(To);
        return E;
    }

    TEvent Resize() {
        TEvent E;
        int W, H;
        if (Small() ? Chance(85) : Chance(60)) {
            W = Uniform(m::ClientWidth, 2000), H = Uniform(m::ClientHeight, 1500);
        } else if (Chance(15)) {
            W = Uniform(1, 30), H = Uniform(1, 30);
        } else {
            W = Uniform(1, 2000), H = Uniform(1, 1500);
            if (Chance(50))
                W = Uniform(1, m::ClientWidth - 1);
            else
                H = Uniform(1, m::ClientHeight - 1);
        }
        XResizeWindow(FDisplay, FWindow, unsigned(W), unsigned(H));
        XSync(FDisplay, False);
        ReadGeometry();
        if (!Small()) FMaybeScrolled = false;
        E.Text = "resize to " + std::to_string(W) + " x " + std::to_string(H);
        if (FWidth != W || FHeight != H)
            E.Text += " (is " + std::to_string(FWidth) + " x " + std::to_string(FHeight) + ")";
        return E;
    }

    // The clipboard or the primary selection: owned by an xclip with a text, a large text,
    // an empty one or an image; owned by nobody; or left by an owner killed.
    TEvent Clipboard() {
        TEvent E;
        const int Which = Uniform(0, 1);
        const char* Name = Which ? "primary" : "clipboard";
        const Atom Selection = Which ? XA_PRIMARY : XInternAtom(FDisplay, "CLIPBOARD", False);
        pid_t& Owner = FOwners[size_t(Which)];
        const int Kind = Uniform(0, 99);
        if (Kind < 15) {
            StopXclip(Owner);
            XSetSelectionOwner(FDisplay, Selection, 0, CurrentTime);
            E.Text = std::string("the ") + Name + " selection left with no owner";
            return E;
        }
        std::string Data, Type = "UTF8_STRING";
        if (Kind < 40) {
            Data = "gone";
            E.Text = "a text, and then killed";
        } else if (Kind < 50) {
            E.Text = "an empty text";
        } else if (Kind < 60) {
            Type = "image/png", Data.assign(reinterpret_cast<const char*>(TinyPng), sizeof TinyPng);
            E.Text = "a PNG image";
        } else {
            Data = Kind < 66 ? BigText() : SmallText();
            E.Text = "a text of " + std::to_string(Data.size()) + " bytes";
        }
        StopXclip(Owner);
        const Window Before = XGetSelectionOwner(FDisplay, Selection);
        Owner = StartXclip(Name, Type.c_str(), Data);
        for (const auto Start = TClock::now(); Since(Start) < 3;) {
            const Window Now = XGetSelectionOwner(FDisplay, Selection);
            if (Now && Now != Before) break;
            Sleep(0.005);
        }
        if (Kind < 40) StopXclip(Owner);
        E.Text = std::string("the ") + Name + " selection owned by xclip with " + E.Text;
        return E;
    }
    void StopXclip(pid_t& Pid) {
        if (Pid <= 0) return;
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
    std::string SmallText() {
        static const char* const Words[] = {"Reversi ", "board ", "\n", "Ünïcødé ", "€ ", "\t", "x", "  "};
        std::string Text;
        for (int I = Uniform(1, 12); I > 0; --I) Text += Words[Uniform(0, int(std::size(Words)) - 1)];
        return Text;
    }
    std::string BigText() {
        std::string Line;
        for (int I = 0; I < 70; ++I) Line += char('a' + Uniform(0, 25));
        Line += '\n';
        std::string Text;
        for (long Size = Uniform(1, 4) << 20; long(Text.size()) < Size;) Text += Line;
        return Text;
    }

    // ---- the checks --------------------------------------------------------------------

    std::string Judge(const TEvent& E) {
        std::array<std::vector<TOutcome>, m::BoardCount> Outcomes;
        for (int B = 0; B < m::BoardCount; ++B) {
            std::vector<TOutcome>& O = Outcomes[size_t(B)];
            if (E.Required == B && E.RequiredMove) {
                TGame G = FGame[B];
                G.Play(E.RequiredMove->Col, E.RequiredMove->Row);
                O.push_back({"a move at " + Describe(*E.RequiredMove), G, E.RequiredMove});
            }
            if (E.Required == B) {
                if (!E.RequiredMove) O.push_back({"a reset", TGame{}, std::nullopt});
                continue;
            }
            O.push_back({"unchanged", FGame[B], std::nullopt});
            for (const TCell& C : E.Moves[size_t(B)])
                if (TGame G = FGame[B]; G.Play(C.Col, C.Row)) O.push_back({"a move at " + Describe(C), G, C});
            if (E.Reset[size_t(B)]) O.push_back({"a reset", TGame{}, std::nullopt});
        }
        const auto Start = TClock::now();
        for (bool Again = true;;) {
            const TPicture Shown = Read();
            int Wrong = -1;
            std::array<const TOutcome*, m::BoardCount> Match{};
            for (int B = 0; B < m::BoardCount && Wrong < 0; ++B) {
                for (const TOutcome& O : Outcomes[size_t(B)])
                    if (Shows(Shown, B, O.Game)) {
                        Match[size_t(B)] = &O;
                        break;
                    }
                if (!Match[size_t(B)]) Wrong = B;
            }
            // A change that the event could make may not be on the screen yet: a second look.
            bool Unchanged = false;
            for (int B = 0; B < m::BoardCount && Wrong < 0; ++B)
                Unchanged |= Outcomes[size_t(B)].size() > 1 && Match[size_t(B)]->What == "unchanged";
            if (Wrong < 0 && Unchanged && Again) {
                Again = false;
                Sleep(0.03);
                continue;
            }
            if (Wrong < 0) {
                for (int B = 0; B < m::BoardCount; ++B) Commit(B, *Match[size_t(B)], E.Required == B);
                FInView += BoardInView(0) && BoardInView(1) && BoardInView(2);
                return {};
            }
            if (Since(Start) > 0.5) return Failure(E, Wrong, Outcomes[size_t(Wrong)]);
            Sleep(0.02);
        }
    }

    void Commit(int B, const TOutcome& O, bool Required) {
        const bool WasOver = FGame[B].Over;
        FGame[B] = O.Game;
        if (O.Moved) {
            ++FMoves[B];
            if (B == m::GridBoard) FGridCurrent = *O.Moved;
        }
        if (Required) ++FDeliberate[B];
        if (FGame[B].Over && !WasOver) ++FGamesEnded[B];
    }

    std::string Failure(const TEvent& E, int B, const std::vector<TOutcome>& Could) {
        if (E.Required == B) {
            FExpected = {B, Could.front().Game};
            return std::string("the ") + m::BoardNames[B] + " did not show " + Could.front().What +
                   " as the rules make it";
        }
        std::string Text =
            std::string("the ") + m::BoardNames[B] + " changed in a way the event could not change it; it could show: ";
        for (const TOutcome& O : Could) Text += O.What + (&O == &Could.back() ? "" : ", ");
        return Text;
    }

    std::string CheckStderr() {
        for (const std::string& Line : FProgram.NewLines()) {
            bool Known = false;
            for (const TAllowedLine& A : AllowedLines) Known |= Line.find(A.Text) != std::string::npos;
            if (!Known || Line.find(" raised: ") != std::string::npos) return "the program wrote on stderr: " + Line;
        }
        return {};
    }

    // ---- the run -----------------------------------------------------------------------

    int Soak(const char* ProgramPath) {
        std::printf("soak-x: seed %llu, %.0f s of events\n", static_cast<unsigned long long>(FSeed), FSeconds);
        std::fflush(stdout);
        signal(SIGPIPE, SIG_IGN);
        if (!OpenDisplay()) return std::printf("FAIL: no X server with XTest at DISPLAY\n"), 2;
        FProgram.Start(ProgramPath, FHome);
        if (!FindWindow()) return Fail("the window did not come up (" + FProgram.Ended() + ")"), 1;
        WatchRoot();
        ReadGeometry();
        // The start position, and the window's face where the grid shows an empty cell.
        for (const auto Start = TClock::now();; Sleep(0.05)) {
            if (!Settle()) return Fail("no answer at start"), 1;
            FFace = PixelAt(m::CellCentre(m::GridBoard, 0, 0));
            const TPicture P = Read();
            if (Shows(P, m::PanelBoard, TGame{}) && Shows(P, m::ShapeBoard, TGame{}) && Shows(P, m::GridBoard, TGame{}))
                break;
            if (Since(Start) > 10) return Fail("the boards did not show the start position"), 1;
        }
        FRss = {FProgram.RssKb()};
        FFloors = {FRss[0]};
        FStarted = TClock::now();
        while (Since(FStarted) < FSeconds) {
            // The resident memory at each tenth of the run, and the least it was in each.
            const long Kb = FProgram.RssKb();
            if (Since(FStarted) >= FSeconds * double(FRss.size()) / 10) FRss.push_back(Kb), FFloors.push_back(Kb);
            if (Kb > 0) FFloors.back() = std::min(FFloors.back(), Kb);
            ++FEventNumber;
            TEvent E = Next();
            std::string Broken = Settle() ? "" : "no answer to a ping within 5 s";
            if (const std::string Ended = FProgram.Ended(); !Ended.empty()) Broken = "the program " + Ended;
            if (Broken.empty()) Broken = CheckStderr();
            if (Broken.empty()) CoveringMenus(E.Text);
            if (Broken.empty()) Broken = Judge(E);
            if (!Broken.empty()) return Fail(E.Text + "\n  " + Broken), 1;
            Remember(E.Text);
        }
        while (FRss.size() < 11) FRss.push_back(FProgram.RssKb()), FFloors.push_back(FRss.back());
        return Finish(Since(FStarted));
    }

    // A menu over a board hides what the board shows: closed before the check.
    void CoveringMenus(std::string& Text) {
        const std::optional<XWindowAttributes> P = Popup();
        if (!P) return;
        for (const m::TBox& B : m::Boards) {
            const int L = FOriginX + B.Left, T = FOriginY + B.Top;
            if (P->x < L + B.Width && P->x + P->width > L && P->y < T + B.Height && P->y + P->height > T) {
                CloseMenus(Text);
                return;
            }
        }
    }

    m::TRgb PixelAt(m::TPlace P) {
        TImage Image(XGetImage(FDisplay, FRoot, FOriginX + P.X, FOriginY + P.Y, 1, 1, AllPlanes, ZPixmap),
                     DestroyImage);
        return Rgb(Image ? XGetPixel(Image.get(), 0, 0) : 0);
    }

    void Remember(const std::string& Text) {
        FRecent.push_back(std::to_string(FEventNumber) + ": " + Text);
        if (FRecent.size() > 8) FRecent.pop_front();
    }

    void Fail(const std::string& What) {
        std::printf("FAIL: seed %llu, event %ld (after %.1f s): %s\n", static_cast<unsigned long long>(FSeed),
                    FEventNumber, Since(FStarted), What.c_str());
        for (const std::string& Line : FProgram.NewLines()) std::printf("  stderr: %s\n", Line.c_str());
        // The boards as the soak had them before the event, as the screen shows them now, and
        // as the rules make a required move.
        const TPicture Shown = Read();
        std::printf(
            "  window %d x %d%s. Before the event, and shown after it (R red, B blue, . empty, ? another"
            " colour, blank out of view):\n",
            FWidth, FHeight, FMaybeScrolled ? ", maybe scrolled" : "");
        for (int B = 0; B < m::BoardCount; ++B)
            std::printf("    %-10s %-10s%s", "before", "shown", B == FExpected.first ? "expected   " : "");
        std::printf("\n");
        for (int Row = 0; Row < 8; ++Row) {
            for (int B = 0; B < m::BoardCount; ++B)
                std::printf("    %s   %s  %s", FGame[B].Cells[Row].c_str(), PictureRow(Shown, B, Row).c_str(),
                            B == FExpected.first ? (FExpected.second.Cells[Row] + "   ").c_str() : "");
            std::printf("\n");
        }
        for (int B = 0; B < m::BoardCount; ++B)
            std::printf("    %-22s%s", FGame[B].Over ? "over" : FGame[B].Player == 1 ? "Red to move" : "Blue to move",
                        B == FExpected.first ? "           " : "");
        std::printf("\n  the events before it:\n");
        for (const std::string& R : FRecent) std::printf("    %s\n", R.c_str());
        std::printf("  replay: SEED=%llu\n", static_cast<unsigned long long>(FSeed));
    }

    int Finish(double Seconds) {
        // A polite close: the program must end well.
        SendProtocol(XInternAtom(FDisplay, "WM_DELETE_WINDOW", False), CurrentTime);
        for (const auto Start = TClock::now(); FProgram.Ended().empty() && Since(Start) < 5;) Sleep(0.02);
        std::string Broken = CheckStderr();
        if (Broken.empty() && FProgram.Ended() != "exited with status 0")
            Broken = "after the window was closed, the program " +
                     (FProgram.Ended().empty() ? std::string("still runs") : FProgram.Ended());
        std::printf("soak-x: %ld events in %.0f s; deliberate moves %ld (", FEventNumber, Seconds,
                    FDeliberate[0] + FDeliberate[1] + FDeliberate[2]);
        for (int B = 0; B < m::BoardCount; ++B)
            std::printf("%s%s %ld", B ? ", " : "", m::BoardNames[B], FDeliberate[B]);
        std::printf("), every board in view after %ld\n", FInView);
        for (int B = 0; B < m::BoardCount; ++B)
            std::printf("  %s: %ld moves, %ld games ended\n", m::BoardNames[B], FMoves[B], FGamesEnded[B]);
        std::printf("  slowest round trip %.1f ms (event %ld)\n  resident memory (kB) at the start, each tenth, the end:",
                    FSlowestPing, FSlowestPingEvent);
        for (long Kb : FRss) std::printf(" %ld", Kb);
        std::printf("\n  the least in each tenth:");
        for (size_t I = 0; I < 10; ++I) std::printf(" %ld", FFloors[I]);
        std::printf("\n");
        // A run long enough to level off must not grow in its second half. What the memo holds
        // at a moment (a whole memo of text and its undo history) comes and goes by some
        // 10 MB, so a tenth is told by the least it took: what stays.
        const long Grown = FFloors[9] - FFloors[5];
        if (Broken.empty() && FSeconds >= LevelAfter && Grown > MostGrowthKb)
            Broken = "the resident memory grew by " + std::to_string(Grown) + " kB in the second half of the run";
        if (!Broken.empty()) return Fail(Broken), 1;
        std::printf("soak-x: every check held\n");
        return 0;
    }

    static constexpr int ScrollBarRoom = 20;
    static constexpr double LevelAfter = 600;
    static constexpr long MostGrowthKb = 2048;

    const std::uint64_t FSeed;
    const double FSeconds;
    std::mt19937_64 FRandom;
    std::filesystem::path FHome;
    TProgram FProgram;
    std::array<pid_t, 2> FOwners{-1, -1};  // xclip owning the clipboard, the primary selection

    Display* FDisplay = nullptr;
    Window FRoot = 0, FWindow = 0;
    Atom FProtocols = 0, FPing = 0;
    int FScreenWidth = 0, FScreenHeight = 0;
    int FOriginX = 0, FOriginY = 0, FWidth = 0, FHeight = 0;
    long FPingSerial = 0;

    std::array<TGame, m::BoardCount> FGame;
    m::TRgb FFace{};
    TCell FGridCurrent{0, 0};
    unsigned FFocus = Bit(FocusReset1);
    bool FMaybeScrolled = false;
    m::TPlace FPointer{-1, -1};
    TPress FLastPress;

    long FEventNumber = 0, FInView = 0;
    std::pair<int, TGame> FExpected{-1, {}};
    TClock::time_point FStarted = TClock::now();
    std::deque<std::string> FRecent;
    std::array<long, m::BoardCount> FDeliberate{}, FMoves{}, FGamesEnded{};
    double FSlowestPing = 0;
    long FSlowestPingEvent = 0;
    std::vector<long> FRss, FFloors;  // FFloors[I]: the least in the tenth that starts at FRss[I]
};

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc != 4) {
        std::fprintf(stderr, "usage: SoakX11 PROGRAM SEED|random SECONDS   (with DISPLAY set)\n");
        return 2;
    }
    const bool Given = std::string(Argv[2]) != "random";
    const std::uint64_t Seed = Given ? std::stoull(Argv[2]) : std::random_device()();
    return TSoak(Seed, std::stod(Argv[3])).Run(Argv[1]);
}
