#pragma once
// What a canvas paints with. Private to the library.

#include <QPainter>
#include <QRegion>
#include <map>

#include "toolkit/library/Canvas.h"

namespace ludrix {

struct TPaintDevice {
    QPainter& Painter;
    // The part of the window being painted, in the window's own coordinates: logical
    // pixels, before the desktop's scale and any scope's move of the origin.
    const QRegion& Exposed;
    // The device pixel edges that the lines painted so far have fixed, by the window's own
    // coordinate: one map across (x) and one down (y).
    std::map<int, int> FixedEdges[2] = {};
};

}  // namespace ludrix
