#pragma once

#include "RgbaImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Assets {

// A picture reduced to 256 colours and a two-level mask, as the 8-bit icon
// images carry it for displays that know nothing of alpha.
struct PaletteImage
{
    std::array<Rgba, 256> palette {}; // alpha unused
    std::vector<std::uint8_t> indices; // top row first
    std::vector<bool> transparent; // top row first
};

// Pixels at least half covered become opaque; the rest are transparent and
// use palette entry 0, black, so that drawing through the mask leaves the
// screen as it was.
PaletteImage reduceToPalette(const RgbaImage &image);

} // namespace Assets
