#pragma once

#include "toolkit/library/Canvas.h"
#include "toolkit/library/Control.h"

namespace ludrix {

// A control its owner paints: OnPaint draws on Canvas(), which is there only while it paints;
// its parent paints it above what lies under it, and nothing shows where the handler draws
// nothing. It takes no input: a press on it reaches what lies under it, so that it can mark
// another control without standing in the way. A screen reader is not told of it.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    const char* ClassName() const override { return "TPaintBox"; }

    TCanvas& Canvas() const;
    TNotifyEvent OnPaint;

    void Paint(TCanvas& Canvas) override;
    bool TakesInput() const override { return false; }

private:
    TCanvas* FCanvas = nullptr;
};

}  // namespace ludrix
