/*
 * Keeps a label's bounds at its text's measured size, measuring again when the caption or the font
 * changes.
 */
#include "toolkit/Label.h"

#include "toolkit/Control_p.h"

namespace ludrix {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    // Comes before the resize, while the bounds are still those of the old caption.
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

// Without a handler the caption is the name, even an empty one.
String TLabel::AccessibleName() const { return OnAccessibleName ? TGraphicControl::AccessibleName() : FCaption; }

void TLabel::Paint(TCanvas& Canvas) {
    Canvas.Brush.Color = Color();
    Canvas.FillRect(Rect(0, 0, Width(), Height()));
    Canvas.TextOut(0, 0, FCaption);
}

}  // namespace ludrix
