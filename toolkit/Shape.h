#pragma once

#include "toolkit/Control.h"

namespace ludrix {

enum TShapeType { stRectangle, stCircle };

// A figure painted by its parent, filled with its brush and outlined with its pen. What
// lies outside the figure is not painted: the parent shows through.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);
    const char* ClassName() const override { return "TShape"; }

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType Value);
    const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& Value);
    const TPen& Pen() const { return FPen; }

    void Paint(TCanvas& Canvas) override;

private:
    TShapeType FShape = stRectangle;
    TBrush FBrush;
    TPen FPen;
};

}  // namespace ludrix
