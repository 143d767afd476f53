#include "toolkit/library/Panel.h"

namespace ludrix {

namespace {

void Bevel(TCanvas& Canvas, TRect& R, TBevelCut Cut) {
    if (Cut == bvRaised) Canvas.Frame3D(R, clBtnHighlight, clBtnShadow);
}

}  // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TBevelCut Value) { SetShown(FBevelOuter, Value); }

void TPanel::SetBevelInner(TBevelCut Value) { SetShown(FBevelInner, Value); }

void TPanel::Paint(TCanvas& Canvas) {
    TRect R = Rect(0, 0, Width(), Height());
    Bevel(Canvas, R, FBevelOuter);
    Bevel(Canvas, R, FBevelInner);
    Canvas.Brush.Color = Color();
    Canvas.FillRect(R);
}

}  // namespace ludrix
