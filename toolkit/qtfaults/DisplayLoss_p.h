#pragma once
// Qt ends the program in its own way when the display goes: the xcb platform warns and calls
// exit(1) from inside the event loop, the Wayland one warns and exits or aborts. The
// program is told instead.

namespace ludrix {

// Says that the display closed in one line and ends the program; it never returns.
using TDisplayClosed = void (*)();

// From here on, Qt's word that its connection broke, or an exit() while the event loop runs,
// calls Closed, once: Qt's other threads that find the display gone meanwhile wait. Every
// other message goes on to the handler that was there.
void CatchDisplayLoss(TDisplayClosed Closed);
// Whether the event loop runs.
void SetEventLoopRunning(bool Running);

}  // namespace ludrix
