#pragma once
// What a canvas paints with. Private to the library.

#include <QPainter>
#include <QRegion>

#include "toolkit/Canvas.h"

namespace ludrix {

struct TPaintDevice {
    QPainter& Painter;
    // The part of the device being painted, in the device's coordinates.
    const QRegion& Exposed;
};

}  // namespace ludrix
