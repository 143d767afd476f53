#pragma once

#include "toolkit/library/WinControl.h"

namespace ludrix {

// A push button: a platform button that raises OnClick when pressed by mouse, Space or Enter.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    const char* ClassName() const override { return "TButton"; }
    bool HasNativeInput() const override { return true; }
    // Enter presses a focused button, as Space does.
    bool NativeKeyDown(TVirtualKey Key, TShiftState Shift) override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);

    void ApplyDescription(const TControlDescription& Entry) override;

protected:
    THandle CreateHandle(THandle ParentHandle) override;
    void ApplyStyle() override;

private:
    String FCaption;
};

// The kind a window description names it by.
TControl* ckButton(TComponent* AOwner);

}  // namespace ludrix
