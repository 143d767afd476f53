#pragma once
// The Qt widgets behind the library's windowed controls. Private to the library.

#include <QWidget>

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

}  // namespace ludrix
