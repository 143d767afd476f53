#pragma once

#include "toolkit/library/WinControl.h"

namespace ludrix {

// A line of text in a window of its own; it answers clicks.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* AOwner);
    const char* ClassName() const override { return "TStaticText"; }

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

    void ApplyDescription(const TControlDescription& Entry) override;
    void Paint(TCanvas& Canvas) override;

    // Named by its caption, or the name event's answer; a link when it answers clicks.
    TAccessibleRole AccessibleRole() const override { return OnClick ? arLink : arText; }
    String AccessibleName() const override;
    bool AccessiblePressable() const override { return bool(OnClick); }

private:
    String FCaption;
    TAlignment FAlignment = taLeftJustify;
};

// The kind a window description names it by.
TControl* ckStaticText(TComponent* AOwner);

}  // namespace ludrix
