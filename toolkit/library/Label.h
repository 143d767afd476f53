#pragma once

#include "toolkit/library/Control.h"

namespace ludrix {

// One line of text painted by its parent. It sizes itself to its text when its caption or
// font changes, so a designed empty caption keeps its designed size.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TLabel"; }

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);

    void ApplyDescription(const TControlDescription& Entry) override;
    void Paint(TCanvas& Canvas) override;

    // A client reads its caption, or the name event's answer, and hears each change.
    TAccessibleRole AccessibleRole() const override { return arText; }
    String AccessibleName() const override;
    std::optional<String> AccessibleText() const override { return AccessibleName(); }
    bool AccessiblePressable() const override { return false; }

protected:
    void FontChanged() override;

private:
    void AdjustBounds();

    String FCaption;
};

// The kind a window description names it by.
TControl* ckLabel(TComponent* AOwner);

}  // namespace ludrix
