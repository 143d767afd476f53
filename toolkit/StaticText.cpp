#include "toolkit/StaticText.h"

#include "toolkit/Colors_p.h"
#include "toolkit/Control_p.h"

namespace ludrix {

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) {}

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
    int X = 0;
    if (FAlignment == taCenter) X = (Width() - TextWidth) / 2;
    if (FAlignment == taRightJustify) X = Width() - TextWidth;
    Canvas.TextOut(X, 0, FCaption);
}

}  // namespace ludrix
