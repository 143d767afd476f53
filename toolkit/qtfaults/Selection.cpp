#include "toolkit/qtfaults/Selection_p.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/library/Application.h"
#include "toolkit/library/Language.h"

// Last: its macros would clash with Qt's names.
#include <X11/Xlib.h>

namespace ludrix {

namespace {

// QT-FAULT(6.4.2): Qt's clipboard waits up to 5 s for each answer of a selection's owner,
// with the window frozen (10 s a paste from an owner that never answers), and a drop waits
// the same for its source; both read the whole text, however large (a 200 MB clipboard took
// 611 MB), before the memo keeps its 32,767 characters. Here each paste is a request of its
// own that the window does not wait for: its own requestor window and property, matched on
// selection, target and time; the answer is read as it comes, no more of it than may be
// kept. A transfer in pieces goes on unread once that much is in, for owners (xclip among
// them) that die when their requestor goes mid-transfer, and is ended by destroying the
// requestor window once LetThroughBytes more have passed or GiveUpSeconds: an owner that
// sends for ever is stopped. An owner that goes away before its text is in (its window
// destroyed, as when its program ends) ends the paste at once: nothing more can come.

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

constexpr int PropertyNames = 8;
constexpr size_t LetThroughBytes = 64 * 1024 * 1024;

// The display Qt shows its windows on, as Qt was given it (-display, or DISPLAY).
QByteArray QtDisplay() {
    auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (X11 && X11->display()) return QByteArray(DisplayString(X11->display()));
    return qgetenv("DISPLAY");
}

// The time of the last drop offered to the program's windows, on Qt's own connection: the
// drop's text is asked for at that time, as its source expects.
xcb_timestamp_t DropTime = XCB_CURRENT_TIME;

class TDropWatch : public QAbstractNativeEventFilter {
public:
    explicit TDropWatch(xcb_atom_t Drop) : FDrop(Drop) {}
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "xcb_generic_event_t") return false;
        const auto* E = static_cast<const xcb_generic_event_t*>(Message);
        if ((E->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* M = static_cast<const xcb_client_message_event_t*>(Message);
        if (M->type == FDrop && M->format == 32) DropTime = M->data.data32[2];
        return false;
    }

private:
    const xcb_atom_t FDrop;
};

xcb_atom_t Intern(xcb_connection_t* C, const char* Name) {
    TReply<xcb_intern_atom_reply_t> Reply(
        xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(std::strlen(Name)), Name), nullptr), &std::free);
    return Reply ? Reply->atom : XCB_NONE;
}

// libxcb writes a server's reason for refusing a connection on stderr itself; the program
// says what it does about it in a line of its own instead.
xcb_connection_t* Connect(const char* Display) {
    std::fflush(stderr);
    const int Saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int Null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (Saved >= 0 && Null >= 0) dup2(Null, STDERR_FILENO);
    xcb_connection_t* Connection = xcb_connect(Display, nullptr);
    if (Saved >= 0 && Null >= 0) dup2(Saved, STDERR_FILENO);
    if (Saved >= 0) close(Saved);
    if (Null >= 0) close(Null);
    return Connection;
}

class TReader {
public:
    TReader() {
        const QByteArray Display = QtDisplay();
        FConnection = Connect(Display.constData());
        if (xcb_connection_has_error(FConnection)) {
            Application->Note(
                // Translators: the one line printed when the program cannot open the second
                // connection to the X server that it reads the clipboard on; %1 is the
                // display, such as :0. Pastes still work, but may wait for a slow program.
                Phrase(Sentence("cannot open a second connection to the display %1; pastes go through Qt's clipboard, which waits for its owner"),
                       {Display.toStdString()}));
            return;
        }
        FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        FClipboard = Intern(FConnection, "CLIPBOARD");
        FDrop = Intern(FConnection, "XdndSelection");
        FUtf8 = Intern(FConnection, "UTF8_STRING");
        FIncr = Intern(FConnection, "INCR");
        for (int I = 0; I < PropertyNames; ++I)
            FProperties.push_back(Intern(FConnection, ("LUDRIX_PASTE_" + std::to_string(I)).c_str()));
        FOk = !xcb_connection_has_error(FConnection) && FClipboard && FDrop && FUtf8 && FIncr;
        if (!FOk) return;
        // Gone with the application.
        FNotifier = new QSocketNotifier(xcb_get_file_descriptor(FConnection), QSocketNotifier::Read,
                                        QCoreApplication::instance());
        QObject::connect(FNotifier, &QSocketNotifier::activated, FNotifier, [this] { Pump(); });
    }
    ~TReader() {
        if (FConnection) xcb_disconnect(FConnection);
    }

    bool Ok() const { return FOk && !xcb_connection_has_error(FConnection); }

    xcb_window_t Owner(TSelection Which) {
        if (!Ok()) return XCB_NONE;
        TReply<xcb_get_selection_owner_reply_t> Reply(
            xcb_get_selection_owner_reply(FConnection, xcb_get_selection_owner(FConnection, Atom(Which)), nullptr),
            &std::free);
        Later();
        return Reply ? Reply->owner : XCB_NONE;
    }

    // A client's windows share the bits of their id outside the server's id mask.
    bool Owns(TSelection Which, xcb_window_t Window) {
        const xcb_window_t Of = Owner(Which);
        const uint32_t Mask = xcb_get_setup(FConnection)->resource_id_mask;
        return Of != XCB_NONE && (Of & ~Mask) == (Window & ~Mask);
    }

    bool Request(TSelection Which, int MaxChars, QObject* Context, std::function<void(const QString&)> Done) {
        if (!Ok() || MaxChars <= 0) return true;
        if (FRequests.size() >= MaxWaiting) {
            ++FRefused;
            return false;
        }
        auto R = std::make_unique<TRequest>();
        R->Selection = Atom(Which);
        R->Property = FProperties[size_t(FNextProperty++ % PropertyNames)];
        // UTF-8 takes up to 4 bytes a character.
        R->MaxBytes = uint32_t(MaxChars) * 4 + 4;
        R->Context = Context;
        R->Done = std::move(Done);
        R->Window = xcb_generate_id(FConnection);
        R->Owner = Owner(Which);
        if (R->Owner != XCB_NONE) {
            const uint32_t Watch = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(FConnection, R->Owner, XCB_CW_EVENT_MASK, &Watch);
        }
        const uint32_t Events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, R->Window, FRoot, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &Events);
        R->Bound.setSingleShot(true);
        R->Bound.setInterval(GiveUpSeconds * 1000);
        const xcb_window_t Window = R->Window;
        // Not from inside the timer's own signal, as the timer goes with its request.
        QObject::connect(&R->Bound, &QTimer::timeout, FNotifier,
                         [this, Window] { QTimer::singleShot(0, FNotifier, [this, Window] { GiveUp(Window); }); });
        R->Bound.start();
        if (Which == TSelection::Drop && DropTime != XCB_CURRENT_TIME) {
            R->Time = std::exchange(DropTime, XCB_CURRENT_TIME);
            Ask(*R);
        } else {
            // A request is made at a time of the server's: a zero-length change of the
            // property brings it back in its notice.
            xcb_change_property(FConnection, XCB_PROP_MODE_APPEND, R->Window, R->Property, XCB_ATOM_STRING, 8, 0,
                                nullptr);
        }
        xcb_flush(FConnection);
        FRequests.emplace(Window, std::move(R));
        return true;
    }

private:
    enum class TState { Stamping, Asking, Pieces, LettingThrough };
    struct TRequest {
        xcb_window_t Window = XCB_NONE;
        xcb_window_t Owner = XCB_NONE;  // the selection's, when asked
        xcb_atom_t Selection = XCB_NONE, Property = XCB_NONE;
        xcb_timestamp_t Time = XCB_CURRENT_TIME;
        TState State = TState::Stamping;
        int Target = 0;  // of Targets()
        uint32_t MaxBytes = 0;
        std::string Bytes;
        size_t LetThrough = 0;  // bytes passed unread
        QPointer<QObject> Context;
        std::function<void(const QString&)> Done;
        QTimer Bound;
    };

    xcb_atom_t Atom(TSelection Which) const {
        switch (Which) {
        case TSelection::Primary: return XCB_ATOM_PRIMARY;
        case TSelection::Drop: return FDrop;
        case TSelection::Clipboard: break;
        }
        return FClipboard;
    }
    xcb_atom_t Target(const TRequest& R) const { return R.Target == 0 ? FUtf8 : xcb_atom_t(XCB_ATOM_STRING); }

    void Ask(TRequest& R) {
        R.State = TState::Asking;
        R.Bytes.clear();
        xcb_delete_property(FConnection, R.Window, R.Property);
        xcb_convert_selection(FConnection, R.Window, R.Selection, Target(R), R.Property, R.Time);
    }

    // A reply read from the server may have brought events with it, which the notifier will
    // not see: they are handled from the event loop.
    void Later() {
        if (!FPumpQueued && FNotifier) {
            FPumpQueued = true;
            QTimer::singleShot(0, FNotifier, [this] { Pump(); });
        }
    }

    TRequest* Find(xcb_window_t Window) {
        const auto Found = FRequests.find(Window);
        return Found == FRequests.end() ? nullptr : Found->second.get();
    }

    void Pump() {
        FPumpQueued = false;
        if (xcb_connection_has_error(FConnection)) {
            if (FNotifier) FNotifier->setEnabled(false);
            return;
        }
        while (TReply<xcb_generic_event_t> E{xcb_poll_for_event(FConnection), &std::free}) {
            const uint8_t Kind = E->response_type & 0x7f;
            if (Kind == XCB_PROPERTY_NOTIFY) {
                const auto* Change = reinterpret_cast<const xcb_property_notify_event_t*>(E.get());
                TRequest* R = Find(Change->window);
                if (!R || Change->atom != R->Property || Change->state != XCB_PROPERTY_NEW_VALUE) continue;
                if (R->State == TState::Stamping) {
                    R->Time = Change->time;
                    Ask(*R);
                } else if (R->State == TState::Pieces) {
                    Piece(*R);
                } else if (R->State == TState::LettingThrough) {
                    PassOn(*R);
                }
            } else if (Kind == XCB_SELECTION_NOTIFY) {
                const auto* Notify = reinterpret_cast<const xcb_selection_notify_event_t*>(E.get());
                TRequest* R = Find(Notify->requestor);
                // An answer to an earlier request, or to another target, is no answer.
                if (!R || R->State != TState::Asking || Notify->selection != R->Selection ||
                    Notify->target != Target(*R) || (Notify->time != R->Time && Notify->time != XCB_CURRENT_TIME))
                    continue;
                if (Notify->property == XCB_NONE) Refused(*R);
                else Answered(*R);
            } else if (Kind == XCB_DESTROY_NOTIFY) {
                OwnerGone(reinterpret_cast<const xcb_destroy_notify_event_t*>(E.get())->window);
            } else if (E->response_type == 0) {
                // An owner gone before it could be watched.
                const auto* Error = reinterpret_cast<const xcb_generic_error_t*>(E.get());
                if (Error->error_code == XCB_WINDOW) OwnerGone(Error->resource_id);
            }
        }
        xcb_flush(FConnection);
    }

    struct TPiece {
        xcb_atom_t Type = XCB_NONE;
        size_t Size = 0;  // all of it, read or not
    };

    // Reads the property, up to what may still be kept, deleting it.
    TPiece Read(TRequest& R) {
        const size_t Left = R.MaxBytes - std::min<size_t>(R.Bytes.size(), R.MaxBytes);
        TReply<xcb_get_property_reply_t> Reply(
            xcb_get_property_reply(FConnection,
                                   xcb_get_property(FConnection, 1, R.Window, R.Property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                    uint32_t((Left + 3) / 4)),
                                   nullptr),
            &std::free);
        Later();
        if (!Reply) return {};
        const size_t Length = size_t(xcb_get_property_value_length(Reply.get()));
        if (Reply->type != FIncr)
            R.Bytes.append(static_cast<const char*>(xcb_get_property_value(Reply.get())), std::min(Length, Left));
        // A property longer than was asked for is not deleted by the read.
        if (Reply->bytes_after) xcb_delete_property(FConnection, R.Window, R.Property);
        return {Reply->type, Length + Reply->bytes_after};
    }

    void Answered(TRequest& R) {
        const TPiece Given = Read(R);
        if (Given.Type == FIncr) {
            R.State = TState::Pieces;
            R.Bound.start();
            return;
        }
        if (Given.Type != Target(R)) return Refused(R);
        Finish(R.Window);
    }

    // Piece by piece: each new value of the property is the next piece, an empty one the end.
    void Piece(TRequest& R) {
        const TPiece Got = Read(R);
        R.Bound.start();
        // The empty piece that ends it may come with any type.
        if (Got.Size == 0) return Finish(R.Window);
        if (Got.Type != Target(R)) return Refused(R);
        if (R.Bytes.size() < R.MaxBytes) return;
        // The text is in; the rest passes unread, within the bound from now on.
        R.State = TState::LettingThrough;
        Deliver(R);
    }

    void PassOn(TRequest& R) {
        const TPiece Got = Read(R);
        R.LetThrough += Got.Size;
        if (Got.Size == 0 || R.LetThrough >= LetThroughBytes) Finish(R.Window, false);
    }

    // Data of another type (an owner that hands over an image for any request) is none: the
    // next target is asked for, UTF-8 first, then Latin-1.
    void Refused(TRequest& R) {
        if (R.Target == 0) {
            R.Target = 1;
            Ask(R);
            return;
        }
        R.Bytes.clear();
        Finish(R.Window);
    }

    void OwnerGone(xcb_window_t Owner) {
        std::vector<xcb_window_t> Ended;
        for (const auto& [Window, R] : FRequests)
            if (R->Owner == Owner && R->State != TState::LettingThrough) Ended.push_back(Window);
        for (const xcb_window_t Window : Ended) Finish(Window, false);
    }

    void GiveUp(xcb_window_t Window) {
        const TRequest* R = Find(Window);
        if (!R) return;
        if (R->State == TState::LettingThrough) return Finish(Window, false);
        // One line for pastes given up together.
        if (!FSaidAt.isValid() || FSaidAt.hasExpired(GiveUpSeconds * 1000)) {
            FSaidAt.start();
            // Translators: the one line printed when a paste is given up because the program
            // that has the clipboard's (or a drag's) text did not send it; %1 is a number of
            // seconds.
            if (!FRefused)
                Application->Note(Phrase(Plural("nothing was pasted: the program that holds the text did not hand it over within %1 second",
                                                "nothing was pasted: the program that holds the text did not hand it over within %1 seconds"),
                                         GiveUpSeconds, {std::to_string(GiveUpSeconds)}));
            else
                // Translators: the same line when, besides, pastes asked while too many others
                // waited were refused: %1 is a number of seconds, %2 how many were refused.
                Application->Note(Phrase(Plural("nothing was pasted: the program that holds the text did not hand it over within %1 seconds, and %2 more paste was refused while it waited",
                                                "nothing was pasted: the program that holds the text did not hand it over within %1 seconds, and %2 more pastes were refused while they waited"),
                                         FRefused, {std::to_string(GiveUpSeconds), std::to_string(FRefused)}));
            FRefused = 0;
        }
        Finish(Window, false);
    }

    // Destroying the requestor window ends a transfer in pieces at its owner.
    void Finish(xcb_window_t Window, bool Hand = true) {
        const auto It = FRequests.find(Window);
        if (It == FRequests.end()) return;
        std::unique_ptr<TRequest> R = std::move(It->second);
        FRequests.erase(It);
        xcb_destroy_window(FConnection, R->Window);
        xcb_flush(FConnection);
        if (Hand) Deliver(*R);
    }

    // The text to the one who asked; once.
    void Deliver(TRequest& R) {
        if (!R.Context || R.Bytes.empty() || !R.Done) return;
        QString Text = Target(R) == FUtf8 ? QString::fromUtf8(R.Bytes) : QString::fromLatin1(R.Bytes);
        // A character cut at the limit is no character.
        if (R.Bytes.size() >= R.MaxBytes && !Text.isEmpty() && Text.back() == QChar::ReplacementCharacter)
            Text.chop(1);
        R.Bytes.clear();
        std::exchange(R.Done, nullptr)(Text);
    }

    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FRoot = XCB_NONE;
    xcb_atom_t FClipboard = XCB_NONE, FDrop = XCB_NONE, FUtf8 = XCB_NONE, FIncr = XCB_NONE;
    std::vector<xcb_atom_t> FProperties;
    unsigned FNextProperty = 0;
    bool FOk = false;
    bool FPumpQueued = false;
    QElapsedTimer FSaidAt;
    std::unordered_map<xcb_window_t, std::unique_ptr<TRequest>> FRequests;
    unsigned long FRefused = 0;  // pastes refused since the last give-up was said
    QPointer<QSocketNotifier> FNotifier;
};

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Connected the first time a selection is read, not at start.
TReader& Reader() {
    static TReader One;
    return One;
}

}  // namespace

bool ReadsSelections() { return OnX11() && Reader().Ok(); }

bool OwnsSelection(TSelection Which, quintptr Window) { return Reader().Owns(Which, xcb_window_t(Window)); }

bool SelectionOwned(TSelection Which) { return Reader().Owner(Which) != XCB_NONE; }

bool RequestSelectionText(TSelection Which, int MaxChars, QObject* Context, std::function<void(const QString&)> Done) {
    return Reader().Request(Which, MaxChars, Context, std::move(Done));
}

void WatchDrops() {
    static bool Watching = false;
    if (Watching || !OnX11()) return;
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!X11 || !X11->connection()) return;
    Watching = true;
    // Gone with the program.
    static TDropWatch Watch(Intern(X11->connection(), "XdndDrop"));
    QCoreApplication::instance()->installNativeEventFilter(&Watch);
}

}  // namespace ludrix
