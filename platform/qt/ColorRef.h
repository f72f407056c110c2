#pragma once

#include <QColor>

#include <cstdint>

namespace Platform {

// Colours as the records carry them: 0x00BBGGRR, red in the low byte, the
// high byte 0. Only the low three bytes name the colour; a value with other
// bits set still shows its low three bytes.
inline std::uint32_t toColorRef(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8)
        | (std::uint32_t(rgb.blue()) << 16);
}

inline QColor fromColorRef(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace Platform
