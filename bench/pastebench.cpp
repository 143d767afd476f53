// How long a paste holds up the window: from the moment the paste key is sent until a click
// on a legal cell, sent right after it, shows on the screen. The same click without a paste
// is the yardstick. Runs under the X server in DISPLAY, against the program's window; the
// caller has given the clipboard its owner.
//   pastebench WINDOW RUNS
// prints one line: paste_ms and click_ms, medians of RUNS each

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "shared/WindowMap.h"

namespace {

namespace m = ludrix::map;
using Clock = std::chrono::steady_clock;

Display* D = nullptr;
Window Target = 0;

void PointerTo(m::TPlace P) {
    int X, Y;
    Window Child;
    XTranslateCoordinates(D, Target, DefaultRootWindow(D), P.X, P.Y, &X, &Y, &Child);
    XTestFakeMotionEvent(D, -1, X, Y, CurrentTime);
}
void Click(m::TPlace P, unsigned Button = 1) {
    PointerTo(P);
    XTestFakeButtonEvent(D, Button, True, CurrentTime);
    XTestFakeButtonEvent(D, Button, False, CurrentTime);
}
void Keys(std::initializer_list<KeySym> Chord) {
    for (KeySym K : Chord) XTestFakeKeyEvent(D, XKeysymToKeycode(D, K), True, CurrentTime);
    for (auto K = std::rbegin(Chord); K != std::rend(Chord); ++K)
        XTestFakeKeyEvent(D, XKeysymToKeycode(D, *K), False, CurrentTime);
}

m::TRgb PixelAt(m::TPlace P) {
    XImage* Img = XGetImage(D, Target, P.X, P.Y, 1, 1, AllPlanes, ZPixmap);
    if (!Img) return {-1, -1, -1};
    const unsigned long V = XGetPixel(Img, 0, 0);
    XDestroyImage(Img);
    return {int(V >> 16 & 255), int(V >> 8 & 255), int(V & 255)};
}

// Until the cell shows the colour, or 30 s pass; the time it took.
double WaitFor(m::TPlace P, m::TRgb Colour, Clock::time_point From) {
    while (!(PixelAt(P) == Colour)) {
        if (Clock::now() - From > std::chrono::seconds(30)) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - From).count();
}

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V.empty() ? 0 : V[V.size() / 2];
}

}  // namespace

int main(int Argc, char** Argv) {
    D = XOpenDisplay(nullptr);
    if (!D || Argc != 3) {
        std::fprintf(stderr, "usage: pastebench WINDOW RUNS (with DISPLAY set)\n");
        return 2;
    }
    Target = Window(std::strtoul(Argv[1], nullptr, 0));
    const int Runs = std::atoi(Argv[2]);
    // Red's first move on the panel board, and the cell it turns.
    const m::TPlace Move = m::CellCentre(m::PanelBoard, 2, 4);
    const m::TPlace Reset = m::ResetButtons[m::PanelBoard].Centre();
    std::vector<double> Paste, Plain;
    for (int Run = 0; Run < 2 * Runs; ++Run) {
        const bool WithPaste = Run % 2 == 0;
        // The memo empty and focused, the panel board at its start.
        Click(Reset);
        Click(m::Memo.Centre());
        Keys({XK_Control_L, XK_a});
        Keys({XK_Delete});
        XSync(D, False);
        if (WaitFor(Move, m::Silver, Clock::now()) < 0) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto Start = Clock::now();
        if (WithPaste) Keys({XK_Control_L, XK_v});
        Click(Move);
        XFlush(D);
        const double Took = WaitFor(Move, m::Red, Start);
        if (Took < 0) return 1;
        (WithPaste ? Paste : Plain).push_back(Took);
    }
    std::printf("paste_ms=%.1f click_ms=%.1f runs=%d\n", Median(Paste), Median(Plain), Runs);
    return 0;
}
