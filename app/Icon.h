#pragma once
// The window's icon: the pictures the desktop is given, made at build time into runs of
// pixels (a picture has large areas of one colour), and unpacked once at start-up.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/library/Application.h"

// A picture as the build packs it: each run is a count of pixels and the index of their
// colour in IconColours, row after row.
struct TPackedPicture {
    int Width;
    int Height;
    const std::uint16_t* Runs;  // count, colour, count, colour...
    std::size_t RunValues;
};

extern const std::uint32_t IconColours[];
extern const std::vector<TPackedPicture> PackedIcon;

// The pictures, unpacked on the first call; they stay for as long as the program runs.
std::vector<ludrix::TIconPicture> WindowIcon();
