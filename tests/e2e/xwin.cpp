/* Reads what an X window shows, closes it as a window manager would, and tells where the
 * main window's parts are.
 *   xwin pixel WINDOW X Y [X Y ...]   prints the colour at each (X, Y) of the window as
 *                                     "R G B", one line a point
 *   xwin shot WINDOW FILE.png         saves what the window shows as a PNG
 *   xwin close WINDOW                 asks the window to close (WM_DELETE_WINDOW)
 *   xwin ping WINDOW                  returns once the window's program has handled
 *                                     everything sent to it before (_NET_WM_PING); fails
 *                                     after 10 s without an answer
 *   xwin answer WINDOW X Y            clicks (X, Y) of the window and prints how many ms the
 *                                     window's program took to handle the press, in the X
 *                                     server's own time: from the press to Qt's note of it
 *                                     on the window (_NET_WM_USER_TIME), with no window
 *                                     manager to keep that note elsewhere
 *   xwin disown clipboard|primary     leaves the selection with no owner at all
 *   xwin input WINDOW STEP...         sends the left button's steps at once, as quick real
 *                                     input comes: "down X Y", "to X Y", "up X Y"
 *   xwin class WINDOW                 prints the window's X11 class (of WM_CLASS)
 *   xwin icon WINDOW FILE.png...      whether the window's icon (_NET_WM_ICON) holds those
 *                                     pictures and no other, in any order
 *   xwin startup SECONDS              prints "listening", then each start-up notification
 *                                     message the root window is sent, one a line, until a
 *                                     "remove:" one (status 0) or SECONDS pass (status 1)
 *   xwin place cell BOARD COL ROW | reset BOARD | memo | credit
 *                                     prints "X Y", the centre of that part in window
 *                                     coordinates (boards 1 to 3, left to right)
 * Pixels are read from the screen, so they are what a person sees there. On a screen of
 * fewer than 8 bits a colour channel, a pixel reads as the nearest of the window's named
 * colours, which is what was painted there. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "close_window.h"
#include "shared/WindowMap.h"

namespace {

using ludrix::map::TRgb;

// One channel of a pixel, widened to 8 bits: 5 bits 11111 read as 255, not 248.
int Channel(unsigned long Pixel, unsigned long Mask) {
    if (!Mask) return 0;
    int Shift = 0, Bits = 0;
    while (!(Mask >> Shift & 1)) ++Shift;
    while (Mask >> (Shift + Bits) & 1) ++Bits;
    const unsigned long V = (Pixel & Mask) >> Shift, Max = (1ul << Bits) - 1;
    return int((V * 255 + Max / 2) / Max);
}

bool Coarse(const XImage* Img) { return Img->bits_per_pixel < 24 || Img->depth < 24; }

TRgb Nearest(TRgb C) {
    TRgb Best = ludrix::map::NamedColours[0];
    long BestDistance = -1;
    for (TRgb N : ludrix::map::NamedColours) {
        const long D = long(N.R - C.R) * (N.R - C.R) + long(N.G - C.G) * (N.G - C.G) + long(N.B - C.B) * (N.B - C.B);
        if (BestDistance < 0 || D < BestDistance) Best = N, BestDistance = D;
    }
    return Best;
}

TRgb ColourAt(XImage* Img, int X, int Y) {
    const unsigned long P = XGetPixel(Img, X, Y);
    const TRgb C{Channel(P, Img->red_mask), Channel(P, Img->green_mask), Channel(P, Img->blue_mask)};
    return Coarse(Img) ? Nearest(C) : C;
}

int Pixel(Display* D, Window W, int X, int Y) {
    Window Child;
    int RX, RY;
    if (!XTranslateCoordinates(D, W, DefaultRootWindow(D), X, Y, &RX, &RY, &Child)) return 1;
    XImage* Img = XGetImage(D, DefaultRootWindow(D), RX, RY, 1, 1, AllPlanes, ZPixmap);
    if (!Img) return 1;
    const TRgb C = ColourAt(Img, 0, 0);
    std::printf("%d %d %d\n", C.R, C.G, C.B);
    XDestroyImage(Img);
    return 0;
}

int Shot(Display* D, Window W, const char* File) {
    XWindowAttributes A;
    if (!XGetWindowAttributes(D, W, &A)) return 1;
    XImage* Img = XGetImage(D, W, 0, 0, A.width, A.height, AllPlanes, ZPixmap);
    FILE* F = std::fopen(File, "wb");
    if (!Img || !F) return 1;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    png_init_io(Png, F);
    png_set_IHDR(Png, Info, A.width, A.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    std::vector<unsigned char> Row(3 * size_t(A.width));
    for (int Y = 0; Y < A.height; ++Y) {
        for (int X = 0; X < A.width; ++X) {
            const TRgb C = ColourAt(Img, X, Y);
            Row[3 * X] = C.R, Row[3 * X + 1] = C.G, Row[3 * X + 2] = C.B;
        }
        png_write_row(Png, Row.data());
    }
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    std::fclose(F);
    XDestroyImage(Img);
    return 0;
}

int Ping(Display* D, Window W) {
    const Window Root = DefaultRootWindow(D);
    XSelectInput(D, Root, StructureNotifyMask | SubstructureNotifyMask);
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = W;
    E.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
    E.xclient.format = 32;
    const Atom PingAtom = XInternAtom(D, "_NET_WM_PING", False);
    E.xclient.data.l[0] = long(PingAtom);
    E.xclient.data.l[1] = CurrentTime;
    E.xclient.data.l[2] = long(W);
    XSendEvent(D, W, False, NoEventMask, &E);
    XFlush(D);
    // The answer comes back to the root window.
    for (int Waited = 0; Waited < 10000; Waited += 5) {
        while (XPending(D)) {
            XNextEvent(D, &E);
            if (E.type == ClientMessage && Atom(E.xclient.data.l[0]) == PingAtom && Window(E.xclient.data.l[2]) == W)
                return 0;
        }
        usleep(5000);
    }
    return 1;
}

// Qt writes a press's own time into the window's _NET_WM_USER_TIME as it handles it: the
// server's time of that change, less the press's, is how long the press waited for the
// program, however slowly this client runs. Only a change that notes a press made after
// this client started counts.
int Answer(Display* D, Window W, int X, int Y) {
    const Atom UserTime = XInternAtom(D, "_NET_WM_USER_TIME", False);
    const Window Own = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(D, Own, PropertyChangeMask);
    XSelectInput(D, W, PropertyChangeMask);
    XChangeProperty(D, Own, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent E;
    do XWindowEvent(D, Own, PropertyChangeMask, &E);
    while (E.type != PropertyNotify);
    const Time Before = E.xproperty.time;
    int RX, RY;
    Window Child;
    XTranslateCoordinates(D, W, DefaultRootWindow(D), X, Y, &RX, &RY, &Child);
    XTestFakeMotionEvent(D, -1, RX, RY, CurrentTime);
    XTestFakeButtonEvent(D, 1, True, CurrentTime);
    XTestFakeButtonEvent(D, 1, False, CurrentTime);
    XFlush(D);
    // No deadline but a generous one: the number printed is the verdict.
    for (int Waited = 0; Waited < 60000; Waited += 5) {
        while (XPending(D)) {
            XNextEvent(D, &E);
            if (E.type != PropertyNotify || E.xproperty.window != W || E.xproperty.atom != UserTime ||
                E.xproperty.state != PropertyNewValue)
                continue;
            Atom Type;
            int Format;
            unsigned long Count, After;
            unsigned char* Data = nullptr;
            XGetWindowProperty(D, W, UserTime, 0, 1, False, XA_CARDINAL, &Type, &Format, &Count, &After, &Data);
            const Time Pressed = Data && Count ? Time(*reinterpret_cast<unsigned long*>(Data)) : 0;
            XFree(Data);
            if (Pressed < Before) continue;
            std::printf("%lu\n", E.xproperty.time - Pressed);
            return 0;
        }
        usleep(5000);
    }
    std::fprintf(stderr, "xwin: the window took no note of the press within 60 s\n");
    return 1;
}

int Disown(Display* D, const char* Selection) {
    XSetSelectionOwner(D, XInternAtom(D, !std::strcmp(Selection, "primary") ? "PRIMARY" : "CLIPBOARD", False), None,
                       CurrentTime);
    XSync(D, False);
    return 0;
}

int Input(Display* D, Window W, int Argc, char** Argv) {
    for (int I = 3; I + 2 < Argc; I += 3) {
        int X, Y;
        Window Child;
        XTranslateCoordinates(D, W, DefaultRootWindow(D), std::atoi(Argv[I + 1]), std::atoi(Argv[I + 2]), &X, &Y,
                              &Child);
        XTestFakeMotionEvent(D, -1, X, Y, CurrentTime);
        if (!std::strcmp(Argv[I], "down") || !std::strcmp(Argv[I], "up"))
            XTestFakeButtonEvent(D, 1, !std::strcmp(Argv[I], "down"), CurrentTime);
    }
    XSync(D, False);
    return Argc % 3 == 0 ? 0 : 2;
}

// A message comes in pieces of 20 bytes: the first of type _NET_STARTUP_INFO_BEGIN, the
// others _NET_STARTUP_INFO, until a piece holds its closing zero byte.
int Startup(Display* D, int Seconds) {
    const Atom Begin = XInternAtom(D, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom More = XInternAtom(D, "_NET_STARTUP_INFO", False);
    XSelectInput(D, DefaultRootWindow(D), PropertyChangeMask);
    XSync(D, False);
    std::puts("listening");
    std::fflush(stdout);
    std::string Message;
    for (int Waited = 0; Waited < Seconds * 1000; Waited += 5) {
        while (XPending(D)) {
            XEvent E;
            XNextEvent(D, &E);
            if (E.type != ClientMessage || E.xclient.format != 8) continue;
            if (E.xclient.message_type == Begin) Message.clear();
            else if (E.xclient.message_type != More) continue;
            const char* Piece = E.xclient.data.b;
            const size_t Length = strnlen(Piece, 20);
            Message.append(Piece, Length);
            if (Length == 20) continue;
            std::puts(Message.c_str());
            std::fflush(stdout);
            if (Message.rfind("remove:", 0) == 0) return 0;
        }
        usleep(5000);
    }
    return 1;
}

// A pixel's channels times its alpha, as a desktop blends it: the icon's own pixels went
// through that once, so a straight channel under a faint alpha may differ from the file's.
void Premultiplied(uint32_t Argb, int Out[4]) {
    const int A = int(Argb >> 24);
    Out[0] = A;
    for (int I = 0; I < 3; ++I) Out[I + 1] = (int((Argb >> (16 - 8 * I)) & 0xFF) * A + 127) / 255;
}

bool SamePicture(const std::vector<uint32_t>& A, const std::vector<uint32_t>& B) {
    if (A.size() != B.size()) return false;
    for (size_t I = 0; I < A.size(); ++I) {
        int Pa[4], Pb[4];
        Premultiplied(A[I], Pa);
        Premultiplied(B[I], Pb);
        for (int C = 0; C < 4; ++C)
            if (std::abs(Pa[C] - Pb[C]) > 1) return false;
    }
    return true;
}

struct TPicture {
    unsigned long Width = 0, Height = 0;
    std::vector<uint32_t> Argb;
};

int Icon(Display* D, Window W, int Argc, char** Argv) {
    Atom Type;
    int Format;
    unsigned long Count, After;
    unsigned char* Data = nullptr;
    if (XGetWindowProperty(D, W, XInternAtom(D, "_NET_WM_ICON", False), 0, 1 << 24, False, XA_CARDINAL, &Type,
                           &Format, &Count, &After, &Data) != Success || !Data) {
        std::fprintf(stderr, "xwin: the window has no icon\n");
        return 1;
    }
    // Width, height, then the pixels, each a CARDINAL in a long.
    std::vector<TPicture> Shown;
    const auto* Values = reinterpret_cast<const unsigned long*>(Data);
    for (unsigned long I = 0; I + 2 <= Count;) {
        TPicture P{Values[I], Values[I + 1], {}};
        I += 2;
        for (unsigned long N = 0; N < P.Width * P.Height && I < Count; ++N) P.Argb.push_back(uint32_t(Values[I++]));
        Shown.push_back(P);
    }
    XFree(Data);
    int Verdict = Argc - 3 == int(Shown.size()) ? 0 : 1;
    if (Verdict) std::fprintf(stderr, "xwin: the icon holds %zu pictures, not %d\n", Shown.size(), Argc - 3);
    for (int I = 3; I < Argc; ++I) {
        png_image File{};
        File.version = PNG_IMAGE_VERSION;
        std::vector<png_byte> Bytes;
        bool Read = png_image_begin_read_from_file(&File, Argv[I]);
        if (Read) {
            File.format = PNG_FORMAT_ARGB;
            Bytes.resize(PNG_IMAGE_SIZE(File));
            Read = png_image_finish_read(&File, nullptr, Bytes.data(), 0, nullptr);
        }
        TPicture Wanted{File.width, File.height, {}};
        for (size_t B = 0; Read && B + 3 < Bytes.size(); B += 4)
            Wanted.Argb.push_back(uint32_t(Bytes[B]) << 24 | uint32_t(Bytes[B + 1]) << 16 | uint32_t(Bytes[B + 2]) << 8 |
                                  Bytes[B + 3]);
        bool Found = false;
        for (const TPicture& P : Shown)
            Found = Found || (P.Width == Wanted.Width && P.Height == Wanted.Height && SamePicture(P.Argb, Wanted.Argb));
        if (!Found) {
            std::fprintf(stderr, "xwin: the icon does not hold %s (%lu x %lu)\n", Argv[I], Wanted.Width, Wanted.Height);
            Verdict = 1;
        }
    }
    return Verdict;
}

int Place(int Argc, char** Argv) {
    namespace m = ludrix::map;
    const auto Arg = [&](int I) { return I < Argc ? std::atoi(Argv[I]) : -1; };
    const auto Board = [&](int I) { return Arg(I) >= 1 && Arg(I) <= m::BoardCount ? Arg(I) - 1 : -1; };
    m::TPlace P{-1, -1};
    const char* What = Argc > 2 ? Argv[2] : "";
    if (!std::strcmp(What, "cell") && Argc == 6 && Board(3) >= 0 && Arg(4) >= 0 && Arg(4) < 8 && Arg(5) >= 0 &&
        Arg(5) < 8)
        P = m::CellCentre(Board(3), Arg(4), Arg(5));
    if (!std::strcmp(What, "reset") && Argc == 4 && Board(3) >= 0) P = m::ResetButtons[Board(3)].Centre();
    if (!std::strcmp(What, "memo") && Argc == 3) P = m::Memo.Centre();
    if (!std::strcmp(What, "credit") && Argc == 3) P = m::CreditLine.Centre();
    if (P.X < 0) return 2;
    std::printf("%d %d\n", P.X, P.Y);
    return 0;
}

}  // namespace

int main(int Argc, char** Argv) {
    if (Argc >= 3 && !std::strcmp(Argv[1], "place")) return Place(Argc, Argv);
    Display* D = XOpenDisplay(nullptr);
    if (!D || Argc < 3) {
        std::fprintf(stderr,
                     "usage: xwin pixel WINDOW X Y... | shot WINDOW FILE.png | close WINDOW (with DISPLAY set)\n"
                     "       xwin place cell BOARD COL ROW | reset BOARD | memo | credit\n");
        return 2;
    }
    int Result = 2;
    if (!std::strcmp(Argv[1], "disown") && Argc == 3) Result = Disown(D, Argv[2]);
    if (!std::strcmp(Argv[1], "startup") && Argc == 3) Result = Startup(D, std::atoi(Argv[2]));
    const Window W = Window(std::strtoul(Argv[2], nullptr, 0));
    if (!std::strcmp(Argv[1], "pixel") && Argc >= 5 && Argc % 2 == 1)
        for (int I = 3, Failed = 0; I < Argc && !Failed; I += 2)
            Result = Failed = Pixel(D, W, std::atoi(Argv[I]), std::atoi(Argv[I + 1]));
    if (!std::strcmp(Argv[1], "close") && Argc == 3) Result = close_window(D, W);
    if (!std::strcmp(Argv[1], "ping") && Argc == 3) Result = Ping(D, W);
    if (!std::strcmp(Argv[1], "answer") && Argc == 5) Result = Answer(D, W, std::atoi(Argv[3]), std::atoi(Argv[4]));
    if (!std::strcmp(Argv[1], "input")) Result = Input(D, W, Argc, Argv);
    if (!std::strcmp(Argv[1], "shot") && Argc == 4) Result = Shot(D, W, Argv[3]);
    if (!std::strcmp(Argv[1], "icon") && Argc >= 4) Result = Icon(D, W, Argc, Argv);
    if (!std::strcmp(Argv[1], "class") && Argc == 3) {
        XClassHint Hint{};
        Result = XGetClassHint(D, W, &Hint) ? 0 : 1;
        if (!Result) std::puts(Hint.res_class);
        XFree(Hint.res_name);
        XFree(Hint.res_class);
    }
    XCloseDisplay(D);
    return Result;
}
