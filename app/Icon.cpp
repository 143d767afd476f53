/*
 * Expands the run-packed pictures into pixel buffers, then pairs each buffer with its packed width
 * and height.
 */
#include "app/Icon.h"

namespace {

std::vector<std::vector<std::uint32_t>> Unpacked() {
    std::vector<std::vector<std::uint32_t>> Pictures;
    for (const TPackedPicture& P : PackedIcon) {
        std::vector<std::uint32_t>& Pixels = Pictures.emplace_back();
        Pixels.reserve(std::size_t(P.Width) * std::size_t(P.Height));
        // Runs of 3, 0, 2, 1 append three pixels of colour 0, then two of colour 1.
        for (std::size_t I = 0; I + 1 < P.RunValues; I += 2)
            Pixels.insert(Pixels.end(), P.Runs[I], IconColours[P.Runs[I + 1]]);
    }
    return Pictures;
}

}  // namespace

std::vector<ludrix::TIconPicture> WindowIcon() {
    // Static because the pictures returned are built from bare pointers into these buffers.
    static const std::vector<std::vector<std::uint32_t>> Pixels = Unpacked();
    std::vector<ludrix::TIconPicture> Pictures;
    for (std::size_t I = 0; I < Pixels.size(); ++I)
        Pictures.push_back({PackedIcon[I].Width, PackedIcon[I].Height, Pixels[I].data()});
    return Pictures;
}
