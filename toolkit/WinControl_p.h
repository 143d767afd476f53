#pragma once
// The Qt widgets behind the library's windowed controls. Private to the library.

#include <QWidget>

#include "toolkit/Types.h"

namespace ludrix {

class TWinControl;

// A window that the library paints itself: background, the control's own picture, then its
// graphic children. It takes no mouse input of its own; the input router delivers that.
class TPaintedWidget : public QWidget {
public:
    TPaintedWidget(TWinControl* Control, QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Nothing of the library shows the focus by itself: no repaint when it comes or goes.
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

    TWinControl* FControl;
};

QRect ToQRect(const struct TRect& R);

// The keys and buttons held, as the library's controls are told them.
inline TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons = Qt::NoButton) {
    TShiftState S;
    S.Shift = Keys & Qt::ShiftModifier;
    S.Ctrl = Keys & Qt::ControlModifier;
    S.Left = Buttons & Qt::LeftButton;
    S.Right = Buttons & Qt::RightButton;
    S.Middle = Buttons & Qt::MiddleButton;
    return S;
}

}  // namespace ludrix
