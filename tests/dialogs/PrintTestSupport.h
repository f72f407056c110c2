#pragma once

#include "cCommonDialog.h"

#include "DevMode.h"
#include "GlobalMemory.h"
#include "PageSetupDlg.h"
#include "PrintDlg.h"
#include "RuntimeError.h"

#include "RuntimeErrors.h"

#include <gtest/gtest.h>

// Reads what the class keeps to itself.
class CommonDialogTestAccess
{
public:
    static const Platform::DEVMODE &lastPrinterDevMode(const cCommonDialog &dialog)
    {
        return dialog.LastPrinterDevMode;
    }
};

// Puts the dialog seams back to the real dialogs however a test ends, and
// checks that every block of global memory handed out during the test was
// freed again.
class PrintDialogFixture : public testing::Test
{
protected:
    void SetUp() override { m_liveBefore = Runtime::GlobalMemory::liveHandleCount(); }
    void TearDown() override
    {
        Platform::setPrintDlgHandler({});
        Platform::setPageSetupDlgHandler({});
        EXPECT_EQ(Runtime::GlobalMemory::liveHandleCount(), m_liveBefore)
            << "global memory handed out by a dialog was not freed";
    }

private:
    std::size_t m_liveBefore = 0;
};
