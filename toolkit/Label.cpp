#include "toolkit/Label.h"

#include <QFontMetricsF>
#include <cmath>

namespace ludrix {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Invalidate();
    AdjustBounds();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // Whole pixels that hold the whole text: the face's own height is not a whole number.
    const QFontMetricsF Metrics(ToQFont(Font()));
    SetBounds(Left(), Top(), int(std::ceil(Metrics.horizontalAdvance(QString::fromStdString(FCaption)))),
              int(std::ceil(Metrics.height())));
}

void TLabel::Paint(TCanvas& Canvas) {
    Canvas.Brush.Color = Color();
    Canvas.FillRect(Rect(0, 0, Width(), Height()));
    Canvas.TextOut(0, 0, FCaption);
}

}  // namespace ludrix
