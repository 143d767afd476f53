#pragma once
// The library's small types as Qt has them. Private to the library.

#include <QRect>
#include <QWidget>

#include "toolkit/library/Types.h"

namespace ludrix {

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// A handle is the address of the Qt widget that is the window.
inline QWidget* ToQWidget(THandle Handle) { return reinterpret_cast<QWidget*>(Handle); }
inline THandle ToHandle(QWidget* Widget) { return reinterpret_cast<THandle>(Widget); }

// The keys and buttons held, as the library's controls are told them.
inline TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons = Qt::NoButton) {
    TShiftState S;
    S.Shift = Keys & Qt::ShiftModifier;
    S.Ctrl = Keys & Qt::ControlModifier;
    S.Alt = Keys & Qt::AltModifier;
    S.Left = Buttons & Qt::LeftButton;
    S.Right = Buttons & Qt::RightButton;
    S.Middle = Buttons & Qt::MiddleButton;
    return S;
}

}  // namespace ludrix
