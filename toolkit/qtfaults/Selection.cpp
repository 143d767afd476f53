#include "toolkit/qtfaults/Selection_p.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ludrix {

namespace {

// QT-FAULT(6.4.2): Qt's clipboard waits up to 5 s for each answer of a selection's owner,
// with the window frozen (10 s a paste from an owner that never answers), and reads the
// whole text, however large (a 200 MB clipboard took 611 MB), before the memo keeps its
// 32,767 characters. Here the owner gets one deadline for the whole transfer, and no more
// is read than may be kept.
constexpr std::chrono::milliseconds Deadline(1500);

using TClock = std::chrono::steady_clock;
template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

class TReader {
public:
    TReader() {
        FConnection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConnection)) return;
        const xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
        FWindow = xcb_generate_id(FConnection);
        const uint32_t Events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, Screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &Events);
        FClipboard = Atom("CLIPBOARD");
        FUtf8 = Atom("UTF8_STRING");
        FIncr = Atom("INCR");
        FProperty = Atom("LUDRIX_SELECTION");
        FOk = FClipboard && FUtf8 && FIncr && FProperty;
        if (!FOk) return;
        // Gone with the application.
        FNotifier = new QSocketNotifier(xcb_get_file_descriptor(FConnection), QSocketNotifier::Read,
                                        QCoreApplication::instance());
        QObject::connect(FNotifier, &QSocketNotifier::activated, FNotifier, [this] { LetThrough(); });
    }
    ~TReader() { xcb_disconnect(FConnection); }

    xcb_window_t Owner(bool Primary) {
        if (!FOk || xcb_connection_has_error(FConnection)) return XCB_NONE;
        TReply<xcb_get_selection_owner_reply_t> Reply(
            xcb_get_selection_owner_reply(
                FConnection, xcb_get_selection_owner(FConnection, Primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : FClipboard),
                nullptr),
            &std::free);
        return Reply ? Reply->owner : XCB_NONE;
    }

    // A client's windows share the bits of their id outside the server's id mask.
    bool Owns(bool Primary, xcb_window_t Window) {
        const xcb_window_t Of = Owner(Primary);
        const uint32_t Mask = xcb_get_setup(FConnection)->resource_id_mask;
        return Of != XCB_NONE && (Of & ~Mask) == (Window & ~Mask);
    }

    QString Text(bool Primary, int MaxChars) {
        if (!FOk || xcb_connection_has_error(FConnection)) return {};
        Drain();
        const auto End = TClock::now() + Deadline;
        // UTF-8 takes up to 4 bytes a character, and a line break may come as two.
        const uint32_t MaxBytes = uint32_t(MaxChars) * 8 + 8;
        const xcb_atom_t Selection = Primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : FClipboard;
        for (const xcb_atom_t Type : {FUtf8, xcb_atom_t(XCB_ATOM_STRING)}) {
            xcb_delete_property(FConnection, FWindow, FProperty);
            xcb_convert_selection(FConnection, FWindow, Selection, Type, FProperty, XCB_CURRENT_TIME);
            xcb_flush(FConnection);
            std::string Bytes;
            const TOutcome Got = Transfer(Type, End, MaxBytes, Bytes);
            if (Got == TOutcome::Late) return {};
            if (Got == TOutcome::Refused) continue;
            QString Text = Type == FUtf8 ? QString::fromUtf8(Bytes) : QString::fromLatin1(Bytes);
            // A character cut at the limit is no character.
            if (Bytes.size() >= MaxBytes && !Text.isEmpty() && Text.back() == QChar::ReplacementCharacter)
                Text.chop(1);
            return Text;
        }
        return {};
    }

private:
    enum class TOutcome { Done, Refused, Late };

    xcb_atom_t Atom(const char* Name) {
        TReply<xcb_intern_atom_reply_t> Reply(
            xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, uint16_t(std::strlen(Name)), Name), nullptr),
            &std::free);
        return Reply ? Reply->atom : 0;
    }

    // Whatever came in after an earlier deadline is dropped.
    void Drain() {
        FLettingThrough = false;
        while (xcb_generic_event_t* E = xcb_poll_for_event(FConnection)) std::free(E);
    }

    // The next event within the deadline, or none.
    TReply<xcb_generic_event_t> Next(TClock::time_point End) {
        for (;;) {
            if (xcb_generic_event_t* E = xcb_poll_for_event(FConnection)) return {E, &std::free};
            const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - TClock::now()).count();
            if (Left <= 0 || xcb_connection_has_error(FConnection)) return {nullptr, &std::free};
            pollfd Fd{xcb_get_file_descriptor(FConnection), POLLIN, 0};
            poll(&Fd, 1, int(Left));
        }
    }

    struct TPiece {
        xcb_atom_t Type = XCB_NONE;
        size_t Size = 0;  // all of it, read or not
    };

    // Reads the property, up to MaxBytes in all, deleting it.
    TPiece Read(uint32_t MaxBytes, std::string& Bytes) {
        const uint32_t Words = (MaxBytes - std::min<size_t>(Bytes.size(), MaxBytes) + 3) / 4;
        TReply<xcb_get_property_reply_t> Reply(
            xcb_get_property_reply(
                FConnection, xcb_get_property(FConnection, 1, FWindow, FProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, Words),
                nullptr),
            &std::free);
        if (!Reply) return {};
        const size_t Length = size_t(xcb_get_property_value_length(Reply.get()));
        if (Reply->type != FIncr)
            Bytes.append(static_cast<const char*>(xcb_get_property_value(Reply.get())),
                         std::min(Length, MaxBytes - std::min<size_t>(Bytes.size(), MaxBytes)));
        // A property longer than was asked for is not deleted by the read.
        if (Reply->bytes_after) xcb_delete_property(FConnection, FWindow, FProperty);
        return {Reply->type, Length + Reply->bytes_after};
    }

    // The rest of a transfer in pieces, once the memo has what it can keep, is let through
    // unread as it comes, so that its owner is free for the next request.
    void LetThrough() {
        if (xcb_connection_has_error(FConnection)) {
            if (FNotifier) FNotifier->setEnabled(false);
            return;
        }
        while (TReply<xcb_generic_event_t> E{xcb_poll_for_event(FConnection), &std::free}) {
            if (!FLettingThrough || (E->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
            const auto* Change = reinterpret_cast<const xcb_property_notify_event_t*>(E.get());
            if (Change->window != FWindow || Change->atom != FProperty || Change->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            std::string None;
            if (Read(0, None).Size == 0) FLettingThrough = false;
        }
        xcb_flush(FConnection);
    }

    // The owner's answer to a request for the text as Type; data of another type (an owner
    // that hands over an image for any request) is none.
    TOutcome Transfer(xcb_atom_t Type, TClock::time_point End, uint32_t MaxBytes, std::string& Bytes) {
        for (;;) {
            TReply<xcb_generic_event_t> E = Next(End);
            if (!E) return TOutcome::Late;
            if ((E->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
            const auto* Notify = reinterpret_cast<const xcb_selection_notify_event_t*>(E.get());
            if (Notify->requestor != FWindow) continue;
            if (Notify->property == XCB_NONE) return TOutcome::Refused;
            break;
        }
        const xcb_atom_t Given = Read(MaxBytes, Bytes).Type;
        if (Given != FIncr) return Given == Type ? TOutcome::Done : TOutcome::Refused;
        // Piece by piece: each new value of the property is the next piece, an empty one the end.
        for (;;) {
            TReply<xcb_generic_event_t> E = Next(End);
            if (!E) return TOutcome::Late;
            if ((E->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
            const auto* Change = reinterpret_cast<const xcb_property_notify_event_t*>(E.get());
            if (Change->window != FWindow || Change->atom != FProperty || Change->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            const TPiece Piece = Read(MaxBytes, Bytes);
            xcb_flush(FConnection);
            // The empty piece that ends it may come with any type.
            if (Piece.Size == 0) return TOutcome::Done;
            if (Piece.Type != Type) {
                Bytes.clear();
                return TOutcome::Refused;
            }
            if (Bytes.size() >= MaxBytes) {
                FLettingThrough = true;
                LetThrough();
                return TOutcome::Done;
            }
        }
    }

    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FWindow = 0;
    xcb_atom_t FClipboard = 0, FUtf8 = 0, FIncr = 0, FProperty = 0;
    bool FOk = false;
    bool FLettingThrough = false;
    QPointer<QSocketNotifier> FNotifier;
};

TReader& Reader() {
    static TReader One;
    return One;
}

}  // namespace

bool ReadsSelections() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool OwnsSelection(bool Primary, quintptr Window) { return Reader().Owns(Primary, xcb_window_t(Window)); }

bool SelectionOwned(bool Primary) { return Reader().Owner(Primary) != XCB_NONE; }

QString SelectionText(bool Primary, int MaxChars) { return Reader().Text(Primary, MaxChars); }

}  // namespace ludrix
