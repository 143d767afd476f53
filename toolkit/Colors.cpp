#include "toolkit/Colors_p.h"

#include <QApplication>
#include <QPalette>

namespace ludrix {

QColor ToQColor(TColor Color) {
    if (IsSystemColor(Color)) {
        const QPalette Palette = QApplication::palette();
        switch (Color) {
        case clBtnFace: return Palette.color(QPalette::Button);
        case clBtnShadow: return Palette.color(QPalette::Dark);
        case clBtnHighlight: return Palette.color(QPalette::Light);
        case cl3DDkShadow: return Palette.color(QPalette::Shadow);
        case cl3DLight: return Palette.color(QPalette::Midlight);
        case clWindowText: return Palette.color(QPalette::WindowText);
        case clWindow: return Palette.color(QPalette::Base);
        default: return Palette.color(QPalette::Window);
        }
    }
    const auto V = static_cast<std::uint32_t>(Color);
    return QColor(int(V & 0xFF), int((V >> 8) & 0xFF), int((V >> 16) & 0xFF));
}

}  // namespace ludrix
