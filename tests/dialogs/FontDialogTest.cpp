// The font dialog through the scripted seams: the composed flags and printer
// context, the LOGFONT and CHOOSEFONT records built from the font object, and
// the property writes after acceptance, in order.
#include "cCommonDialog.h"

#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "Currency.h"
#include "CurrencyPrinting.h"
#include "PrinterContext.h"
#include "RuntimeError.h"
#include "ScreenMetrics.h"
#include "StdFont.h"

#include "RuntimeErrors.h"
#include "SeamGuard.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using Platform::StdFont;
using Runtime::Currency;
using Runtime::TruthValue;

namespace {

// Handle the printer seam returns. A call whose printer fonts are asked for, with the context
// given as -1 or left out, must pass this value on as hDC.
constexpr std::int32_t PrinterHandle = 0x40000010;

// Font sizes are Currency points, so tests build them from doubles, such as 8.25.
Currency points(double value)
{
    return Currency::fromDouble(value);
}

// Turns a property into the word that goes into the log entries. "?" covers a value outside the
// listed properties.
const char *propertyName(StdFont::Property property)
{
    switch (property) {
    case StdFont::Property::Name:
        return "Name";
    case StdFont::Property::Size:
        return "Size";
    case StdFont::Property::Bold:
        return "Bold";
    case StdFont::Property::Italic:
        return "Italic";
    case StdFont::Property::Underline:
        return "Underline";
    case StdFont::Property::Strikethrough:
        return "Strikethrough";
    case StdFont::Property::Weight:
        return "Weight";
    }
    return "?";
}

// Copies the whole fixed face-name array, trailing NULs included, so tests can check every byte of
// the field and not just the text up to the first NUL.
std::string faceField(const Platform::LOGFONT &font)
{
    return std::string(font.lfFaceName.begin(), font.lfFaceName.end());
}

// Each seam and each font property access appends an entry to `log`. Tests can then compare the
// exact order in which the dialog code reads the font, asks the seams, shows the dialog and writes
// back.
class FontDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every read or write of a font property is logged as "read Name", "write Weight" and so
        // on.
        font.setObserver([this](StdFont::Access access, StdFont::Property property) {
            log.push_back(std::string(access == StdFont::Access::Read ? "read " : "write ")
                + propertyName(property));
        });
        // Starts each test with a cleared extended error, so a code left by an earlier test cannot
        // show up as this one's.
        Platform::setCommDlgExtendedError(0);
    }

    void TearDown() override { Platform::setCommDlgExtendedError(0); }

    // At 15 twips per pixel this default font gives lfHeight -11 and iPointSize 82, as the record
    // tests expect.
    StdFont font {"MS Sans Serif", points(8.25)};
    // The value the twips seam returns. Tests change it before a call to vary the pixel height.
    float twipsPerPixel = 15.0f;
    // Decides what the scripted dialog returns. The default 0 acts as a cancel, so nothing is
    // written back unless a test puts in an answer returning 1.
    std::function<std::int32_t(Platform::CHOOSEFONT &)> answer
        = [](Platform::CHOOSEFONT &) { return 0; };

    std::vector<std::string> log;
    // Copies taken while the dialog runs. The LOGFONT is copied apart from the record because the
    // record only points at it.
    std::vector<Platform::CHOOSEFONT> seen;
    std::vector<Platform::LOGFONT> seenFonts;

private:
    // These members are declared after the vectors and the twips value. They are therefore
    // constructed after those members and destroyed before them, so the lambdas never touch a
    // member outside its lifetime.
    const SeamGuard<Platform::TwipsPerPixelHandler> m_twips {
        Platform::setTwipsPerPixelHandler, [this](Qt::Orientation) {
            log.push_back("twips");
            return twipsPerPixel;
        }};
    const SeamGuard<Platform::PrinterDCHandler> m_printer {Platform::setPrinterDCHandler, [this] {
                                                               log.push_back("printer");
                                                               return PrinterHandle;
                                                           }};
    // The dialog seam keeps a copy of both records, then lets `answer` play the user's choice on
    // the live record.
    const SeamGuard<Platform::ChooseFontHandler> m_dialog {
        Platform::setChooseFontHandler, [this](Platform::CHOOSEFONT &record) {
            log.push_back("dialog");
            seen.push_back(record);
            seenFonts.push_back(*record.lpLogFont);
            return answer(record);
        }};
};

TEST_F(FontDialogTest, ComposesFlagsAndPrinterContextBeforeTheDialog)
{
    struct Case
    {
        const char *name;
        std::optional<std::int32_t> printerDC, flags;
        std::int32_t color, minSize, maxSize;
        std::uint32_t expectedFlags;
        std::int32_t expectedDC;
    };
    // Traced from the cases: 0x41 is the base. Printer fonts (0x2) take the place of the 0x1 bit
    // unless both are asked for. Printer context 0 also asks for printer fonts. 0x218 is always
    // stripped, and other bits pass, so 0xA0 gives 0xE1. A nonzero colour adds 0x100, and a
    // nonzero size bound adds 0x2000.
    const Case cases[] = {
        {"font alone", {}, {}, 0, 0, 0, 0x41, 0},
        {"printer -1 without printer fonts", -1, 0, 0, 0, 0, 0x41, 0},
        {"printer 0 asks for printer fonts", 0, 0, 0, 0, 0, 0x42, 0},
        {"a given printer context", 0x1234, 0, 0, 0, 0, 0x42, 0x1234},
        {"printer fonts fetch the printer", -1, 0x2, 0, 0, 0, 0x42, PrinterHandle},
        {"both font kinds", -1, 0x3, 0, 0, 0, 0x43, PrinterHandle},
        {"printer fonts, context omitted", {}, 0x2, 0, 0, 0, 0x42, PrinterHandle},
        {"hook, template and apply removed", {}, 0x218, 0, 0, 0, 0x41, 0},
        {"other bits pass", {}, 0xA0, 0, 0, 0, 0xE1, 0},
        {"a colour asks for effects", {}, {}, 0x0000FF, 0, 0, 0x141, 0},
        {"black effects only when asked", {}, 0x100, 0, 0, 0, 0x141, 0},
        {"a lower bound limits the size", {}, {}, 0, 8, 0, 0x2041, 0},
        {"an upper bound limits the size", {}, {}, 0, 0, 72, 0x2041, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        cCommonDialog dialog;
        // An empty optional stands for an omitted argument and is passed as nullptr. `value_or`
        // only gives the local variable something to hold when it is passed.
        std::int32_t printerDC = c.printerDC.value_or(0), flags = c.flags.value_or(0);
        std::int32_t color = c.color, minSize = c.minSize, maxSize = c.maxSize;
        // The default answer cancels, so every case must come back False.
        EXPECT_EQ(dialog.VBChooseFont(&font, c.printerDC ? &printerDC : nullptr, nullptr, &color,
                      &minSize, &maxSize, c.flags ? &flags : nullptr),
            Runtime::False);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].Flags, c.expectedFlags);
        EXPECT_EQ(seen[0].hDC, c.expectedDC);
        EXPECT_EQ(seen[0].rgbColors, std::uint32_t(c.color));
        EXPECT_EQ(seen[0].nSizeMin, c.minSize);
        EXPECT_EQ(seen[0].nSizeMax, c.maxSize);
        // After a cancel the caller's variables keep the rewritten values.
        if (c.printerDC) {
            EXPECT_EQ(printerDC, c.expectedDC);
        }
        if (c.flags) {
            EXPECT_EQ(flags, std::int32_t(c.expectedFlags));
        }
        EXPECT_EQ(color, c.color);
    }
}

TEST_F(FontDialogTest, FillsTheRecordsFromTheFont)
{
    font.setWeight(-5);
    font.setItalic(Runtime::True);
    font.setStrikethrough(Runtime::True);
    std::int32_t owner = 0x10010;
    cCommonDialog dialog;
    dialog.VBChooseFont(&font, nullptr, &owner);
    ASSERT_EQ(seen.size(), 1u);
    const Platform::CHOOSEFONT &record = seen[0];
    // The font record size must be 60 bytes.
    EXPECT_EQ(record.lStructSize, 60u);
    EXPECT_EQ(record.hwndOwner, 0x10010);
    // Tenths of a point: 8.25 points makes 82.5, which rounds to 82.
    EXPECT_EQ(record.iPointSize, 82);
    EXPECT_EQ(record.nFontType, 0);
    EXPECT_EQ(record.lCustData, 0u);
    EXPECT_EQ(record.lpfnHook, nullptr);
    EXPECT_EQ(record.lpTemplateName, nullptr);
    EXPECT_EQ(record.hInstance, 0);
    EXPECT_EQ(record.lpszStyle, nullptr);

    const Platform::LOGFONT &logFont = seenFonts[0];
    // 8.25 points are 165 twips, and 165 / 15 twips per pixel = 11 pixels. It is stored negated.
    EXPECT_EQ(logFont.lfHeight, -11);
    EXPECT_EQ(logFont.lfWidth, 0);
    EXPECT_EQ(logFont.lfEscapement, 0);
    EXPECT_EQ(logFont.lfOrientation, 0);
    EXPECT_EQ(logFont.lfWeight, -5) << "widened with its sign";
    // A true property reaches the byte field as 255, not 1.
    EXPECT_EQ(logFont.lfItalic, 255);
    EXPECT_EQ(logFont.lfUnderline, 0);
    EXPECT_EQ(logFont.lfStrikeOut, 255);
    EXPECT_EQ(logFont.lfCharSet, 0);
    EXPECT_EQ(logFont.lfPitchAndFamily, 0);
    // The padding bytes must be zeroed too.
    EXPECT_EQ(logFont.padding, (std::array<std::uint8_t, 3> {}));

    // An owner of -1 and an owner of 0 both mean no owner, and both give hwndOwner 0.
    for (const std::int32_t noOwner : {-1, 0}) {
        seen.clear();
        std::int32_t given = noOwner;
        dialog.VBChooseFont(&font, nullptr, &given);
        EXPECT_EQ(seen.at(0).hwndOwner, 0);
    }
}

TEST_F(FontDialogTest, HeightAndPointSizeRoundHalvesToEven)
{
    struct Case
    {
        double size;
        float twipsPerPixel;
        std::int32_t height;
        std::int32_t pointSize;
    };
    // Traced: 8.35 points make 167 twips, 167 / 15 = 11.13, so the height is -11, and 83.5 tenths
    // round to the even 84. 8.25 at 12 twips per pixel makes 165 / 12 = 13.75, so the height is
    // -14. A size near zero gives 0 for both.
    const Case cases[] = {
        {8.25, 15.0f, -11, 82},
        {10, 15.0f, -13, 100},
        {12, 15.0f, -16, 120},
        {9.75, 15.0f, -13, 98},
        {8.35, 15.0f, -11, 84},
        {8.25, 12.0f, -14, 82},
        {10, 12.0f, -17, 100},
        {0.0001, 15.0f, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.twipsPerPixel);
        seenFonts.clear();
        seen.clear();
        twipsPerPixel = c.twipsPerPixel;
        font.setSize(points(c.size));
        cCommonDialog dialog;
        dialog.VBChooseFont(&font);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seenFonts[0].lfHeight, c.height);
        EXPECT_EQ(seen[0].iPointSize, c.pointSize);
    }
}

TEST_F(FontDialogTest, TheFaceNameFieldHoldsUpTo33Bytes)
{
    struct Case
    {
        std::string name;
        std::string field;
    };
    const std::string name32(32, 'N');
    // The field holds 33 bytes. A 33-byte name fills it with no NUL, and a longer name is cut to
    // 33 bytes. The name read back after acceptance is then the cut one.
    const Case cases[] = {
        {"Arial", "Arial" + std::string(28, '\0')},
        {"", std::string(33, '\0')},
        {name32, name32 + '\0'},
        {name32 + "3", name32 + "3"},
        {name32 + "3456", name32 + "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seenFonts.clear();
        font.setName(c.name);
        answer = [](Platform::CHOOSEFONT &) { return 1; }; // accepted unchanged
        cCommonDialog dialog;
        EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::True);
        ASSERT_EQ(seenFonts.size(), 1u);
        EXPECT_EQ(faceField(seenFonts[0]), c.field);
        EXPECT_EQ(font.Name(), c.field.substr(0, c.field.find('\0')));
    }
}

TEST_F(FontDialogTest, ReadsAndWritesTheFontInOrder)
{
    // Plays a user who changes every field. Weight 600 together with BOLD_FONTTYPE checks that the
    // later Weight write decides the result.
    answer = [](Platform::CHOOSEFONT &record) {
        Platform::LOGFONT &logFont = *record.lpLogFont;
        logFont.lfWeight = 600;
        logFont.lfItalic = 0;
        logFont.lfUnderline = 1;
        logFont.lfStrikeOut = 0;
        logFont.lfFaceName.fill(0);
        const std::string face = "DejaVu Serif";
        std::copy(face.begin(), face.end(), logFont.lfFaceName.begin());
        record.iPointSize = 82;
        record.nFontType = Platform::BOLD_FONTTYPE;
        record.Flags = 0x1041;
        record.rgbColors = 0x00FF00;
        return 1;
    };
    font.setItalic(Runtime::True);
    std::int32_t flags = 0x2, printerDC = -1, color = 0;
    log.clear();
    cCommonDialog dialog;
    EXPECT_EQ(dialog.VBChooseFont(&font, &printerDC, nullptr, &color, nullptr, nullptr, &flags),
        Runtime::True);

    // Size is read twice, once for lfHeight and once for iPointSize. The write-back runs Bold,
    // Italic, Strikethrough, Underline, Weight, Size, then Name, after the dialog.
    const std::vector<std::string> expected = {
        "printer",
        "twips",
        "read Size",
        "read Weight",
        "read Italic",
        "read Underline",
        "read Strikethrough",
        "read Name",
        "read Size",
        "dialog",
        "write Bold",
        "write Italic",
        "write Strikethrough",
        "write Underline",
        "write Weight",
        "write Size",
        "write Name",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(flags, 0x1041);
    EXPECT_EQ(color, 0x00FF00);
    // Printer fonts were asked for with the context -1, so the printer seam's handle is written
    // back to the caller.
    EXPECT_EQ(printerDC, PrinterHandle);
    EXPECT_EQ(font.Weight(), 600) << "Weight is written after Bold and wins";
    EXPECT_EQ(font.Bold(), Runtime::True);
    EXPECT_EQ(font.Italic(), Runtime::False);
    EXPECT_EQ(font.Underline(), Runtime::True);
    EXPECT_EQ(font.Strikethrough(), Runtime::False);
    // iPointSize 82 comes back as 8.2 points.
    EXPECT_EQ(font.Size(), points(8.2));
    EXPECT_EQ(font.Name(), "DejaVu Serif");
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(FontDialogTest, BoldFromTheFontTypeNeverOverridesTheWeight)
{
    struct Case
    {
        std::uint16_t fontType;
        std::int32_t weight;
        TruthValue bold;
    };
    // Bold comes out as the final weight implies, whatever the font type says: 700 without the
    // bold type is bold, and 400 with it is not.
    const Case cases[] = {
        {0, 700, Runtime::True},
        {Platform::BOLD_FONTTYPE, 400, Runtime::False},
        {Platform::BOLD_FONTTYPE | 0x2000, 900, Runtime::True},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        answer = [&c](Platform::CHOOSEFONT &record) {
            record.nFontType = c.fontType;
            record.lpLogFont->lfWeight = c.weight;
            return 1;
        };
        cCommonDialog dialog;
        dialog.VBChooseFont(&font);
        EXPECT_EQ(font.Weight(), c.weight);
        EXPECT_EQ(font.Bold(), c.bold);
    }
}

TEST_F(FontDialogTest, CancelAndFailureLeaveFontAndColourAlone)
{
    struct Case
    {
        const char *name;
        std::int32_t result;
        std::uint32_t code;
    };
    // Results 0, 2 and -1 all count as not accepted. APIReturn and ExtendedError report the result
    // and the code that the dialog left.
    const Case cases[] = {{"cancelled", 0, 0}, {"failed", 2, 0x2002}, {"failed, -1", -1, 0x4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer = [&c](Platform::CHOOSEFONT &record) {
            record.Flags = 0xFFFF;
            record.rgbColors = 0x123456;
            record.lpLogFont->lfWeight = 900;
            Platform::setCommDlgExtendedError(c.code);
            return c.result;
        };
        log.clear();
        std::int32_t printerDC = -1, color = 0xFF, flags = 0;
        cCommonDialog dialog;
        EXPECT_EQ(dialog.VBChooseFont(&font, &printerDC, nullptr, &color, nullptr, nullptr, &flags),
            Runtime::False);
        EXPECT_EQ(log.back(), "dialog") << "no property is written";
        EXPECT_EQ(color, 0xFF);
        // Flags 0 with colour 0xFF were rewritten to 0x141 before the dialog, and printer context
        // -1 without printer fonts became 0. Both keep those values after the failure.
        EXPECT_EQ(flags, 0x141);
        EXPECT_EQ(printerDC, 0);
        EXPECT_EQ(font.Weight(), 400);
        EXPECT_EQ(dialog.APIReturn(), c.result);
        EXPECT_EQ(dialog.ExtendedError(), std::int32_t(c.code));
    }
}

TEST_F(FontDialogTest, NoFontObjectRaises91AfterTheFlagsWereRewritten)
{
    cCommonDialog dialog;
    // A failed colour dialog first, so that the reset of the status shows.
    {
        const SeamGuard failing(Platform::setChooseColorHandler, [](Platform::CHOOSECOLOR &) {
            Platform::setCommDlgExtendedError(0xFFFF);
            return 5;
        });
        std::int32_t color = 0;
        dialog.VBChooseColor(color);
    }
    ASSERT_EQ(dialog.APIReturn(), 5);

    // Flags 0x3 ask for printer fonts, so the printer seam is called and the flags become 0x43
    // before the missing font raises error 91.
    std::int32_t printerDC = -1, flags = 0x3;
    EXPECT_EQ(errorOf([&] {
        dialog.VBChooseFont(nullptr, &printerDC, nullptr, nullptr, nullptr, nullptr, &flags);
    }),
        Runtime::ObjectVariableNotSet);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(printerDC, PrinterHandle);
    EXPECT_EQ(flags, 0x43);
    // The earlier failed result and error are reset to 0 even though no dialog was shown.
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_F(FontDialogTest, AFailingWriteStopsTheWriteBackWhereItFails)
{
    struct Case
    {
        const char *name;
        std::int32_t weight; // from the dialog
        bool weightWriteFails;
        int expectedError;
    };
    // One case raises the error from the font's own Weight setter. The other gives a weight too
    // large for 16 bits, which raises Overflow during the write-back.
    const Case cases[] = {
        {"the font refuses the weight", 700, true, Runtime::PathFileAccessError},
        {"a weight beyond 16 bits", 70000, false, Runtime::Overflow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StdFont target("Old Face", points(10));
        target.setObserver([&c](StdFont::Access access, StdFont::Property property) {
            if (c.weightWriteFails && access == StdFont::Access::Write
                && property == StdFont::Property::Weight)
                Runtime::raiseError(Runtime::PathFileAccessError);
        });
        answer = [&c](Platform::CHOOSEFONT &record) {
            record.lpLogFont->lfWeight = c.weight;
            record.lpLogFont->lfUnderline = 1;
            record.lpLogFont->lfFaceName.fill(0);
            record.lpLogFont->lfFaceName[0] = 'X';
            record.iPointSize = 240;
            record.rgbColors = 0x0000FF;
            record.Flags = 0x141;
            return 1;
        };
        std::int32_t color = 0x00FF00, flags = 0;
        cCommonDialog dialog;
        EXPECT_EQ(errorOf([&] {
            dialog.VBChooseFont(&target, nullptr, nullptr, &color, nullptr, nullptr, &flags);
        }),
            c.expectedError);
        // By the time a property write fails, the result, flags and colour have already been
        // stored. Only writes from Weight onward are lost, so Underline is kept and Size and Name
        // are not changed.
        EXPECT_EQ(dialog.APIReturn(), 1);
        EXPECT_EQ(flags, 0x141);
        EXPECT_EQ(color, 0x0000FF);
        EXPECT_EQ(target.Underline(), Runtime::True) << "written before the weight";
        EXPECT_EQ(target.Size(), points(10)) << "left as it was";
        EXPECT_EQ(target.Name(), "Old Face");
    }
}

TEST_F(FontDialogTest, APrinterThatFailsReachesTheCaller)
{
    // The printer seam raises instead of returning a handle, and the error must reach the caller
    // as a RuntimeError before any dialog is shown.
    const SeamGuard failingPrinter(Platform::setPrinterDCHandler,
        []() -> std::int32_t { Runtime::raiseError(Runtime::PathFileAccessError); });
    std::int32_t printerDC = -1, flags = 0x2;
    cCommonDialog dialog;
    EXPECT_THROW(dialog.VBChooseFont(&font, &printerDC, nullptr, nullptr, nullptr, nullptr, &flags),
        Runtime::RuntimeError);
    EXPECT_EQ(printerDC, 0) << "set to 0 before the printer was asked";
    EXPECT_TRUE(seen.empty());
}

} // namespace
