// What the platform provides for the print and page-setup dialogs: the device
// mode built from a printer, the printer object over a QPrinter, and the
// entry points' refusal of a record they do not know.
#include "PrintTestSupport.h"

#include "CommDlgError.h"
#include "PrinterAdapter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

using Platform::DEVMODE;

// A QPrinter is configured and DEVMODE::fromPrinter builds a device mode from it; each 16-bit
// field is then read back at a fixed byte offset. Offset 44 holds the orientation, 46 the paper,
// 54 the copies, 58 the quality and 68 the collation, the same offsets the adapter test below
// relies on.
TEST(DevModeTest, APrintersSettingsLandAtTheirOffsets)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(4);
    printer.setCollateCopies(true);
    printer.setResolution(300);

    const DEVMODE mode = DEVMODE::fromPrinter(printer);
    EXPECT_EQ(mode.int16At(44), Platform::DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.int16At(46), 1) << "Letter is paper 1";
    EXPECT_EQ(mode.int16At(54), 4);
    EXPECT_EQ(mode.int16At(58), 300);
    EXPECT_EQ(mode.int16At(68), Platform::DMCOLLATE_TRUE);
    EXPECT_EQ(mode.int16At(DEVMODE::dmSize), 124);
    // Letter stands 279.4 mm high and 215.9 mm wide, in tenths of a mm.
    EXPECT_EQ(mode.int16At(DEVMODE::dmPaperLength), 2794);
    EXPECT_EQ(mode.int16At(DEVMODE::dmPaperWidth), 2159);
    // The expected form name is Qt's own name for Letter, so the check follows whatever text
    // QPageSize gives rather than a fixed spelling.
    EXPECT_EQ(mode.nameAt(DEVMODE::dmFormName), QPageSize(QPageSize::Letter).name().toStdString());

    // A 100 x 150 mm page matches no standard paper, so the paper field falls to DMPAPER_USER,
    // while the width still arrives in tenths of a millimetre: 100 mm gives 1000.
    printer.setPageSize(QPageSize(QSizeF(100, 150), QPageSize::Millimeter));
    printer.setCollateCopies(false);
    const DEVMODE custom = DEVMODE::fromPrinter(printer);
    EXPECT_EQ(custom.int16At(46), Platform::DMPAPER_USER);
    EXPECT_EQ(custom.int16At(DEVMODE::dmPaperWidth), 1000);
    EXPECT_EQ(custom.int16At(68), Platform::DMCOLLATE_FALSE);
}

TEST(DevModeTest, NamesAreCutSoThatANulAlwaysEndsThem)
{
    DEVMODE mode;
    // Filling every byte with 0xFF first makes any byte the setter leaves alone visible, so the
    // test can check both the terminator and the untouched neighbour.
    mode.bytes.fill(0xFF);
    // Forty characters do not fit the 32-byte field: 31 are kept and byte 31 takes the NUL, which
    // is why the name reads back as 31 x's.
    mode.setNameAt(DEVMODE::dmDeviceName, std::string(40, 'x'));
    EXPECT_EQ(mode.nameAt(DEVMODE::dmDeviceName), std::string(31, 'x'));
    EXPECT_EQ(mode.bytes[31], 0);
    EXPECT_EQ(mode.bytes[32], 0xFF) << "the next field is not touched";
}

TEST(DevModeTest, TheImageGoesIntoGlobalMemoryReusingABlockLargeEnough)
{
    // Comparing the live handle count at the end with this one proves that every block made or
    // replaced here was freed exactly once.
    const std::size_t liveBefore = Runtime::GlobalMemory::liveHandleCount();
    DEVMODE mode;
    mode.setInt16At(DEVMODE::dmCopies, 9);

    const Runtime::GlobalHandle fresh = mode.toGlobal();
    ASSERT_NE(fresh, 0u);
    EXPECT_EQ(Runtime::GlobalSize(fresh), DEVMODE::Size);
    const void *bytes = Runtime::GlobalLock(fresh);
    EXPECT_EQ(std::memcmp(bytes, mode.bytes.data(), DEVMODE::Size), 0);
    Runtime::GlobalUnlock(fresh);

    // A handle whose block already holds Size bytes is reused and returned as it is, so the
    // caller's handle stays valid.
    EXPECT_EQ(mode.toGlobal(fresh), fresh);

    // A block too small is replaced, and freed.
    const Runtime::GlobalHandle small = Runtime::GlobalAlloc(0, 16);
    const Runtime::GlobalHandle replaced = mode.toGlobal(small);
    EXPECT_NE(replaced, small);
    EXPECT_EQ(Runtime::GlobalSize(small), 0u);

    Runtime::GlobalFree(fresh);
    Runtime::GlobalFree(replaced);
    EXPECT_EQ(Runtime::GlobalMemory::liveHandleCount(), liveBefore);
}

TEST(PrinterAdapterTest, KnownPropertiesWithSensibleValuesAreSet)
{
    struct Case
    {
        const char *name;
        std::int16_t value;
        bool taken;
    };
    // The refused rows cover values out of range, a resolution constant given in place of a dpi
    // figure, a name that differs only in case, and a name the adapter does not handle.
    const Case cases[] = {
        {"Copies", 3, true},
        {"Copies", 0, false},
        {"Orientation", 2, true},
        {"Orientation", 3, false},
        {"PaperSize", 1, true},
        {"PaperSize", 9999, false},
        {"PaperSize", -1, false},
        {"PrintQuality", 300, true},
        {"PrintQuality", Platform::DMRES_HIGH, false},
        {"copies", 3, false},
        {"Duplex", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.value);
        // Each row gets a fresh printer, and both device modes are read from the printer itself,
        // so the test sees what setProperty changed on the QPrinter.
        QPrinter printer(QPrinter::HighResolution);
        const DEVMODE before = DEVMODE::fromPrinter(printer);
        Platform::PrinterAdapter adapter(printer);
        EXPECT_EQ(adapter.setProperty(c.name, c.value), c.taken);
        const DEVMODE after = DEVMODE::fromPrinter(printer);
        if (!c.taken) {
            // Comparing the whole image catches a refused set that still changed some other field.
            EXPECT_EQ(after.bytes, before.bytes) << "a refused set changes nothing";
            continue;
        }
        const std::string name = c.name;
        // Any name not listed falls to 58, and among the accepted rows only PrintQuality reaches
        // it.
        const std::size_t offset = name == "Copies" ? 54
            : name == "Orientation"                 ? 44
            : name == "PaperSize"                   ? 46
                                                    : 58;
        EXPECT_EQ(after.int16At(offset), c.value);
    }
}

TEST(PrintEntryPointsTest, ARecordOfAnotherSizeFailsWithoutADialog)
{
    Platform::PRINTDLG print;
    print.lStructSize = 60;
    // Clearing the error first shows that the value read afterwards was set by this call, not left
    // over from an earlier one.
    Platform::setCommDlgExtendedError(0);
    EXPECT_EQ(Platform::PrintDlgA(print), 0);
    EXPECT_EQ(Platform::CommDlgExtendedError(), 0x0001u);

    Platform::PAGESETUPDLG pageSetup;
    pageSetup.lStructSize = 66;
    Platform::setCommDlgExtendedError(0);
    EXPECT_EQ(Platform::PageSetupDlgA(pageSetup), 0);
    EXPECT_EQ(Platform::CommDlgExtendedError(), 0x0001u);
    // A device-mode handle of 0 shows that the refused call handed back no block the caller would
    // have to free.
    EXPECT_EQ(pageSetup.hDevMode, 0u);
}
