#pragma once
// The role to take an edge colour from, in a palette whose light and dark edges may be the
// wrong way round.

#include <QPalette>

namespace ludrix {

// Role itself, or where the palette has its Light darker than its Dark (Qt's KDE theme in a
// dark colour scheme), the role on the other side: Dark for Light, Shadow for Midlight and
// back.
QPalette::ColorRole EdgeRole(const QPalette& Palette, QPalette::ColorRole Role);

}  // namespace ludrix
