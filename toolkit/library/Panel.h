#pragma once

#include "toolkit/library/WinControl.h"

namespace ludrix {

enum TBevelCut { bvNone, bvRaised };

// A flat or raised rectangle of colour, without a border or a caption, that can hold other
// controls.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    const char* ClassName() const override { return "TPanel"; }

    void SetBevelOuter(TBevelCut Value);
    void SetBevelInner(TBevelCut Value);

    void Paint(TCanvas& Canvas) override;

private:
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
};

}  // namespace ludrix
