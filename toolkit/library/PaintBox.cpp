#include "toolkit/library/PaintBox.h"

#include <stdexcept>
#include <utility>

namespace ludrix {

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

TCanvas& TPaintBox::Canvas() const {
    if (!FCanvas) throw std::logic_error("the paint box's canvas is there only while it paints");
    return *FCanvas;
}

void TPaintBox::Paint(TCanvas& Canvas) {
    if (!OnPaint) return;
    FCanvas = &Canvas;
    struct TDone {
        TCanvas*& Canvas;
        ~TDone() { Canvas = nullptr; }
    } Done{FCanvas};
    OnPaint(this);
}

}  // namespace ludrix
