// The checks every dialog entry point makes before a dialog is shown. This
// program has no QApplication, so a record of the known size cannot be shown
// either: the call must fail cleanly instead of reaching Qt.
#include "cCommonDialog.h"

#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "PageSetupDlg.h"
#include "PrintDlg.h"
#include "RuntimeError.h"
#include "StdFont.h"

#include "EveryDialogScripted.h"
#include "RuntimeErrors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

TEST(DialogStartTest, AnUnknownRecordSizeOrNoApplicationFailsWithoutADialog)
{
    struct Case
    {
        const char *name;
        std::uint32_t knownSize;
        // Calls the entry point with a record stating the size; true when
        // the record came back with nothing handed out.
        std::function<std::int32_t(std::uint32_t, bool &)> call;
    };
    const Case cases[] = {
        {"colour", Platform::ChooseColorRecordSize,
            [](std::uint32_t size, bool &untouched) {
                std::int32_t custom[Platform::CustomColorCount] = {};
                Platform::CHOOSECOLOR record;
                record.lStructSize = size;
                record.lpCustColors = custom;
                record.rgbResult = 0x123456;
                const std::int32_t result = Platform::ChooseColorA(record);
                untouched = record.rgbResult == 0x123456;
                return result;
            }},
        {"font", Platform::ChooseFontRecordSize,
            [](std::uint32_t size, bool &untouched) {
                Platform::LOGFONT font;
                Platform::CHOOSEFONT record;
                record.lStructSize = size;
                record.lpLogFont = &font;
                const std::int32_t result = Platform::ChooseFontA(record);
                untouched = record.Flags == 0;
                return result;
            }},
        {"print", Platform::PrintDlgRecordSize,
            [](std::uint32_t size, bool &untouched) {
                Platform::PRINTDLG record;
                record.lStructSize = size;
                record.Flags = Platform::PD_RETURNDC;
                const std::int32_t result = Platform::PrintDlgA(record);
                untouched = record.hDevMode == 0 && record.hDevNames == 0 && record.hDC == 0;
                return result;
            }},
        {"page setup", Platform::PageSetupDlgRecordSize,
            [](std::uint32_t size, bool &untouched) {
                Platform::PAGESETUPDLG record;
                record.lStructSize = size;
                const std::int32_t result = Platform::PageSetupDlgA(record);
                untouched = record.hDevMode == 0 && record.hDevNames == 0 && record.Flags == 0;
                return result;
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const struct
        {
            std::uint32_t size;
            std::uint32_t error;
        } attempts[] = {
            {c.knownSize + 4, Platform::CDERR_STRUCTSIZE},
            {c.knownSize, Platform::CDERR_INITIALIZATION},
        };
        // A scripted dialog is not asked where the real one could not be
        // shown.
        for (const bool scripted : {false, true}) {
            SCOPED_TRACE(scripted ? "scripted" : "real");
            std::optional<EveryDialogScripted> dialogs;
            if (scripted)
                dialogs.emplace();
            for (const auto &attempt : attempts) {
                SCOPED_TRACE(attempt.size);
                Platform::setCommDlgExtendedError(0);
                bool untouched = false;
                EXPECT_EQ(c.call(attempt.size, untouched), 0);
                EXPECT_EQ(Platform::CommDlgExtendedError(), attempt.error);
                EXPECT_TRUE(untouched);
                if (dialogs) {
                    EXPECT_EQ(dialogs->errorSeen, EveryDialogScripted::NotAsked);
                }
            }
        }
    }
}

// Printer fonts asked for without a context make the class fetch the current
// printer's context, which needs an application as much as a dialog does.
// Qt ends the process when a printer is made without one, so the call runs in
// a child process that reports how it ended.
[[noreturn]] void chooseFontWithPrinterFontsAndReport()
{
    Platform::StdFont font("Serif", Runtime::Currency::fromDouble(10));
    std::int32_t printerDC = -1;
    std::int32_t flags = Platform::CF_PRINTERFONTS;
    cCommonDialog dialog;
    const int error = errorOf([&] {
        dialog.VBChooseFont(&font, &printerDC, nullptr, nullptr, nullptr, nullptr, &flags);
    });
    std::fprintf(stderr, "run-time error %d, PrinterDC %d, APIReturn %d\n", error, printerDC,
        dialog.APIReturn());
    std::exit(0);
}

TEST(DialogStartTest, PrinterFontsWithoutAnApplicationFailThroughTheClass)
{
    EXPECT_EXIT(chooseFontWithPrinterFontsAndReport(), testing::ExitedWithCode(0),
        "run-time error 482, PrinterDC 0, APIReturn 0");
}
