#pragma once
// The desktop's window of a form: a scroll area over the form's client area, and the one
// place where the window's input reaches the controls. It sees every press, release, move,
// wheel turn and key of the window before Qt routes it, and keeps these rules:
//
// Mouse
// - Left press: the control under the pointer takes the mouse (the capture) until the left
//   button is released. The release goes to that control wherever the pointer is, also
//   outside the window; the capture is let go before the release is delivered. OnClick
//   follows when the release lands inside that control, but not for the release that ends
//   a double click.
// - Right and middle buttons: press and release each go to the control under the pointer;
//   nothing takes the mouse, whatever Qt grabs.
// - The second press of a double click is a double click (MouseDown with Double in the
//   shift state), never a second plain press.
// - Moves go to the control holding the capture, else to the one under the pointer.
// - The wheel goes to the focused control, wherever the pointer is, in whole notches;
//   high-resolution wheels add up until a notch is complete.
//
// Focus and keys
// - A press of any button on a control that takes the focus (a tab stop with a window) gives
//   it the focus before the press is delivered; a press elsewhere leaves the focus be.
// - When the window is first shown, the first control in the tab order that takes the
//   focus gets it.
// - Tab and Shift+Tab, without Ctrl or Alt, move the focus to the next or the previous
//   control in the tab order that takes it, round the end; no control sees them. The tab
//   order is the form's own, then the other tab stops in the order of the control tree.
// - The desktop's quit key (Ctrl+Q) closes the window, whichever control has the focus; no
//   control sees it.
// - Every other key goes to the focused control (KeyDown); one it does not use goes on to Qt.
//
// A click that an assistive client asks for at a point of a control is the mouse's left press
// and release there, routed by the same rules. The point is first scrolled into view; where
// the window is too small to show it, they go to that point all the same.
//
// Controls made of a platform widget (buttons, memos) keep Qt's own handling of what they
// are given: the window only decides who gets what, and Qt focuses them on a press by the
// same rule, from the focus policy their tab stop sets. Scroll bars and other parts of the
// window that are no control of ours are left to Qt.
//
// Any handler may destroy controls. The capture is a tracked reference, and each delivery
// checks that its own control is still there before its next step.

#include <QWidget>
#include <functional>
#include <vector>

#include "toolkit/library/WinControl.h"

class QKeyEvent;
class QMouseEvent;
class QScrollArea;
class QWheelEvent;

namespace ludrix {

class TFormWindow : public QWidget {
    // A class of its own for Qt, so that the library's accessible interface is the one found.
    Q_OBJECT

public:
    // Form is the window's client area; Activated runs once, at the first show.
    TFormWindow(TWinControl* Form, std::function<void()> Activated);

    TWinControl* Form() const { return FForm; }
    void SetClient(QWidget* Client);
    void SetTabOrder(const std::vector<TWinControl*>& Order);
    // The focused control, whether or not the window is active; null when none is.
    TWinControl* FocusedControl() const;
    TControl* Captured() const { return FCaptured.Get(); }
    // A left click at a point of a widget inside the client area, asked for by a client.
    void ClickAt(const QWidget* Inside, QPoint Point);
    bool ClickAsked() const { return FClickAsked; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The control at a point of the window, and the point in its coordinates; null
    // where the point is on no control of ours.
    TControl* ControlAt(const QPointF& WindowPos, TPoint& Local) const;
    TPoint ToControl(const TControl* Control, const QPointF& WindowPos) const;

    bool Press(QMouseEvent* E, bool Double);
    bool Release(QMouseEvent* E);
    bool Move(QMouseEvent* E);
    bool Wheel(QWheelEvent* E);
    bool Key(QKeyEvent* E);
    void FocusOnPress(TControl* Target);
    void MoveFocus(bool Forward);
    std::vector<TWinControl*> TabOrder() const;

    TWinControl* const FForm;
    const std::function<void()> FActivated;
    QScrollArea* const FScroller;
    std::vector<TTracked<TWinControl>> FTabOrder;
    bool FShown = false;
    bool FClickAsked = false;  // the press and release being routed are a client's click
    TTracked<TControl> FCaptured;    // took the mouse with a left press
    bool FCapturedByDouble = false;  // ...and that press ended a double click
    int FWheelRest = 0;              // eighths of a degree not yet a whole notch
};

}  // namespace ludrix
