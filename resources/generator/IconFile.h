#pragma once

#include "RgbaImage.h"

#include <cstdint>
#include <vector>

namespace Assets {

struct IconImage
{
    RgbaImage picture;
    int bitsPerPixel; // 8 (palette and mask) or 32 (alpha and mask)
};

// A stand-alone icon file: header, one directory entry per image, then each
// image as an uncompressed device-independent bitmap with its 1-bit mask.
std::vector<std::uint8_t> encodeIconFile(const std::vector<IconImage> &images);

} // namespace Assets
