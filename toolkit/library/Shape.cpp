#include "toolkit/library/Shape.h"

#include <algorithm>

namespace ludrix {

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 65); }

void TShape::SetBrush(const TBrush& Value) { SetShown(FBrush, Value); }

void TShape::Paint(TCanvas& Canvas) {
    // The largest circle that fits, centred; its outline is its outermost pixels.
    const int Side = std::min(Width(), Height());
    const int X = (Width() - Side) / 2, Y = (Height() - Side) / 2;
    Canvas.Brush = FBrush;
    Canvas.Pen = TPen{.Color = clBlack};
    Canvas.Ellipse(X, Y, X + Side, Y + Side);
}

}  // namespace ludrix
