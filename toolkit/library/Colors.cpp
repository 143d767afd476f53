#include "toolkit/library/Colors_p.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "toolkit/qtfaults/DarkPalette_p.h"

namespace ludrix {

namespace {

double Luminance(const QColor& C) {
    auto Linear = [](double V) { return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
    return 0.2126 * Linear(C.redF()) + 0.7152 * Linear(C.greenF()) + 0.0722 * Linear(C.blueF());
}

}  // namespace

// A raised edge is light at the top and left, dark at the bottom and right: the edge colours
// are taken in that order, whichever way round the palette has them (EdgeRole).
TColor ColorToRGB(TColor Color) { return IsSystemColor(Color) ? FromQColor(ToQColor(Color)) : Color; }

QColor ToQColor(TColor Color) {
    if (IsSystemColor(Color)) {
        const QPalette Palette = QApplication::palette();
        switch (Color) {
        case clBtnFace: return Palette.color(QPalette::Button);
        case clBtnShadow: return Palette.color(EdgeRole(Palette, QPalette::Dark));
        case clBtnHighlight: return Palette.color(EdgeRole(Palette, QPalette::Light));
        case cl3DDkShadow: return Palette.color(EdgeRole(Palette, QPalette::Shadow));
        case cl3DLight: return Palette.color(EdgeRole(Palette, QPalette::Midlight));
        case clWindowText: return Palette.color(QPalette::WindowText);
        case clWindow: return Palette.color(QPalette::Base);
        case clHotLight: return Palette.color(QPalette::Link);
        default: return Palette.color(QPalette::Window);
        }
    }
    const auto V = static_cast<std::uint32_t>(Color);
    return QColor(int(V & 0xFF), int((V >> 8) & 0xFF), int((V >> 16) & 0xFF));
}

double Contrast(const QColor& A, const QColor& B) {
    const double La = Luminance(A), Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

QColor Legible(TColor Background, std::initializer_list<TColor> Candidates) {
    const QColor Back = ToQColor(Background);
    QColor Result;
    for (TColor C : Candidates) {
        Result = ToQColor(C);
        if (Contrast(Result, Back) >= 4.5) break;
    }
    return Result;
}

}  // namespace ludrix
