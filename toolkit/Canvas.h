#pragma once
// Drawing surface handed to a control while it paints. Painting is not antialiased and
// follows the library's rectangle rule: right and bottom edges are exclusive.

#include "toolkit/Colors.h"
#include "toolkit/Font.h"
#include "toolkit/Types.h"

class QPainter;

namespace ludrix {

struct TBrush {
    TColor Color = clWhite;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

class TCanvas {
public:
    explicit TCanvas(QPainter& Painter) : FPainter(Painter) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Fills with the brush; no outline.
    void FillRect(const TRect& R);
    // Filled with the brush and outlined with the pen, covering X1..X2-1 and Y1..Y2-1.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    // Writes Text with its top-left corner at (X, Y), in the font's colour, on no background.
    void TextOut(int X, int Y, const String& Text);
    int TextWidth(const String& Text) const;
    int TextHeight(const String& Text) const;

private:
    QPainter& FPainter;
};

}  // namespace ludrix
