#include "toolkit/Shape.h"

#include <algorithm>

namespace ludrix {

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 65); }

void TShape::SetShape(TShapeType Value) { SetShown(FShape, Value); }

void TShape::SetBrush(const TBrush& Value) { SetShown(FBrush, Value); }


void TShape::Paint(TCanvas& Canvas) {
    const int P = FPen.Width;
    if (FShape == stRectangle) {
        Canvas.Brush.Color = FPen.Color;
        Canvas.FillRect(Rect(0, 0, Width(), Height()));
        Canvas.Brush.Color = FBrush.Color;
        Canvas.FillRect(Rect(P, P, Width() - P, Height() - P));
        return;
    }
    // The largest circle that fits, centred; its outline stays inside the bounds.
    const int Side = std::min(Width(), Height()) - P + (P == 0 ? 0 : 1);
    const int X = P / 2 + (Width() - P + 1 - Side) / 2;
    const int Y = P / 2 + (Height() - P + 1 - Side) / 2;
    Canvas.Brush = FBrush;
    Canvas.Pen = FPen;
    Canvas.Ellipse(X, Y, X + Side, Y + Side);
}

}  // namespace ludrix
