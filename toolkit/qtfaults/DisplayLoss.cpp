#include "toolkit/qtfaults/DisplayLoss_p.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace ludrix {

namespace {

TDisplayClosed Closing = nullptr;
QtMessageHandler Before = nullptr;
bool Running = false;

[[noreturn]] void DisplayClosed() {
    static std::atomic<bool> Said{false};
    if (Said.exchange(true))
        for (;;) pause();
    Closing();
    std::_Exit(1);
}

// QT-FAULT(6.4.2): when the X server goes, the xcb platform warns and calls exit(1) from inside the event loop; when the Wayland compositor goes, the Wayland platform warns and exits, or aborts with a fatal message: either is taken as the display closing.
void WhileRunning(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Message.startsWith("The X11 connection broke") || Message.startsWith("The Wayland connection"))
        DisplayClosed();
    if (Before) Before(Type, Context, Message);
}

void AtExit() {
    if (Running) DisplayClosed();
}

}  // namespace

void CatchDisplayLoss(TDisplayClosed Closed) {
    Closing = Closed;
    Before = qInstallMessageHandler(WhileRunning);
    static const int AtExitSet [[maybe_unused]] = std::atexit(AtExit);
}

void SetEventLoopRunning(bool Value) { Running = Value; }

}  // namespace ludrix
