#include "toolkit/qtfaults/DarkPalette_p.h"

#include "toolkit/qtfaults/KnownFault_p.h"

namespace ludrix {

// QT-FAULT(6.4.2): the KDE theme gives a dark colour scheme a Light darker than its Dark, so a raised edge would look sunken; the roles swap back.
QPalette::ColorRole EdgeRole(const QPalette& Palette, QPalette::ColorRole Role) {
    if (!KnownFaultyQt()) return Role;
    if (Palette.color(QPalette::Light).lightness() >= Palette.color(QPalette::Dark).lightness()) return Role;
    switch (Role) {
    case QPalette::Light: return QPalette::Dark;
    case QPalette::Dark: return QPalette::Light;
    case QPalette::Midlight: return QPalette::Shadow;
    case QPalette::Shadow: return QPalette::Midlight;
    default: return Role;
    }
}

}  // namespace ludrix
