#include "toolkit/Panel.h"

namespace ludrix {

namespace {

// A one-pixel 3D edge inside R: the top and left lines in Top, the bottom and right lines in
// Bottom, which also takes both corners where the two meet. R shrinks by the edge.
void Frame3D(TCanvas& Canvas, TRect& R, TColor Top, TColor Bottom) {
    Canvas.Brush.Color = Top;
    Canvas.FillRect(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1));
    Canvas.FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1));
    Canvas.Brush.Color = Bottom;
    Canvas.FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
    Canvas.FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
}

void Bevel(TCanvas& Canvas, TRect& R, TBevelCut Cut) {
    if (Cut == bvRaised) Frame3D(Canvas, R, clBtnHighlight, clBtnShadow);
    if (Cut == bvLowered) Frame3D(Canvas, R, clBtnShadow, clBtnHighlight);
}

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TBevelCut Value) {
    if (Value == FBevelOuter) return;
    FBevelOuter = Value;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value) {
    if (Value == FBevelInner) return;
    FBevelInner = Value;
    Invalidate();
}

void TPanel::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
}

void TPanel::Paint(TCanvas& Canvas) {
    TRect R = Rect(0, 0, Width(), Height());
    Bevel(Canvas, R, FBevelOuter);
    Bevel(Canvas, R, FBevelInner);
    Canvas.Brush.Color = Color();
    Canvas.FillRect(R);
    if (!FCaption.empty())
        Canvas.TextOut((Width() - Canvas.TextWidth(FCaption)) / 2, (Height() - Canvas.TextHeight(FCaption)) / 2,
                       FCaption);
}

}  // namespace ludrix
