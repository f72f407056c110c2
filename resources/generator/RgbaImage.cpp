/*
 * Builds a width by height picture whose pixels all start at zero.
 */
#include "RgbaImage.h"

namespace Assets {

RgbaImage::RgbaImage(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width * height))
{
}

} // namespace Assets
