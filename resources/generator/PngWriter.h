#pragma once

#include "RgbaImage.h"

#include <cstdint>
#include <vector>

namespace Assets {

// A picture as a PNG file (8-bit RGBA), for the icon theme folders of
// desktops that look for icons by size.
std::vector<std::uint8_t> encodePng(const RgbaImage &image);

} // namespace Assets
