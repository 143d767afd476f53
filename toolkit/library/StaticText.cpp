#include "toolkit/library/StaticText.h"

#include "toolkit/library/Colors_p.h"
#include "toolkit/library/Control_p.h"
#include "toolkit/library/FormDescription.h"

namespace ludrix {

TControl* ckStaticText(TComponent* AOwner) { return new TStaticText(AOwner); }

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) {}

void TStaticText::ApplyDescription(const TControlDescription& E) {
    TWinControl::ApplyDescription(E);
    SetCaption(E.Caption);
    SetAlignment(E.Alignment);
}

void TStaticText::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
    NotifyAccessible(this, TAccessibleChange::Text);
}

void TStaticText::SetAlignment(TAlignment Value) { SetShown(FAlignment, Value); }

String TStaticText::AccessibleName() const {
    return OnAccessibleName ? TWinControl::AccessibleName() : FCaption;
}

void TStaticText::Paint(TCanvas& Canvas) {
    TWinControl::Paint(Canvas);
    // A text in a fixed colour that does not read on the desktop's face takes the desktop's
    // link colour, else its text colour.
    Canvas.Font.Color = FromQColor(Legible(Color(), {Canvas.Font.Color, clHotLight, clWindowText}));
    const int TextWidth = Canvas.TextWidth(FCaption);
    Canvas.TextOut(FAlignment == taCenter ? (Width() - TextWidth) / 2 : 0, 0, FCaption);
}

}  // namespace ludrix
