#pragma once
// Colours as Qt paints them. Private to the library.

#include <QColor>

#include "toolkit/Colors.h"

namespace ludrix {

// Resolves system colours against the application palette.
QColor ToQColor(TColor Color);

}  // namespace ludrix
