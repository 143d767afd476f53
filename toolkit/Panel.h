#pragma once

#include "toolkit/WinControl.h"

namespace ludrix {

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A flat or bevelled rectangle of colour, without a border, that can hold other controls.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TPanel"; }

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);

    void Paint(TCanvas& Canvas) override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    String FCaption;
};

}  // namespace ludrix
