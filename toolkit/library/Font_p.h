#pragma once
// Fonts as Qt draws them. Private to the library.

#include <QFont>

#include "toolkit/library/Font.h"

namespace ludrix {

// The designed faces are not on Linux; each maps to faces with the same widths, so that
// texts keep the room the window was laid out for.
QFont ToQFont(const TFont& Font);

}  // namespace ludrix
