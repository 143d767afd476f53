#include "toolkit/library/Label.h"

#include "toolkit/library/Control_p.h"
#include "toolkit/library/FormDescription.h"

namespace ludrix {

TControl* ckLabel(TComponent* AOwner) { return new TLabel(AOwner); }

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::ApplyDescription(const TControlDescription& E) {
    TGraphicControl::ApplyDescription(E);
    SetCaption(E.Caption);
}

void TLabel::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
    AdjustBounds();
    NotifyAccessible(this, TAccessibleChange::Text);
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    SetBounds(Left(), Top(), TextWidth(Font(), FCaption), TextHeight(Font()));
}

String TLabel::AccessibleName() const { return OnAccessibleName ? TGraphicControl::AccessibleName() : FCaption; }

void TLabel::Paint(TCanvas& Canvas) {
    Canvas.Brush.Color = Color();
    Canvas.FillRect(Rect(0, 0, Width(), Height()));
    Canvas.TextOut(0, 0, FCaption);
}

}  // namespace ludrix
