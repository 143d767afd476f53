#pragma once
// The one place where mouse input reaches the controls. It watches each form's window
// before Qt routes anything, and keeps these rules:
//
// - Left press: the control under the pointer takes the mouse (the capture) until the left
//   button is released. The release goes to that control wherever the pointer is, also
//   outside the window. OnClick follows when the release lands inside that control, but not
//   for the release that ends a double click.
// - Right and middle buttons: press and release each go to the control under the pointer;
//   nothing takes the mouse, whatever Qt grabs.
// - The second press of a double click is a double click (MouseDown with Double in the
//   shift state), never a second plain press.
// - Moves go to the control holding the capture, else to the one under the pointer.
// - The wheel goes to the focused control, wherever the pointer is, in whole notches;
//   high-resolution wheels add up until a notch is complete.
// - Keys go to the focused control, as Qt delivers them; Tab and Shift+Tab walk the tab
//   stops in tab order (Qt's focus chain, which the form sets from its tab order).
//
// Controls made of a platform widget (buttons, memos) keep Qt's own handling of the events
// the router gives them: it only decides who gets what. Scroll bars and other parts of a
// window that are no control of ours are left to Qt.

namespace ludrix {

class TControl;
class TForm;

class TInputRouter {
public:
    static void Attach(TForm* Form);
    // A control is going away: no pointer to it may survive.
    static void Forget(const TControl* Control);
    static TControl* Captured();
};

}  // namespace ludrix
