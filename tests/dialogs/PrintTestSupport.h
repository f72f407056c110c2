#pragma once

#include "CommonDialogTestAccess.h"

#include "GlobalMemory.h"
#include "PageSetupDlg.h"
#include "PrintDlg.h"
#include "RuntimeError.h"

#include "RuntimeErrors.h"
#include "SeamGuard.h"

#include <optional>
#include <utility>

#include <gtest/gtest.h>

// Puts scripted print and page-setup dialogs in place of the real ones and
// the real ones back however a test ends, and checks that every block of
// global memory handed out during the test was freed again.
class PrintDialogFixture : public testing::Test
{
protected:
    void SetUp() override { m_liveBefore = Runtime::GlobalMemory::liveHandleCount(); }
    void TearDown() override
    {
        m_printSeam.reset();
        m_pageSetupSeam.reset();
        EXPECT_EQ(Runtime::GlobalMemory::liveHandleCount(), m_liveBefore)
            << "global memory handed out by a dialog was not freed";
    }

    // Each replaces the scripted dialog put in place before it.
    void scriptPrintDialog(Platform::PrintDlgHandler handler)
    {
        m_printSeam.emplace(Platform::setPrintDlgHandler, std::move(handler));
    }
    void scriptPageSetupDialog(Platform::PageSetupDlgHandler handler)
    {
        m_pageSetupSeam.emplace(Platform::setPageSetupDlgHandler, std::move(handler));
    }

private:
    std::size_t m_liveBefore = 0;
    std::optional<SeamGuard<Platform::PrintDlgHandler>> m_printSeam;
    std::optional<SeamGuard<Platform::PageSetupDlgHandler>> m_pageSetupSeam;
};

// Every argument of VBPageSetupDlg as the caller's variables, at their
// defaults.
struct PageArgs
{
    std::int32_t Owner = 0;
    Runtime::TruthValue DisableMargins = Runtime::False;
    Runtime::TruthValue DisableOrientation = Runtime::False;
    Runtime::TruthValue DisablePaper = Runtime::False;
    Runtime::TruthValue DisablePrinter = Runtime::False;
    std::int32_t LeftMargin = 0;
    std::int32_t MinLeftMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t MinRightMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t MinTopMargin = 0;
    std::int32_t BottomMargin = 0;
    std::int32_t MinBottomMargin = 0;
    std::int32_t PaperSize = 1;
    std::int32_t Orientation = 1;
    std::int32_t PrintQuality = -1;
    std::int32_t Units = 0;
    Platform::PrinterObject *Printer = nullptr;
    std::int32_t flags = 0;

    bool operator==(const PageArgs &) const = default;

    Runtime::TruthValue callOn(cCommonDialog &dialog)
    {
        return dialog.VBPageSetupDlg(&Owner, &DisableMargins, &DisableOrientation, &DisablePaper,
            &DisablePrinter, &LeftMargin, &MinLeftMargin, &RightMargin, &MinRightMargin, &TopMargin,
            &MinTopMargin, &BottomMargin, &MinBottomMargin, &PaperSize, &Orientation, &PrintQuality,
            &Units, Printer, &flags);
    }
};
