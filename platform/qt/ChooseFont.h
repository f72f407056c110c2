#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform {

// Flag bits of the font dialog.
inline constexpr std::uint32_t CF_SCREENFONTS = 0x1;
inline constexpr std::uint32_t CF_PRINTERFONTS = 0x2;
inline constexpr std::uint32_t CF_ENABLEHOOK = 0x8;
inline constexpr std::uint32_t CF_ENABLETEMPLATE = 0x10;
inline constexpr std::uint32_t CF_INITTOLOGFONTSTRUCT = 0x40; // open on the font in lpLogFont
inline constexpr std::uint32_t CF_EFFECTS = 0x100; // offer underline, strike-out and a text colour
inline constexpr std::uint32_t CF_APPLY = 0x200;
inline constexpr std::uint32_t CF_LIMITSIZE = 0x2000; // offer only sizes from nSizeMin to nSizeMax

// Bit of nFontType: the chosen font is bold.
inline constexpr std::uint16_t BOLD_FONTTYPE = 0x100;

// The face-name field as callers lay it out: 33 bytes. The dialog reads and
// writes only the first FaceNameDialogBytes of them, and always leaves the
// name it writes ended by a NUL inside those.
inline constexpr std::size_t FaceNameFieldBytes = 33;
inline constexpr std::size_t FaceNameDialogBytes = 32;

// The logical font record: 64 bytes, of which the dialog uses the first 60.
struct LOGFONT
{
    std::int32_t lfHeight = 0; // < 0: character height in pixels
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0; // 100..900, 400 normal, 700 bold, 0 any
    std::uint8_t lfItalic = 0; // non-zero: italic
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<std::uint8_t, FaceNameFieldBytes> lfFaceName {};
    std::array<std::uint8_t, 3> padding {};
};
static_assert(sizeof(LOGFONT) == 64);

// The font dialog record. Window handles are the 32-bit values of
// WindowHandles, device contexts those of currentPrinterDC(); pointers have
// the native width.
struct CHOOSEFONT
{
    std::uint32_t lStructSize = 0; // 60
    std::int32_t hwndOwner = 0;
    std::int32_t hDC = 0;
    LOGFONT *lpLogFont = nullptr;
    std::int32_t iPointSize = 0; // tenths of a point
    std::uint32_t Flags = 0;
    std::uint32_t rgbColors = 0; // 0x00BBGGRR
    std::uint32_t lCustData = 0;
    void *lpfnHook = nullptr;
    const char *lpTemplateName = nullptr; // a resource number, never a text here
    std::int32_t hInstance = 0;
    char *lpszStyle = nullptr;
    std::uint16_t nFontType = 0;
    std::int32_t nSizeMin = 0; // points
    std::int32_t nSizeMax = 0; // points
};

inline constexpr std::uint32_t ChooseFontRecordSize = 60;

// Shows the modal font dialog the record describes (a QFontDialog, never the
// desktop's native one), opened on the LOGFONT when CF_INITTOLOGFONTSTRUCT is
// set. Returns 1 when the user accepted, having written the chosen face,
// height, weight and styles into the LOGFONT, the size into iPointSize,
// BOLD_FONTTYPE into nFontType and, with CF_EFFECTS, the chosen text colour
// into rgbColors; 0 when the user cancelled, with nothing written. Heights
// and point sizes convert at the screen's vertical twips per pixel.
//
// The dialog opens on the LOGFONT's family (letter case aside) and on that
// family's installed face nearest to its weight and slant. What the user
// leaves as it opened comes back as the record gave it: the size with its
// fraction while the size stays and, for an installed family, the face name
// while the family stays, the weight and the slant while the face stays. A
// family the user picks comes back by its own name, without the foundry Qt
// shows in brackets beside some families.
//
// Linux has no separate printer fonts: CF_PRINTERFONTS, CF_SCREENFONTS and
// hDC change nothing; every installed font is offered. A record that cannot
// be shown (wrong lStructSize, no LOGFONT, no application object) gives 0
// like a cancel, with the reason in CommDlgExtendedError for a caller that
// needs to tell the two apart; otherwise the extended error is set to 0.
std::int32_t ChooseFontA(CHOOSEFONT &record);

// Test seam: while set, ChooseFontA calls the handler instead of showing the
// dialog, after the same start as the real dialog (the record's size and the
// application checked, the extended error cleared), with the record (which
// it may change, the LOGFONT included), and returns its result.
using ChooseFontHandler = std::function<std::int32_t(CHOOSEFONT &record)>;
void setChooseFontHandler(ChooseFontHandler handler);

} // namespace Platform
