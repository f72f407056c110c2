#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// Flag bits of the colour dialog.
inline constexpr std::uint32_t CC_RGBINIT = 0x1; // start on rgbResult
inline constexpr std::uint32_t CC_FULLOPEN = 0x2; // the custom-colour editor open at once
inline constexpr std::uint32_t CC_PREVENTFULLOPEN = 0x4; // the editor cannot be opened
inline constexpr std::uint32_t CC_ENABLEHOOK = 0x10;
inline constexpr std::uint32_t CC_ENABLETEMPLATE = 0x20;
inline constexpr std::uint32_t CC_SOLIDCOLOR = 0x80;
inline constexpr std::uint32_t CC_ANYCOLOR = 0x100;

// The colour dialog record. Window handles are the 32-bit values of
// WindowHandles; pointers have the native width. lpCustColors points to the
// caller's sixteen custom colours, which the dialog reads before it opens
// and writes back when it closes.
struct CHOOSECOLOR
{
    std::uint32_t lStructSize = 0; // 36
    std::int32_t hwndOwner = 0;
    std::int32_t hInstance = 0;
    std::uint32_t rgbResult = 0; // 0x00BBGGRR
    std::int32_t *lpCustColors = nullptr;
    std::uint32_t Flags = 0;
    std::uint32_t lCustData = 0;
    void *lpfnHook = nullptr;
    // A resource number, never a text here.
    const char *lpTemplateName = nullptr;
};

inline constexpr std::uint32_t ChooseColorRecordSize = 36;
inline constexpr int CustomColorCount = 16;

// Shows the modal colour dialog the record describes (a QColorDialog, never
// the desktop's native one). Returns 1 when the user accepted (the colour is
// then in rgbResult) and 0 when the user cancelled; either way the sixteen
// custom colours as the dialog left them are written back through
// lpCustColors, so the user's edits are kept. A record that cannot be shown
// (wrong lStructSize, no application object) gives 0 like a cancel, with
// the reason in CommDlgExtendedError for a caller that needs to tell the two
// apart; otherwise the extended error is set to 0.
std::int32_t ChooseColorA(CHOOSECOLOR &record);

// Test seam: while set, ChooseColorA calls the handler instead of showing
// the dialog, after the same start as the real dialog (the record's size
// and the application checked, the extended error cleared), with the record
// (which it may change, custom colours included), and returns its result.
using ChooseColorHandler = std::function<std::int32_t(CHOOSECOLOR &record)>;
void setChooseColorHandler(ChooseColorHandler handler);

} // namespace Platform
