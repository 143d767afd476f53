/* Owners of a selection, and drag sources, that a well-behaved desktop program would not be:
 * each prints "ready" once it owns the selection (or has dropped), then what it saw, one word
 * a line: "asked" for each request for text, "answered", "ended BYTES" when the requestor
 * went mid-transfer (BYTES sent by then), "finished" when a drop's target said it is done.
 *   xowner SELECTION silent TEXT           never answers
 *   xowner SELECTION late SECONDS TEXT     answers each request SECONDS after it came
 *   xowner SELECTION endless               sends its text in pieces for ever
 *   xowner SELECTION huge BYTES            sends BYTES of text in pieces
 *   xowner SELECTION targets COUNT TEXT    offers COUNT targets, of which one is text
 *   xowner clipboard handover FIRST SECOND holds FIRST; at the first request, another client
 *                                          takes the clipboard with SECOND and answers at
 *                                          once; FIRST is answered once SECOND has been
 *   xowner drop WINDOW X Y silent|huge BYTES|text TEXT
 *                                          drags onto (X, Y) of WINDOW and drops there, then
 *                                          answers as the owner above would
 *   xowner crowd WINDOW KEYS               takes every connection the X server has left, then
 *                                          types KEYS (a keysym name, "+" between those
 *                                          pressed together) into WINDOW and returns once the
 *                                          window's program has handled them
 * SELECTION is clipboard or primary; the text is offered as UTF8_STRING and STRING. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

bool RequestorGone = false;
int OnError(Display*, XErrorEvent* E) {
    if (E->error_code == BadWindow) RequestorGone = true;
    return 0;
}

void Say(const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
}

Atom A(Display* D, const char* Name) { return XInternAtom(D, Name, False); }

// A time of the server's, from a change to one of our own window's properties.
Time ServerTime(Display* D, Window W) {
    XSelectInput(D, W, PropertyChangeMask);
    XChangeProperty(D, W, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent E;
    do XWindowEvent(D, W, PropertyChangeMask, &E);
    while (E.type != PropertyNotify);
    return E.xproperty.time;
}

// One transfer in pieces to one requestor.
struct TTransfer {
    Window Requestor;
    Atom Property, Type;
    unsigned long long Left;  // bytes still to send; ~0 for ever
    unsigned long long Sent = 0;
    bool Done = false;
};

struct TOwner {
    Display* D;
    Window W;
    Atom Selection;
    std::string Text;
    enum { Silent, Late, Endless, Huge, Targets, Plain } Kind = Plain;
    double Delay = 0;
    unsigned long long Bytes = 0;
    int TargetCount = 3;
    std::vector<Atom> TargetList;
    std::deque<std::pair<TClock::time_point, XSelectionRequestEvent>> Due;
    std::vector<TTransfer> Transfers;
    bool Answering = true;  // false: requests are held for whoever answers them

    Atom Utf8() { return A(D, "UTF8_STRING"); }

    void Notify(const XSelectionRequestEvent& R, Atom Property) {
        XEvent N{};
        N.xselection.type = SelectionNotify;
        N.xselection.requestor = R.requestor;
        N.xselection.selection = R.selection;
        N.xselection.target = R.target;
        N.xselection.property = Property;
        N.xselection.time = R.time;
        XSendEvent(D, R.requestor, False, NoEventMask, &N);
        XFlush(D);
    }

    void Answer(const XSelectionRequestEvent& R) {
        const Atom Property = R.property == None ? R.target : R.property;
        if (R.target == A(D, "TARGETS")) {
            XChangeProperty(D, R.requestor, Property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(TargetList.data()), int(TargetList.size()));
            return Notify(R, Property);
        }
        if (R.target != Utf8() && R.target != XA_STRING) return Notify(R, None);
        if (Kind == Endless || Kind == Huge) {
            const long Size = 0;
            XSelectInput(D, R.requestor, PropertyChangeMask | StructureNotifyMask);
            XChangeProperty(D, R.requestor, Property, A(D, "INCR"), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&Size), 1);
            Transfers.push_back({R.requestor, Property, R.target, Kind == Endless ? ~0ull : Bytes});
            Notify(R, Property);
            return;
        }
        XChangeProperty(D, R.requestor, Property, R.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Text.data()), int(Text.size()));
        Notify(R, Property);
        Say("answered");
    }

    // The next piece once the requestor has taken the last one.
    void Next(TTransfer& T) {
        static const std::string Piece(64 * 1024, 'x');
        const size_t Size = size_t(std::min<unsigned long long>(T.Left, Piece.size()));
        RequestorGone = false;
        XChangeProperty(D, T.Requestor, T.Property, T.Type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(Piece.data()), int(Size));
        XSync(D, False);
        if (RequestorGone) return Ended(T);
        T.Left -= Size;
        T.Sent += Size;
        if (Size == 0) {
            T.Done = true;
            Say("answered");
        }
    }

    void Ended(TTransfer& T) {
        if (T.Done) return;
        T.Done = true;
        Say("ended " + std::to_string(T.Sent));
    }

    void Handle(XEvent& E) {
        if (E.type == SelectionRequest && E.xselectionrequest.selection == Selection) {
            const XSelectionRequestEvent& R = E.xselectionrequest;
            if (R.target != A(D, "TARGETS")) Say("asked");
            if (Kind == Silent && R.target != A(D, "TARGETS")) return;
            if (!Answering) {
                Due.emplace_back(TClock::time_point::max(), R);
                return;
            }
            if (Kind == Late) {
                Due.emplace_back(TClock::now() + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Delay)), R);
                return;
            }
            Answer(R);
        } else if (E.type == PropertyNotify && E.xproperty.state == PropertyDelete) {
            for (TTransfer& T : Transfers)
                if (!T.Done && T.Requestor == E.xproperty.window && T.Property == E.xproperty.atom) Next(T);
        } else if (E.type == DestroyNotify) {
            for (TTransfer& T : Transfers)
                if (T.Requestor == E.xdestroywindow.window) Ended(T);
        }
    }

    // Answers what is due; the time to wait for the next, in ms (-1: none due).
    int Tick() {
        while (!Due.empty() && Due.front().first <= TClock::now()) {
            Answer(Due.front().second);
            Due.pop_front();
        }
        if (Due.empty() || Due.front().first == TClock::time_point::max()) return -1;
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(Due.front().first - TClock::now()).count()) + 1;
    }
};

// Waits for events of any of the displays, answering each owner's due requests.
template <typename F>
void Loop(std::vector<TOwner*> Owners, F&& Each) {
    for (;;) {
        int Wait = -1;
        fd_set Fds;
        FD_ZERO(&Fds);
        int Top = 0;
        for (TOwner* O : Owners) {
            const int T = O->Tick();
            if (T >= 0 && (Wait < 0 || T < Wait)) Wait = T;
            FD_SET(ConnectionNumber(O->D), &Fds);
            Top = std::max(Top, ConnectionNumber(O->D));
        }
        bool Pending = false;
        for (TOwner* O : Owners) Pending = Pending || XPending(O->D);
        if (!Pending) {
            timeval Tv{Wait / 1000, (Wait % 1000) * 1000};
            select(Top + 1, &Fds, nullptr, nullptr, Wait < 0 ? nullptr : &Tv);
        }
        for (TOwner* O : Owners)
            while (XPending(O->D)) {
                XEvent E;
                XNextEvent(O->D, &E);
                O->Handle(E);
                Each(*O, E);
            }
    }
}

TOwner MakeOwner(Display* D, Atom Selection, const std::string& Text) {
    TOwner O{D, XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0), Selection, Text};
    O.TargetList = {A(D, "TARGETS"), O.Utf8(), XA_STRING};
    return O;
}

bool Own(TOwner& O) {
    XSetSelectionOwner(O.D, O.Selection, O.W, ServerTime(O.D, O.W));
    XSelectInput(O.D, O.W, NoEventMask);
    return XGetSelectionOwner(O.D, O.Selection) == O.W;
}

// Enter, a position over (X, Y) of the target, its answer, and the drop, as XDND has them.
int Drop(TOwner& O, Window Target, int X, int Y) {
    Display* D = O.D;
    Atom Type;
    int Format;
    unsigned long Count, After;
    unsigned char* Data = nullptr;
    XGetWindowProperty(D, Target, A(D, "XdndAware"), 0, 1, False, XA_ATOM, &Type, &Format, &Count, &After, &Data);
    if (!Data || !Count) {
        std::fprintf(stderr, "xowner: the window takes no drops\n");
        return 1;
    }
    const long Version = std::min(5L, long(*reinterpret_cast<Atom*>(Data)));
    XFree(Data);
    const Time When = ServerTime(D, O.W);
    XSetSelectionOwner(D, O.Selection, O.W, When);
    int RX, RY;
    Window Child;
    XTranslateCoordinates(D, Target, DefaultRootWindow(D), X, Y, &RX, &RY, &Child);
    const auto Send = [&](const char* Message, long L1, long L2, long L3, long L4) {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = Target;
        E.xclient.message_type = A(D, Message);
        E.xclient.format = 32;
        E.xclient.data.l[0] = long(O.W);
        E.xclient.data.l[1] = L1;
        E.xclient.data.l[2] = L2;
        E.xclient.data.l[3] = L3;
        E.xclient.data.l[4] = L4;
        XSendEvent(D, Target, False, NoEventMask, &E);
        XFlush(D);
    };
    Send("XdndEnter", Version << 24, long(O.Utf8()), long(A(D, "text/plain;charset=utf-8")), long(A(D, "text/plain")));
    Send("XdndPosition", 0, long(RX) << 16 | RY, long(When), long(A(D, "XdndActionCopy")));
    XEvent E;
    for (;;) {
        XNextEvent(D, &E);
        O.Handle(E);
        if (E.type == ClientMessage && E.xclient.message_type == A(D, "XdndStatus")) break;
    }
    if (!(E.xclient.data.l[1] & 1)) {
        std::fprintf(stderr, "xowner: the window does not take the drop there\n");
        return 1;
    }
    Send("XdndDrop", 0, long(When), 0, 0);
    Say("ready");
    Loop({&O}, [&](TOwner&, XEvent& Event) {
        if (Event.type == ClientMessage && Event.xclient.message_type == A(D, "XdndFinished")) Say("finished");
    });
    return 0;
}

// Until the server refuses one more; the connections stay until the keys are handled.
int Crowd(Display* D, Window W, const char* Keys) {
    std::vector<Display*> Taken;
    while (Display* More = XOpenDisplay(nullptr)) Taken.push_back(More);
    Say("crowded " + std::to_string(Taken.size()));
    std::vector<KeyCode> Pressed;
    std::string All = Keys;
    for (size_t Start = 0; Start <= All.size();) {
        const size_t End = std::min(All.find('+', Start), All.size());
        Pressed.push_back(XKeysymToKeycode(D, XStringToKeysym(All.substr(Start, End - Start).c_str())));
        Start = End + 1;
    }
    XSetInputFocus(D, W, RevertToParent, CurrentTime);
    XSelectInput(D, W, PropertyChangeMask);
    for (KeyCode K : Pressed) XTestFakeKeyEvent(D, K, True, CurrentTime);
    for (auto K = Pressed.rbegin(); K != Pressed.rend(); ++K) XTestFakeKeyEvent(D, *K, False, CurrentTime);
    // Input may reach the window after a message sent later: the keys are there once Qt notes
    // their time on the window, and handled once the program answers a ping sent after that.
    XEvent E{};
    do XWindowEvent(D, W, PropertyChangeMask, &E);
    while (E.xproperty.atom != A(D, "_NET_WM_USER_TIME"));
    XSelectInput(D, DefaultRootWindow(D), StructureNotifyMask);
    E = XEvent{};
    E.xclient.type = ClientMessage;
    E.xclient.window = W;
    E.xclient.message_type = A(D, "WM_PROTOCOLS");
    E.xclient.format = 32;
    E.xclient.data.l[0] = long(A(D, "_NET_WM_PING"));
    E.xclient.data.l[2] = long(W);
    XSendEvent(D, W, False, NoEventMask, &E);
    XFlush(D);
    for (;;) {
        XNextEvent(D, &E);
        if (E.type == ClientMessage && Atom(E.xclient.data.l[0]) == A(D, "_NET_WM_PING") && Window(E.xclient.data.l[2]) == W)
            break;
    }
    Say("typed");
    for (Display* Each : Taken) XCloseDisplay(Each);
    return 0;
}

}  // namespace

int main(int Argc, char** Argv) {
    Display* D = XOpenDisplay(nullptr);
    if (!D || Argc < 3) {
        std::fprintf(stderr, "usage: xowner SELECTION silent|late|endless|huge|targets|handover ... | drop WINDOW X Y ...\n");
        return 2;
    }
    XSetErrorHandler(OnError);
    const std::string Where = Argv[1];
    if (Where == "crowd" && Argc == 4) return Crowd(D, Window(std::strtoul(Argv[2], nullptr, 0)), Argv[3]);
    const bool Dropping = Where == "drop";
    const Atom Selection = A(D, Dropping ? "XdndSelection" : Where == "primary" ? "PRIMARY" : "CLIPBOARD");
    int Next = Dropping ? 5 : 2;
    if (Argc <= Next) return 2;
    const std::string Mode = Argv[Next++];
    const auto Arg = [&](int I) { return I < Argc ? std::string(Argv[I]) : std::string(); };
    TOwner O = MakeOwner(D, Selection, "");
    if (Mode == "silent") O.Kind = TOwner::Silent, O.Text = Arg(Next);
    else if (Mode == "late") O.Kind = TOwner::Late, O.Delay = std::atof(Arg(Next).c_str()), O.Text = Arg(Next + 1);
    else if (Mode == "endless") O.Kind = TOwner::Endless;
    else if (Mode == "huge") O.Kind = TOwner::Huge, O.Bytes = std::strtoull(Arg(Next).c_str(), nullptr, 10);
    else if (Mode == "text") O.Text = Arg(Next);
    else if (Mode == "targets") {
        O.Kind = TOwner::Targets;
        O.Text = Arg(Next + 1);
        std::vector<std::string> Names;
        for (int I = 0; I < std::atoi(Arg(Next).c_str()) - 3; ++I) Names.push_back("application/x-ludrix-" + std::to_string(I));
        std::vector<char*> Pointers;
        for (std::string& N : Names) Pointers.push_back(N.data());
        std::vector<Atom> More(Names.size());
        XInternAtoms(D, Pointers.data(), int(Pointers.size()), False, More.data());
        O.TargetList.insert(O.TargetList.end(), More.begin(), More.end());
    } else if (Mode != "handover") return 2;
    if (Dropping) return Drop(O, Window(std::strtoul(Argv[2], nullptr, 0)), std::atoi(Argv[3]), std::atoi(Argv[4]));
    if (Mode != "handover") {
        if (!Own(O)) return 1;
        Say("ready");
        Loop({&O}, [](TOwner&, XEvent&) {});
    }
    // The first owner holds what it is asked until the second has answered.
    O.Text = Arg(Next);
    O.Answering = false;
    Display* D2 = XOpenDisplay(nullptr);
    TOwner Second = MakeOwner(D2, Selection, Arg(Next + 1));
    if (!Own(O)) return 1;
    Say("ready");
    bool Taken = false;
    Loop({&O, &Second}, [&](TOwner& Which, XEvent& E) {
        if (&Which == &O && E.type == SelectionRequest && !Taken) {
            Taken = Own(Second);
            Say("taken");
        }
        if (&Which == &Second && E.type == SelectionRequest && !O.Due.empty()) {
            for (auto& Held : O.Due) O.Answer(Held.second);
            O.Due.clear();
        }
    });
}
