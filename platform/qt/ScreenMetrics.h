#pragma once

#include <Qt>

#include <functional>

namespace Platform {

// A twip is a twentieth of a printer's point: this many make an inch, so 15
// make one pixel at 96 dots per inch.
inline constexpr int TwipsPerInch = 1440;

// Twips per pixel of the screen, across and down: 1440 divided by the primary
// screen's logical dots per inch (15 at 96 dots per inch), as the runtime's
// screen object gave it, in single precision. Without a screen the answer is
// the 96-dots-per-inch value, 15.
float twipsPerPixelX();
float twipsPerPixelY();

// Test seam: while set, both functions answer through the handler.
using TwipsPerPixelHandler = std::function<float(Qt::Orientation direction)>;
void setTwipsPerPixelHandler(TwipsPerPixelHandler handler);

} // namespace Platform
