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

    TWinControl* FControl;
};

QRect ToQRect(const struct TRect& R);

}  // namespace ludrix
