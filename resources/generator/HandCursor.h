#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Assets {

// The pointing hand shown over the program's buttons, 32 x 32, two colours.
// Each row: '.' lets the screen through, 'X' is black, 'o' is white.
extern const std::array<const char *, 32> HandPicture;

// Where the click lands: the picture's top-left pixel, not the fingertip.
constexpr int HandHotSpotX = 0;
constexpr int HandHotSpotY = 0;

// The picture as a monochrome cursor file.
std::vector<std::uint8_t> encodeHandCursor();

} // namespace Assets
