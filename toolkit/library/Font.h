#pragma once

#include "toolkit/library/Colors.h"
#include "toolkit/library/Types.h"

namespace ludrix {

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    friend constexpr bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// A negative Height is the characters' height in pixels, without the line's leading.
struct TFont {
    String Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    TFontStyles Style;
    friend bool operator==(const TFont&, const TFont&) = default;
};

// Whole pixels that hold the whole text, and its line: the face's own sizes are not whole
// numbers.
int TextWidth(const TFont& Font, const String& Text);
int TextHeight(const TFont& Font);

}  // namespace ludrix
