#include "toolkit/StaticText.h"

namespace ludrix {

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) {}

void TStaticText::SetCaption(const String& Value) { SetShown(FCaption, Value); }

void TStaticText::SetAlignment(TAlignment Value) { SetShown(FAlignment, Value); }

void TStaticText::Paint(TCanvas& Canvas) {
    TWinControl::Paint(Canvas);
    const int TextWidth = Canvas.TextWidth(FCaption);
    int X = 0;
    if (FAlignment == taCenter) X = (Width() - TextWidth) / 2;
    if (FAlignment == taRightJustify) X = Width() - TextWidth;
    Canvas.TextOut(X, 0, FCaption);
}

}  // namespace ludrix
