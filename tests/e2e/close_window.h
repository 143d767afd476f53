/* Asks a top-level window to close, the way a window manager does: a WM_DELETE_WINDOW
 * message. Shared by the end-to-end tests and the benchmarks. */
#pragma once
#include <X11/Xlib.h>
#include <string.h>

static inline int close_window(Display *d, Window w) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    return 0;
}
