#pragma once
// Drawing surface handed to a control while it paints. Fills, edges and circles are not
// antialiased (text is smoothed) and follow the library's rectangle rule: right and bottom
// edges are exclusive. At any scale each edge falls on a whole device pixel: a rectangle's
// edges where its neighbours' do, a line or a bevel as many device pixels wide wherever it
// lies, a circle round.

#include "toolkit/library/Colors.h"
#include "toolkit/library/Font.h"
#include "toolkit/library/Types.h"

namespace ludrix {

struct TBrush {
    TColor Color = clWhite;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

// A solid line one pixel wide.
struct TPen {
    TColor Color = clBlack;
};

class TCanvas {
public:
    explicit TCanvas(TPaintDevice& Device) : FDevice(Device) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Fills with the brush; no outline.
    void FillRect(const TRect& R);
    // Fills R, a line along its longer side, with the brush: across, it is as many device
    // pixels wide wherever it lies, and what is painted beyond it starts where it ends.
    void FillLine(const TRect& R);
    // A one-pixel 3D edge inside R: the top and left lines in Top, the bottom and right lines
    // in Bottom, which also takes both corners where the two meet. R shrinks by the edge,
    // and what is painted inside it starts where the edge ends.
    void Frame3D(TRect& R, TColor Top, TColor Bottom);
    // The sunken edge, two pixels wide, around a control's client area; R shrinks by it.
    void ClientEdge(TRect& R);
    // Filled with the brush and outlined with the pen, covering X1..X2-1 and Y1..Y2-1.
    void Ellipse(int X1, int Y1, int X2, int Y2);
    // Writes Text with its top-left corner at (X, Y), in the font's colour, on no background.
    void TextOut(int X, int Y, const String& Text);
    int TextWidth(const String& Text) const;

    // Whether any of R (in the canvas's current coordinates) is being painted.
    bool Exposed(const TRect& R) const;
    // While it lives, the origin is Clip's top-left corner and painting stays inside Clip.
    class TScope {
    public:
        TScope(TCanvas& Canvas, const TRect& Clip);
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TCanvas& FCanvas;
    };

private:
    TPaintDevice& FDevice;
};

}  // namespace ludrix
