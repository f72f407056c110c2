#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// The system colour numbers callers name (the dialog class fills its sixteen
// custom colours from 0..15): display elements, each answered from the
// application palette by the colour that plays the nearest part.
enum SystemColorIndex : std::int32_t {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
};

// The current colour of a display element as 0x00BBGGRR, read from the
// application palette at the time of the call (so a palette change shows at
// once). Numbers outside 0..15 have no element here and give 0 (black).
std::uint32_t GetSysColor(std::int32_t index);

// Test seam: while set, GetSysColor answers through the handler.
using SysColorHandler = std::function<std::uint32_t(std::int32_t index)>;
void setSysColorHandler(SysColorHandler handler);

} // namespace Platform
