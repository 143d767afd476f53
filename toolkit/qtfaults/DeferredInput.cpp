#include "toolkit/qtfaults/DeferredInput_p.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstring>

#include "toolkit/qtfaults/KnownFault_p.h"

namespace ludrix {

// QT-FAULT(6.4.2): input that comes while Qt waits in a loop that excludes it (a bus call that blocks with the window alive) is set aside and left there until another event of the X server comes, so a window's close can wait for ever.
// Qt sets a close, a click or a key aside while it runs such a loop, and looks at them again
// only when the X server sends something new. Something new is sent: a message of the
// program's to its own window, in a format Qt ignores.
void HandDeferredInput() {
    if (!KnownFaultyQt() || !qGuiApp) return;
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!X11 || !X11->connection()) return;
    QWindow* Window = nullptr;
    for (QWindow* W : QGuiApplication::topLevelWindows())
        if (W->handle()) {
            Window = W;
            break;
        }
    if (!Window) return;
    xcb_client_message_event_t Wake;
    std::memset(&Wake, 0, sizeof Wake);
    Wake.response_type = XCB_CLIENT_MESSAGE;
    Wake.format = 8;
    Wake.window = xcb_window_t(Window->winId());
    Wake.type = XCB_ATOM_NONE;
    xcb_send_event(X11->connection(), 0, Wake.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&Wake));
    xcb_flush(X11->connection());
}

}  // namespace ludrix
