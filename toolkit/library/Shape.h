#pragma once

#include "toolkit/library/Control.h"

namespace ludrix {

// The one figure there is.
enum TShapeType { stCircle };

// A circle painted by its parent, filled with its brush and outlined in black, one pixel
// wide. What lies outside the circle is not painted: the parent shows through.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);
    const char* ClassName() const override { return "TShape"; }

    // A shape is a circle from the start.
    void SetShape(TShapeType) {}
    const TBrush& Brush() const { return FBrush; }
    void SetBrush(const TBrush& Value);

    void Paint(TCanvas& Canvas) override;

private:
    TBrush FBrush;
};

}  // namespace ludrix
