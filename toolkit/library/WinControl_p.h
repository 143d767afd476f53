#pragma once
// The Qt widgets behind the library's windowed controls. Private to the library.

#include <QWidget>

#include "toolkit/library/Types_p.h"
#include "toolkit/library/WinControl.h"

namespace ludrix {

// A window that the library paints itself: the control's own picture (by default its
// colour), then its graphic children. It takes no input of its own: the form's window delivers that.
class TPaintedWidget : public QWidget {
    // A class of its own for Qt, so that the library's accessible interface is the one found.
    Q_OBJECT

public:
    TPaintedWidget(TWinControl* Control, QWidget* Parent);
    // Known from the start, before the control has adopted this window.
    TWinControl* Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // Nothing of the library shows the focus by itself: no repaint when it comes or goes;
    // an assistive client is told.
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

    TWinControl* FControl;
};

// A control's window; null until it has one.
inline QWidget* WidgetOf(const TWinControl* Control) { return ToQWidget(Control->Handle()); }
// The control whose window is W or holds W.
TWinControl* ControlOfWidget(const QWidget* W);

}  // namespace ludrix
