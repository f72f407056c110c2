#pragma once

#include <cstdint>
#include <vector>

namespace Assets {

// One pixel with straight (not premultiplied) alpha, as icon bitmaps and PNG
// store it. Fully transparent pixels are kept at all zeros.
struct Rgba
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Rgba &) const = default;
};

// A picture, top row first.
class RgbaImage
{
public:
    RgbaImage(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba &at(int x, int y) { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    const Rgba &at(int x, int y) const
    {
        return m_pixels[static_cast<std::size_t>(y * m_width + x)];
    }

private:
    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

} // namespace Assets
