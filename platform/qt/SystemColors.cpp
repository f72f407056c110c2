#include "SystemColors.h"

#include "ColorRef.h"
#include "Seam.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace Platform {

PLATFORM_SEAM(seam, setSysColorHandler, SysColorHandler);

namespace {

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Qt has no desktop, no captions and no window borders of its own (the window
// manager draws those), so those elements take the palette colour that plays
// the nearest part: captions and borders follow the highlight and button
// colours of the active and inactive groups, the desktop the darkest shade.
// The application workspace is what an MDI area paints (Dark); a plain frame
// is drawn in the window text colour.
constexpr std::array<PaletteEntry, 16> Elements {{
    {QPalette::Active, QPalette::Midlight}, // 0 scroll bar
    {QPalette::Active, QPalette::Shadow}, // 1 desktop background
    {QPalette::Active, QPalette::Highlight}, // 2 active caption
    {QPalette::Inactive, QPalette::Highlight}, // 3 inactive caption
    {QPalette::Active, QPalette::Window}, // 4 menu background
    {QPalette::Active, QPalette::Base}, // 5 window background
    {QPalette::Active, QPalette::WindowText}, // 6 window frame
    {QPalette::Active, QPalette::WindowText}, // 7 menu text
    {QPalette::Active, QPalette::Text}, // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button}, // 10 active border
    {QPalette::Inactive, QPalette::Button}, // 11 inactive border
    {QPalette::Active, QPalette::Dark}, // 12 application workspace
    {QPalette::Active, QPalette::Highlight}, // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button}, // 15 button face
}};

std::uint32_t fromPalette(std::int32_t index)
{
    if (index < 0 || index >= std::int32_t(Elements.size()))
        return 0;
    const PaletteEntry &entry = Elements[std::size_t(index)];
    return toColorRef(QGuiApplication::palette().color(entry.group, entry.role));
}

} // namespace

std::uint32_t GetSysColor(std::int32_t index)
{
    return seam.callOr(fromPalette, index);
}

} // namespace Platform
