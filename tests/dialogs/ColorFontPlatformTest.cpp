// The platform stand-ins behind the colour and font dialogs: system colours
// from the palette, the screen's twips, the printer's context and the font
// object.
#include "ColorRef.h"
#include "Currency.h"
#include "CurrencyPrinting.h"
#include "PrinterContext.h"
#include "PrinterDeviceContexts.h"
#include "RuntimeError.h"
#include "ScreenMetrics.h"
#include "StdFont.h"
#include "SystemColors.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

using Platform::StdFont;
using Runtime::Currency;

namespace {

TEST(SystemColorsTest, NumbersFollowThePaletteAsItIsNow)
{
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    // Each colour is given as red, green, blue. It is expected back as a colour reference with red
    // in the low byte. For example, Button 0x10,0x20,0x30 is expected as 0x00302010.
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0xFE, 0xFD, 0xFC));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x01, 0x02, 0x03));
    // Only the Inactive group gets its own highlight. This lets the inactive caption (expected as
    // 0x00060504) be told apart from the active caption, which is expected to read the Active
    // highlight, 0x00030201.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x04, 0x05, 0x06));
    QApplication::setPalette(palette);

    struct Case
    {
        std::int32_t index;
        std::uint32_t expected;
    };
    // Indexes 16 and -1 are expected to give 0.
    const Case cases[] = {
        {Platform::COLOR_BTNFACE, 0x00302010},
        {Platform::COLOR_WINDOW, 0x00FCFDFE},
        {Platform::COLOR_HIGHLIGHT, 0x00030201},
        {Platform::COLOR_ACTIVECAPTION, 0x00030201},
        {Platform::COLOR_INACTIVECAPTION, 0x00060504},
        {16, 0},
        {-1, 0},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE puts the index in any failure message, so a failing case can be found
        // within the loop.
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Platform::GetSysColor(c.index), c.expected);
    }
    QApplication::setPalette(original);
}

// A twip is 1/1440 of an inch, so 96 dots per inch gives 1440 / 96 = 15 twips per pixel on each
// axis.
TEST(ScreenMetricsTest, TwipsPerPixelFollowTheLogicalDpi)
{
    // The offscreen screen has 96 logical dots per inch.
    EXPECT_EQ(Platform::twipsPerPixelX(), 15.0f);
    EXPECT_EQ(Platform::twipsPerPixelY(), 15.0f);
}

// The context must be non-zero and not -1. A second call must return the same value rather than a
// new one.
TEST(PrinterContextTest, TheCurrentPrinterAlwaysHasOneLastingContext)
{
    const std::int32_t first = Platform::currentPrinterDC();
    EXPECT_NE(first, 0);
    EXPECT_NE(first, -1);
    EXPECT_EQ(Platform::currentPrinterDC(), first);
}

TEST(PrinterContextTest, TheCurrentPrintersContextIsOneOfThePrinterDeviceContexts)
{
    const std::int32_t first = Platform::currentPrinterDC();
    // printerOf maps the context back to the QPrinter registered for it. The ASSERT stops the test
    // on null, because the lines below dereference it.
    const QPrinter *printer = Platform::PrinterDeviceContexts::printerOf(first);
    ASSERT_NE(printer, nullptr);
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    // When there is no default printer name, the context is expected to belong to a printer whose
    // output format is PDF.
    if (defaultName.isEmpty())
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    else
        EXPECT_EQ(printer->printerName(), defaultName);

    // A deleted context is not handed out again; the printer gets a new one.
    ASSERT_TRUE(Platform::DeleteDC(first));
    // After DeleteDC, the next call must hand out a different, registered context, and later calls
    // must keep returning that new one.
    const std::int32_t second = Platform::currentPrinterDC();
    EXPECT_NE(second, first);
    EXPECT_NE(Platform::PrinterDeviceContexts::printerOf(second), nullptr);
    EXPECT_EQ(Platform::currentPrinterDC(), second);
}

TEST(StdFontTest, BoldIsAViewOnTheWeight)
{
    // Every step acts on this one font, so each step starts from the weight and bold state the
    // previous step left behind.
    StdFont font;
    struct Step
    {
        const char *name;
        std::function<void()> change;
        std::int16_t weight;
        Runtime::TruthValue bold;
    };
    // The lambdas capture the font by reference. Setting bold from 256 shows that a non-zero truth
    // value means bold and gives weight 700. A weight of 600 reads as bold and 500 does not.
    const Step steps[] = {
        {"bold from 256", [&] { font.setBold(256); }, 700, Runtime::True},
        {"not bold", [&] { font.setBold(Runtime::False); }, 400, Runtime::False},
        {"semi-bold weight", [&] { font.setWeight(600); }, 600, Runtime::True},
        {"medium weight", [&] { font.setWeight(500); }, 500, Runtime::False},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(font.Weight(), step.weight);
        EXPECT_EQ(font.Bold(), step.bold);
    }
}

TEST(StdFontTest, ConvertsToAndFromQFont)
{
    // The size is a Currency, so 9.75 points is held exactly and is expected to reach the QFont as
    // pointSizeF 9.75.
    StdFont font("DejaVu Serif", Currency::fromDouble(9.75));
    font.setWeight(700);
    font.setItalic(Runtime::True);
    font.setStrikethrough(Runtime::True);
    const QFont qfont = font.toQFont();
    EXPECT_EQ(qfont.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(qfont.pointSizeF(), 9.75);
    // A weight of 700 is expected to map to QFont::Bold.
    EXPECT_EQ(qfont.weight(), QFont::Bold);
    EXPECT_TRUE(qfont.italic());
    EXPECT_FALSE(qfont.underline());
    EXPECT_TRUE(qfont.strikeOut());

    StdFont copy;
    // assignFrom reads family, size, weight, italic and strike-out back from the QFont. The copy
    // starts from a default StdFont, so each value checked below must come from the QFont.
    copy.assignFrom(qfont);
    EXPECT_EQ(copy.Name(), "DejaVu Serif");
    EXPECT_EQ(copy.Size(), Currency::fromDouble(9.75));
    EXPECT_EQ(copy.Weight(), 700);
    EXPECT_EQ(copy.Italic(), Runtime::True);
    EXPECT_EQ(copy.Strikethrough(), Runtime::True);

    // Weights Qt cannot take become normal.
    copy.setWeight(0);
    EXPECT_EQ(copy.toQFont().weight(), QFont::Normal);
    copy.setWeight(-3);
    EXPECT_EQ(copy.toQFont().weight(), QFont::Normal);
}

TEST(StdFontTest, AnObserverThatThrowsLeavesThePropertyAsItWas)
{
    StdFont font("Old", Currency::fromDouble(10));
    // The observer is called with the access kind and the property. It raises a runtime error only
    // on a write of Name, so other accesses go through.
    font.setObserver([](StdFont::Access access, StdFont::Property property) {
        if (access == StdFont::Access::Write && property == StdFont::Property::Name)
            Runtime::raiseError(Runtime::PathFileAccessError);
    });
    EXPECT_THROW(font.setName("New"), Runtime::RuntimeError);
    // The raise must stop the write, so the name still reads "Old".
    EXPECT_EQ(font.Name(), "Old");
}

} // namespace
