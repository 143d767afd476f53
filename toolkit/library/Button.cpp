#include "toolkit/library/Button.h"

#include <QPushButton>

#include "toolkit/library/Font_p.h"
#include "toolkit/library/FormDescription.h"
#include "toolkit/library/WinControl_p.h"

namespace ludrix {

TControl* ckButton(TComponent* AOwner) { return new TButton(AOwner); }

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }

void TButton::ApplyDescription(const TControlDescription& E) {
    TWinControl::ApplyDescription(E);
    SetCaption(E.Caption);
}

void TButton::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    ApplyStyle();
}

THandle TButton::CreateHandle(THandle ParentHandle) {
    auto* W = new QPushButton(ToQWidget(ParentHandle));
    // Qt makes a focused auto-default button the window's default one, and tells a screen
    // reader so; this window has no default button, and Enter is answered by NativeKeyDown.
    W->setAutoDefault(false);
    QObject::connect(W, &QPushButton::clicked, W, [this] { Click(); });
    return ToHandle(W);
}

bool TButton::NativeKeyDown(TVirtualKey Key, TShiftState Shift) {
    auto* W = static_cast<QPushButton*>(WidgetOf(this));
    if (!W || Key != vkReturn || Shift.Ctrl || Shift.Alt) return false;
    W->click();
    return true;
}

void TButton::ApplyStyle() {
    auto* W = static_cast<QPushButton*>(WidgetOf(this));
    if (!W) return;
    W->setText(QString::fromStdString(FCaption));
    W->setFont(ToQFont(Font()));
}

}  // namespace ludrix
