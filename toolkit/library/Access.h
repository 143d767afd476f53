#pragma once
// What the tests and the benchmarks may reach inside the class library, and nothing else
// may: the program itself never includes this header.

class QWidget;

namespace ludrix {

class TControl;
class TForm;
class TWinControl;

namespace access {

// The window the desktop shows for Form.
QWidget* Window(const TForm* Form);
// A windowed control's own window; null until it has one.
QWidget* Widget(const TWinControl* Control);
// The control that holds the mouse in Form's window; null when none does.
TControl* Captured(const TForm* Form);
// How many accessible interfaces the library has made since the program started.
int AccessibleInterfacesMade();
// Handles the events that are waiting, input among them, as the event loop would.
void RunPendingEvents();

}  // namespace access
}  // namespace ludrix
