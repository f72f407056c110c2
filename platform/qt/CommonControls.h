#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// The record that asks for the common controls to be prepared: its own size
// in bytes, then the set of control classes wanted.
struct INITCOMMONCONTROLSEX
{
    std::uint32_t dwSize = 0;
    std::uint32_t dwICC = 0;
};
static_assert(sizeof(INITCOMMONCONTROLSEX) == 8);

inline constexpr std::uint32_t ICC_USEREX_CLASSES = 0x200;

// Prepares the program's windows to take the desktop's themed look: the
// widget style that the desktop's platform theme names becomes the
// application's style. Meant to run once, before the first window is created,
// so that no window is ever polished twice. Returns false, changing nothing,
// when the record's size is not 8, when there is no widget application yet,
// or when the desktop's style cannot be created; the windows then show in
// Qt's default style.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX &controls);

// Test seam: while set, InitCommonControlsEx calls the handler instead.
using InitCommonControlsExHandler = std::function<bool(const INITCOMMONCONTROLSEX &)>;
void setInitCommonControlsExHandler(InitCommonControlsExHandler handler);

} // namespace Platform
