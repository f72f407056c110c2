// The print and page-setup dialogs of cCommonDialog, driven through the
// scripted dialog seams: what goes into the records, what comes back into
// the arguments, and what reaches the printer object.
#include "PrintTestSupport.h"
#include "RecordingPrinterObject.h"

#include "CommDlgError.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Platform::DEVMODE;
using Platform::PAGESETUPDLG;
using Platform::PRINTDLG;
using Runtime::False;
using Runtime::True;
using Runtime::TruthValue;
using Set = RecordingPrinterObject::Set;

namespace {

// An arbitrary handle value that the scripted dialogs put in hDC. Finding it in the caller's hdc
// shows that the class copied the returned device context back.
constexpr std::int32_t ReturnedDeviceContext = 0x4440;
// Failing and page-setup scripts set this through setCommDlgExtendedError, so the tests can tell
// whether the class read the extended error or left its status at zero.
constexpr std::uint32_t SomeExtendedError = 0x1008;

// A device mode as a dialog hands it back.
DEVMODE deviceMode(std::int16_t copies = 1, std::int16_t collate = 0, std::int16_t orientation = 1,
    std::int16_t paperSize = 9, std::int16_t quality = 600)
{
    // Tests that check values pass their own numbers, such as deviceMode(3, 0, 2, 1, -4), so that
    // each field carries a value different from the defaults.
    DEVMODE mode;
    mode.setNameAt(DEVMODE::dmDeviceName, "Scripted printer");
    mode.setInt16At(DEVMODE::dmSize, DEVMODE::Size);
    mode.setInt16At(DEVMODE::dmCopies, copies);
    mode.setInt16At(DEVMODE::dmCollate, collate);
    mode.setInt16At(DEVMODE::dmOrientation, orientation);
    mode.setInt16At(DEVMODE::dmPaperSize, paperSize);
    mode.setInt16At(DEVMODE::dmPrintQuality, quality);
    // Something in the last two bytes, which the class must not take.
    mode.setInt16At(DEVMODE::dmDisplayFrequency + 2, 0x7A7A);
    return mode;
}

// Hands out memory as an accepting dialog does: the device mode and a block
// of device names, both for the caller to free.
template<typename Record> void handOut(Record &record, const DEVMODE &mode)
{
    record.hDevMode = mode.toGlobal();
    // The device-names block is 24 bytes of moveable memory with nothing written in it; the tests
    // need a handle there, not its contents.
    record.hDevNames = Runtime::GlobalAlloc(Runtime::GMEM_MOVEABLE, 24);
}

// Every argument of VBPrintDlg as the caller's variables, at their defaults.
struct PrintArgs
{
    // hdc goes in by reference rather than by address, and on acceptance it receives the device
    // context that the dialog returned.
    std::int32_t hdc = 0;
    std::int32_t PrintRange = 0;
    TruthValue DisablePageNumbers = False;
    std::int32_t FromPage = 1;
    // The default of -1 crosses into the record as 65535, as the page-number table below shows.
    std::int32_t ToPage = -1;
    TruthValue DisableSelection = False;
    std::int16_t Copies = 0;
    TruthValue ShowPrintToFile = False;
    // This starts as True, so the defaults case already includes its flag. Setting it to False is
    // what changes the flags, from 0x1C0100 to 0x140100.
    TruthValue DisablePrintToFile = True;
    TruthValue PrintToFile = False;
    TruthValue Collate = False;
    TruthValue PreventWarning = False;
    std::int32_t Owner = 0;
    // The pointer is handed on as it is. With nullptr, no object receives the device-mode
    // settings.
    Platform::PrinterObject *Printer = nullptr;
    // The flag tests show that this is neither put into the record nor written back.
    std::int32_t flags = 0;

    // The defaulted comparison lets a test take a snapshot of the arguments before a call and
    // prove afterwards, field by field, that nothing was written.
    bool operator==(const PrintArgs &) const = default;

    TruthValue callOn(cCommonDialog &dialog)
    {
        // Every out-argument goes by address so that the class can write accepted choices back;
        // each test then reads them from this struct.
        return dialog.VBPrintDlg(hdc, &PrintRange, &DisablePageNumbers, &FromPage, &ToPage,
            &DisableSelection, &Copies, &ShowPrintToFile, &DisablePrintToFile, &PrintToFile,
            &Collate, &PreventWarning, &Owner, Printer, &flags);
    }
};

// Scripts are installed again before each call they steer. The recorded calls outlive any single
// call, so tests that loop clear them between passes.
class ScriptedDialogs : public PrintDialogFixture
{
protected:
    // Installs a print dialog that keeps the record as it was handed over
    // and answers through `answer`.
    void scriptPrint(std::function<std::int32_t(PRINTDLG &)> answer)
    {
        scriptPrintDialog([this, answer](PRINTDLG &record) {
            // The record is pushed before `answer` runs, so the stored copy is the record exactly
            // as the class built it; the script's edits reach only the class's own record.
            printCalls.push_back(record);
            return answer(record);
        });
    }
    void scriptPageSetup(std::function<std::int32_t(PAGESETUPDLG &)> answer)
    {
        scriptPageSetupDialog([this, answer](PAGESETUPDLG &record) {
            // As with the print dialog, the copy is taken before the script answers.
            pageSetupCalls.push_back(record);
            return answer(record);
        });
    }

    // A print dialog the user accepts with the settings of `mode`.
    void acceptPrint(const DEVMODE &mode, std::uint32_t keepFlags = 0)
    {
        // mode and keepFlags are captured by value, so the script stays usable after the caller's
        // temporaries are gone.
        scriptPrint([mode, keepFlags](PRINTDLG &record) {
            handOut(record, mode);
            record.hDC = ReturnedDeviceContext;
            // With the default keepFlags of 0, this clears every flag. The class then sees no
            // page-range or print-to-file bit, which it reports as all pages, range 0.
            record.Flags &= keepFlags;
            return 1;
        });
    }

    // A dialog that gives `result` after leaving memory and choices in the
    // record, as a careless dialog might.
    void failPrint(std::int32_t result)
    {
        scriptPrint([result](PRINTDLG &record) {
            // This device mode differs from the defaults in every field (9 copies, collate 1,
            // orientation 2, paper 5, quality -2), so any of it leaking into the arguments or into
            // the kept copy would show.
            handOut(record, deviceMode(9, 1, 2, 5, -2));
            record.hDC = ReturnedDeviceContext;
            // Pages 40 to 50 and print-to-file are likewise choices that must not reach the
            // arguments when the dialog isn't accepted.
            record.Flags = Platform::PD_PAGENUMS | Platform::PD_PRINTTOFILE;
            record.nFromPage = 40;
            record.nToPage = 50;
            Platform::setCommDlgExtendedError(SomeExtendedError);
            return result;
        });
    }

    // Each vector holds one copy per dialog call, so after clearing, index 0 is the call just
    // made.
    std::vector<PRINTDLG> printCalls;
    std::vector<PAGESETUPDLG> pageSetupCalls;
};

using PrintDlgTest = ScriptedDialogs;
using PageSetupDlgTest = ScriptedDialogs;

} // namespace

// ---- Print dialog ----

TEST_F(PrintDlgTest, OmittedArgumentsGiveTheDefaultRecord)
{
    // Returning 0 means the dialog is not accepted, so only the record built from the arguments is
    // under test.
    scriptPrint([](PRINTDLG &) { return 0; });
    cCommonDialog dialog;
    std::int32_t hdc = 77;

    // Only hdc is given; every other field below reflects the class's defaults.
    EXPECT_EQ(dialog.VBPrintDlg(hdc), False);

    ASSERT_EQ(printCalls.size(), 1u);
    const PRINTDLG &record = printCalls[0];
    EXPECT_EQ(record.lStructSize, 66u);
    EXPECT_EQ(record.hwndOwner, 0);
    EXPECT_EQ(record.hDevMode, 0u);
    EXPECT_EQ(record.hDevNames, 0u);
    // The incoming hdc of 77 does not go into the record; hDC starts at 0.
    EXPECT_EQ(record.hDC, 0);
    EXPECT_EQ(record.Flags, 0x1C0100u);
    EXPECT_EQ(record.nFromPage, 1);
    // 65535 is the default ToPage of -1 taken as sixteen bits.
    EXPECT_EQ(record.nToPage, 65535);
    EXPECT_EQ(record.nMinPage, 1);
    EXPECT_EQ(record.nMaxPage, 65535);
    EXPECT_EQ(record.nCopies, 0);
    EXPECT_EQ(record.hInstance, 0);
    EXPECT_EQ(record.lCustData, 0u);
    EXPECT_EQ(record.lpfnPrintHook, nullptr);
    EXPECT_EQ(record.lpfnSetupHook, nullptr);
    EXPECT_EQ(record.lpPrintTemplateName, nullptr);
    EXPECT_EQ(record.lpSetupTemplateName, nullptr);
    EXPECT_EQ(record.hPrintTemplate, 0);
    EXPECT_EQ(record.hSetupTemplate, 0);
    // A result of 0 writes nothing back, so hdc keeps the value it came in with.
    EXPECT_EQ(hdc, 77);
}

TEST_F(PrintDlgTest, EachArgumentSetsOnlyItsOwnFlag)
{
    struct Case
    {
        const char *name;
        std::function<void(PrintArgs &)> change;
        std::uint32_t flags;
    };
    // Each case changes one argument from the defaults. The expected flags differ from 0x1C0100 by
    // a single bit, or not at all where the argument takes no part.
    const Case cases[] = {
        {"defaults", [](PrintArgs &) {}, 0x1C0100},
        {"DisablePageNumbers", [](PrintArgs &a) { a.DisablePageNumbers = True; }, 0x1C0108},
        {"DisablePageNumbers any non-zero", [](PrintArgs &a) { a.DisablePageNumbers = 1; },
            0x1C0108},
        {"DisableSelection", [](PrintArgs &a) { a.DisableSelection = True; }, 0x1C0104},
        {"ShowPrintToFile", [](PrintArgs &a) { a.ShowPrintToFile = True; }, 0x0C0100},
        {"DisablePrintToFile false", [](PrintArgs &a) { a.DisablePrintToFile = False; }, 0x140100},
        {"PrintToFile", [](PrintArgs &a) { a.PrintToFile = True; }, 0x1C0120},
        {"Collate", [](PrintArgs &a) { a.Collate = True; }, 0x1C0110},
        {"PreventWarning", [](PrintArgs &a) { a.PreventWarning = True; }, 0x1C0180},
        {"PrintRange 1", [](PrintArgs &a) { a.PrintRange = 1; }, 0x1C0102},
        {"PrintRange 2", [](PrintArgs &a) { a.PrintRange = 2; }, 0x1C0101},
        {"PrintRange 3", [](PrintArgs &a) { a.PrintRange = 3; }, 0x1C0100},
        {"PrintRange -1", [](PrintArgs &a) { a.PrintRange = -1; }, 0x1C0100},
        {"flags take no part", [](PrintArgs &a) { a.flags = -1; }, 0x1C0100},
        {"Copies take no part", [](PrintArgs &a) { a.Copies = 5; }, 0x1C0100},
        {"every choice at once",
            [](PrintArgs &a) {
                // Combining the single cases: 0x1C0100 loses 0x100000 (ShowPrintToFile) and
                // 0x080000 (DisablePrintToFile False), giving 0x040100. It then gains 0x8, 0x4,
                // 0x20, 0x10, 0x80 and 0x2 (PrintRange 1), which sum to 0xBE, giving 0x401BE.
                a.DisablePageNumbers = a.DisableSelection = a.ShowPrintToFile = True;
                a.DisablePrintToFile = False;
                a.PrintToFile = a.Collate = a.PreventWarning = True;
                a.PrintRange = 1;
            },
            0x401BE},
    };
    scriptPrint([](PRINTDLG &) { return 0; });
    // PrintRange 1 adds 0x2 and PrintRange 2 adds 0x1, while 3 and -1 add nothing. Any non-zero
    // truth value counts, as the case with 1 in place of True shows.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printCalls.clear();
        PrintArgs args;
        c.change(args);
        const PrintArgs before = args;
        cCommonDialog dialog;
        EXPECT_EQ(args.callOn(dialog), False);
        ASSERT_EQ(printCalls.size(), 1u);
        EXPECT_EQ(printCalls[0].Flags, c.flags);
        // Copies never reaches nCopies; the field stays 0 whatever the argument holds.
        EXPECT_EQ(printCalls[0].nCopies, 0);
        // A dialog that isn't accepted must leave every argument as it was, including the ones the
        // class only read.
        EXPECT_TRUE(args == before);
    }
}

TEST_F(PrintDlgTest, PageNumbersCrossAsSixteenBitsOrOverflowBeforeAnyDialog)
{
    struct Case
    {
        std::int32_t from;
        std::int32_t to;
        int error;
        std::uint16_t recordFrom;
        std::uint16_t recordTo;
    };
    // In-range values pass as their low sixteen bits, so -1 becomes 65535 and -32768 becomes
    // 32768. Anything outside -32768..32767 raises Overflow, including 65535 and 32768.
    const Case cases[] = {
        {1, -1, 0, 1, 65535},
        {-32768, 32767, 0, 32768, 32767},
        {0, -2, 0, 0, 65534},
        {1, 65535, Runtime::Overflow, 0, 0},
        {1, 32768, Runtime::Overflow, 0, 0},
        {-32769, 1, Runtime::Overflow, 0, 0},
        {40000, 1, Runtime::Overflow, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        cCommonDialog dialog;
        // A failed dialog first, so that the status fields have something
        // to lose.
        failPrint(3);
        PrintArgs earlier;
        earlier.callOn(dialog);
        // The failed call leaves APIReturn at 3 and a non-zero extended error, so the checks below
        // prove that the second call resets both.
        ASSERT_EQ(dialog.ExtendedError(), std::int32_t(SomeExtendedError));

        // This replaces the failing script. The overflow cases must not reach it at all.
        scriptPrint([](PRINTDLG &) { return 0; });
        printCalls.clear();
        PrintArgs args;
        args.FromPage = c.from;
        args.ToPage = c.to;
        const PrintArgs before = args;
        // errorOf gives 0 when the call completes; otherwise it gives the runtime error that was
        // raised.
        EXPECT_EQ(errorOf([&] { args.callOn(dialog); }), c.error);
        // After an overflow, and also after a cancelled dialog, both status fields read zero
        // rather than the values left by the earlier call.
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        EXPECT_TRUE(args == before);
        if (c.error != 0) {
            EXPECT_TRUE(printCalls.empty()) << "no dialog after an overflow";
        } else {
            ASSERT_EQ(printCalls.size(), 1u);
            EXPECT_EQ(printCalls[0].nFromPage, c.recordFrom);
            EXPECT_EQ(printCalls[0].nToPage, c.recordTo);
        }
    }
}

TEST_F(PrintDlgTest, AcceptedChoicesComeBackIntoTheArguments)
{
    struct Case
    {
        const char *name;
        std::uint32_t returnedFlags;
        std::uint16_t returnedFrom;
        std::uint16_t returnedTo;
        std::int32_t range;
        std::int32_t from;
        std::int32_t to;
        TruthValue printToFile;
    };
    using namespace Platform;
    // PD_PAGENUMS gives range 1, PD_SELECTION alone gives 2, both bits give 1, and neither gives
    // 0. Page numbers come back as signed sixteen bits, so 65535 becomes -1 and 40000 becomes
    // 40000 - 65536 = -25536.
    const Case cases[] = {
        {"page range", PD_PAGENUMS | PD_RETURNDC, 3, 7, 1, 3, 7, False},
        {"selection", PD_SELECTION, 1, 65535, 2, 1, -1, False},
        {"both range bits: pages", PD_PAGENUMS | PD_SELECTION, 1, 2, 1, 1, 2, False},
        {"all pages", 0, 1, 65535, 0, 1, -1, False},
        {"page numbers above 32767", PD_PAGENUMS, 40000, 65535, 1, -25536, -1, False},
        {"to a file", PD_PRINTTOFILE, 1, 1, 0, 1, 1, True},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptPrint([&c](PRINTDLG &record) {
            handOut(record, deviceMode());
            record.hDC = ReturnedDeviceContext;
            record.Flags = c.returnedFlags;
            record.nFromPage = c.returnedFrom;
            record.nToPage = c.returnedTo;
            return 1;
        });
        cCommonDialog dialog;
        PrintArgs args;
        // The starting values differ from every expected result, so each check proves a write
        // rather than an untouched value.
        args.PrintRange = 3;
        args.FromPage = 11;
        args.ToPage = 12;
        // PrintToFile starts opposite to the expected value for the same reason.
        args.PrintToFile = c.printToFile ? False : True;
        // 0x1234 must survive, since the class never writes the flags argument back.
        args.flags = 0x1234;

        EXPECT_EQ(args.callOn(dialog), True);
        EXPECT_EQ(dialog.APIReturn(), 1);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        EXPECT_EQ(args.hdc, ReturnedDeviceContext);
        EXPECT_EQ(args.PrintRange, c.range);
        EXPECT_EQ(args.FromPage, c.from);
        EXPECT_EQ(args.ToPage, c.to);
        EXPECT_EQ(args.PrintToFile, c.printToFile);
        EXPECT_EQ(args.flags, 0x1234);
    }
}

TEST_F(PrintDlgTest, CopiesAndCollationComeFromTheDeviceMode)
{
    struct Case
    {
        std::int16_t dmCopies;
        std::int16_t dmCollate;
        TruthValue collate;
    };
    // Only a dmCollate of exactly 1 gives Collate True; 0 and 2 both give False.
    const Case cases[] = {{3, 0, False}, {1, 1, True}, {7, 2, False}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "dmCollate " << c.dmCollate);
        acceptPrint(deviceMode(c.dmCopies, c.dmCollate));
        printCalls.clear();
        cCommonDialog dialog;
        PrintArgs args;
        // Copies of 5 and a Collate opposite to the expected value show that both are overwritten
        // from the device mode.
        args.Copies = 5;
        args.Collate = c.collate ? False : True;
        EXPECT_EQ(args.callOn(dialog), True);
        // Even on acceptance, the caller's Copies never goes into the record.
        EXPECT_EQ(printCalls.at(0).nCopies, 0);
        EXPECT_EQ(args.Copies, c.dmCopies);
        EXPECT_EQ(args.Collate, c.collate);
    }
}

TEST_F(PrintDlgTest, OwnerIsHandedOnUnchanged)
{
    scriptPrint([](PRINTDLG &) { return 0; });
    // -1, 0 and a value wider than sixteen bits all reach hwndOwner unchanged.
    for (const std::int32_t owner : {-1, 0, 0x10004}) {
        printCalls.clear();
        cCommonDialog dialog;
        PrintArgs args;
        args.Owner = owner;
        args.callOn(dialog);
        ASSERT_EQ(printCalls.size(), 1u);
        EXPECT_EQ(printCalls[0].hwndOwner, owner);
        EXPECT_EQ(args.Owner, owner);
    }
}

TEST_F(PrintDlgTest, ADialogNotAcceptedWritesNothing)
{
    struct Case
    {
        std::int32_t raw;
        std::int32_t apiReturn;
        std::int32_t extendedError;
    };
    // The result is read as a signed 16-bit value: only its low word counts.
    const Case cases[] = {
        {0, 0, 0},
        {0x10000, 0, 0},
        {2, 2, std::int32_t(SomeExtendedError)},
        {0xFFFF, -1, std::int32_t(SomeExtendedError)},
        {-1, -1, std::int32_t(SomeExtendedError)},
    };
    // Raw 0x10000 has a low word of 0 and counts as cancelled. For a low word of 0, ExtendedError
    // reads 0 although the script set one, while 2 and 0xFFFF (read as -1) report the script's
    // extended error.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "raw result " << c.raw);
        cCommonDialog dialog;
        // An accepted call first stores a device mode in the class; the failed call must leave
        // that stored copy as it was.
        acceptPrint(deviceMode(2, 1, 1, 9, 300));
        PrintArgs first;
        ASSERT_EQ(first.callOn(dialog), True);
        // Copied by value, so later calls can't change what the test compares against.
        const DEVMODE kept = CommonDialogTestAccess::lastPrinterDevMode(dialog);

        failPrint(c.raw);
        RecordingPrinterObject printer;
        PrintArgs args;
        // Each argument holds a value that the failed dialog's record would otherwise overwrite,
        // since failPrint hands back 9 copies, pages 40 to 50 and print-to-file.
        args.hdc = 5;
        args.PrintRange = 3;
        args.FromPage = 2;
        args.ToPage = 4;
        args.Copies = 6;
        args.PrintToFile = False;
        args.Collate = False;
        args.Printer = &printer;
        const PrintArgs before = args;

        EXPECT_EQ(args.callOn(dialog), False);
        EXPECT_EQ(dialog.APIReturn(), c.apiReturn);
        EXPECT_EQ(dialog.ExtendedError(), c.extendedError);
        EXPECT_TRUE(args == before);
        EXPECT_EQ(CommonDialogTestAccess::lastPrinterDevMode(dialog).bytes, kept.bytes);
        // A dialog that isn't accepted sends no sets to the printer object.
        EXPECT_TRUE(printer.tried.empty());
    }
}

TEST_F(PrintDlgTest, OnlyTheLowWordOfAnAcceptingResultCounts)
{
    scriptPrint([](PRINTDLG &record) {
        handOut(record, deviceMode());
        // 0x10001 has a low word of 1, so it is taken as acceptance and APIReturn reads 1.
        return 0x10001;
    });
    cCommonDialog dialog;
    PrintArgs args;
    EXPECT_EQ(args.callOn(dialog), True);
    EXPECT_EQ(dialog.APIReturn(), 1);
}

TEST_F(PrintDlgTest, TheDeviceModeCopyTakes122BytesAndKeepsTheLastTwo)
{
    cCommonDialog dialog;
    // Two opposite fill patterns make a match of the first 122 bytes unlikely to be chance, and
    // show that bytes 122 and 123 read zero whatever the dialog put there.
    for (const std::uint8_t fill : {std::uint8_t(0xA5), std::uint8_t(0x5A)}) {
        DEVMODE mode;
        mode.bytes.fill(fill);
        acceptPrint(mode);
        PrintArgs args;
        ASSERT_EQ(args.callOn(dialog), True);
        const DEVMODE &kept = CommonDialogTestAccess::lastPrinterDevMode(dialog);
        EXPECT_TRUE(std::equal(kept.bytes.begin(), kept.bytes.begin() + 122, mode.bytes.begin()));
        EXPECT_EQ(kept.bytes[122], 0);
        EXPECT_EQ(kept.bytes[123], 0);
    }
}

TEST_F(PrintDlgTest, WithoutAReadableDeviceModeCopiesCollateAndPrinterStayAlone)
{
    struct Case
    {
        const char *name;
        std::function<Runtime::GlobalHandle()> devMode;
    };
    // Each case gives a device mode the class cannot take whole: no handle, zero bytes, 121 bytes
    // (one short of the 122 it copies), or a handle already freed.
    const Case cases[] = {
        {"no memory", [] { return Runtime::GlobalHandle(0); }},
        {"an empty block", [] { return Runtime::GlobalAlloc(0, 0); }},
        {"a block of 121 bytes", [] { return Runtime::GlobalAlloc(0, 121); }},
        {"a freed handle",
            [] {
                const Runtime::GlobalHandle handle = Runtime::GlobalAlloc(0, 124);
                Runtime::GlobalFree(handle);
                return handle;
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptPrint([&c](PRINTDLG &record) {
            // The handle is made when the script runs, so each call gets a new block; no device
            // names are handed out.
            record.hDevMode = c.devMode();
            record.hDC = ReturnedDeviceContext;
            record.Flags = Platform::PD_PAGENUMS;
            return 1;
        });
        cCommonDialog dialog;
        RecordingPrinterObject printer;
        PrintArgs args;
        args.Copies = 6;
        args.Collate = True;
        args.Printer = &printer;
        EXPECT_EQ(args.callOn(dialog), True);
        EXPECT_EQ(args.hdc, ReturnedDeviceContext);
        // hDC and the page range still come back from the record; only the device-mode values are
        // skipped.
        EXPECT_EQ(args.PrintRange, 1);
        EXPECT_EQ(args.Copies, 6);
        EXPECT_EQ(args.Collate, True);
        EXPECT_TRUE(printer.tried.empty());
        // The kept copy stays equal to a default DEVMODE.
        EXPECT_EQ(CommonDialogTestAccess::lastPrinterDevMode(dialog).bytes, DEVMODE().bytes);
    }
}

TEST_F(PrintDlgTest, ThePrinterGetsFourSetsInOrderAndRefusalsAreSkipped)
{
    using Refusal = RecordingPrinterObject::Refusal;
    const std::set<std::string> all = {"Copies", "Orientation", "PaperSize", "PrintQuality"};
    // The device mode used below carries 3 copies, orientation 2, paper 1 and quality -4, so these
    // are the four sets in the order the class makes them.
    const std::vector<Set> four
        = {{"Copies", 3}, {"Orientation", 2}, {"PaperSize", 1}, {"PrintQuality", -4}};
    struct Case
    {
        const char *name;
        std::set<std::string> refused;
        Refusal refusal;
        std::vector<Set> applied;
    };
    // A refusal, whether by returning false or by throwing, only drops that set from applied; the
    // later sets still go ahead.
    const Case cases[] = {
        {"all taken", {}, Refusal::ReturnFalse, four},
        {"all refused", all, Refusal::ReturnFalse, {}},
        {"all refused by throwing", all, Refusal::Throw, {}},
        {"orientation refused", {"Orientation"}, Refusal::Throw,
            {{"Copies", 3}, {"PaperSize", 1}, {"PrintQuality", -4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        acceptPrint(deviceMode(3, 0, 2, 1, -4));
        cCommonDialog dialog;
        RecordingPrinterObject printer(c.refused, c.refusal);
        PrintArgs args;
        args.Printer = &printer;
        EXPECT_EQ(args.callOn(dialog), True);
        // All four sets are tried in the same fixed order even after a refusal.
        EXPECT_EQ(printer.tried, four);
        EXPECT_EQ(printer.applied, c.applied);
        // Copies comes from the device mode whatever the printer object did with its own Copies.
        EXPECT_EQ(args.Copies, 3);
    }

    // With no object the sets are left out altogether.
    acceptPrint(deviceMode(3, 0, 2, 1, -4));
    // With no printer object, the dialog is still accepted and the device context still comes
    // back.
    cCommonDialog dialog;
    std::int32_t hdc = 0;
    EXPECT_EQ(dialog.VBPrintDlg(hdc), True);
    EXPECT_EQ(hdc, ReturnedDeviceContext);
}

// ---- Page-setup dialog ----

TEST_F(PageSetupDlgTest, NoArgumentsGiveTheDefaultRecord)
{
    scriptPageSetup([](PAGESETUPDLG &) { return 0; });
    cCommonDialog dialog;

    // With no arguments, every field below is the record built from the class's defaults.
    EXPECT_EQ(dialog.VBPageSetupDlg(), False);

    ASSERT_EQ(pageSetupCalls.size(), 1u);
    const PAGESETUPDLG &record = pageSetupCalls[0];
    EXPECT_EQ(record.lStructSize, 84u);
    EXPECT_EQ(record.hwndOwner, 0);
    EXPECT_EQ(record.hDevMode, 0u);
    EXPECT_EQ(record.hDevNames, 0u);
    // 0x7 is the value every case in the flag table starts from.
    EXPECT_EQ(record.Flags, 0x7u);
    EXPECT_EQ(record.ptPaperSize.x, 0);
    EXPECT_EQ(record.ptPaperSize.y, 0);
    for (const PAGESETUPDLG::Rect &rect : {record.rtMargin, record.rtMinMargin}) {
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 0);
        EXPECT_EQ(rect.bottom, 0);
    }
    EXPECT_EQ(record.hInstance, 0);
    EXPECT_EQ(record.lCustData, 0u);
    EXPECT_EQ(record.lpfnPageSetupHook, nullptr);
    EXPECT_EQ(record.lpfnPagePaintHook, nullptr);
    EXPECT_EQ(record.lpPageSetupTemplateName, nullptr);
    EXPECT_EQ(record.hPageSetupTemplate, 0);
}

TEST_F(PageSetupDlgTest, EachArgumentSetsOnlyItsOwnFlag)
{
    struct Case
    {
        const char *name;
        std::function<void(PageArgs &)> change;
        std::uint32_t flags;
    };
    // Each Disable argument adds one bit (0x10, 0x100, 0x200, 0x20). Any non-zero Units, even -1
    // or 25, swaps 0x4 for 0x8: 0x7 - 0x4 + 0x8 = 0xB.
    const Case cases[] = {
        {"defaults", [](PageArgs &) {}, 0x7},
        {"DisableMargins", [](PageArgs &a) { a.DisableMargins = True; }, 0x17},
        {"DisableOrientation", [](PageArgs &a) { a.DisableOrientation = True; }, 0x107},
        {"DisablePaper", [](PageArgs &a) { a.DisablePaper = True; }, 0x207},
        {"DisablePrinter", [](PageArgs &a) { a.DisablePrinter = True; }, 0x27},
        {"Units 1", [](PageArgs &a) { a.Units = 1; }, 0xB},
        {"Units -1", [](PageArgs &a) { a.Units = -1; }, 0xB},
        {"Units 25", [](PageArgs &a) { a.Units = 25; }, 0xB},
        {"flags take no part", [](PageArgs &a) { a.flags = -1; }, 0x7},
        {"paper, orientation and quality take no part",
            [](PageArgs &a) {
                a.PaperSize = 5;
                a.Orientation = 2;
                a.PrintQuality = 300;
            },
            0x7},
    };
    scriptPageSetup([](PAGESETUPDLG &) { return 0; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pageSetupCalls.clear();
        PageArgs args;
        c.change(args);
        const PageArgs before = args;
        cCommonDialog dialog;
        EXPECT_EQ(args.callOn(dialog), False);
        ASSERT_EQ(pageSetupCalls.size(), 1u);
        EXPECT_EQ(pageSetupCalls[0].Flags, c.flags);
        EXPECT_TRUE(args == before);
    }

    // Owner is checked once outside the table: -1 reaches hwndOwner unchanged.
    pageSetupCalls.clear();
    PageArgs args;
    args.Owner = -1;
    cCommonDialog dialog;
    args.callOn(dialog);
    EXPECT_EQ(pageSetupCalls.at(0).hwndOwner, -1);
}

TEST_F(PageSetupDlgTest, MarginsGoIntoTheirFieldsTimesTheUnitFactor)
{
    struct Case
    {
        std::int32_t units;
        std::int32_t factor;
    };
    scriptPageSetup([](PAGESETUPDLG &) { return 0; });
    // Units 0 multiplies by 1000 and any other value by 100, so 1 and 25 share a factor. Signs
    // carry through, as MinBottomMargin -8 shows.
    for (const Case &c : {Case {0, 1000}, Case {1, 100}, Case {25, 100}}) {
        SCOPED_TRACE(testing::Message() << "Units " << c.units);
        pageSetupCalls.clear();
        PageArgs args;
        args.Units = c.units;
        // A different value for each field catches a margin landing in the wrong place.
        args.LeftMargin = 1;
        args.TopMargin = 2;
        args.RightMargin = 3;
        args.BottomMargin = 25;
        args.MinLeftMargin = 5;
        args.MinTopMargin = 6;
        args.MinRightMargin = 7;
        args.MinBottomMargin = -8;
        cCommonDialog dialog;
        args.callOn(dialog);
        ASSERT_EQ(pageSetupCalls.size(), 1u);
        const PAGESETUPDLG &record = pageSetupCalls[0];
        EXPECT_EQ(record.rtMargin.left, 1 * c.factor);
        EXPECT_EQ(record.rtMargin.top, 2 * c.factor);
        EXPECT_EQ(record.rtMargin.right, 3 * c.factor);
        EXPECT_EQ(record.rtMargin.bottom, 25 * c.factor);
        EXPECT_EQ(record.rtMinMargin.left, 5 * c.factor);
        EXPECT_EQ(record.rtMinMargin.top, 6 * c.factor);
        EXPECT_EQ(record.rtMinMargin.right, 7 * c.factor);
        EXPECT_EQ(record.rtMinMargin.bottom, -8 * c.factor);
    }
}

TEST_F(PageSetupDlgTest, AMarginLeavingThirtyTwoBitsOverflowsBeforeAnyDialog)
{
    struct Case
    {
        const char *name;
        std::int32_t units;
        std::int32_t PageArgs::*margin;
        std::int32_t value;
        int error;
    };
    // With Units 0 the factor is 1000: 2147484 gives 2147484000, above 2147483647, while 2147483
    // gives 2147483000 and fits. With Units 1 or 7 the factor is 100: 21474837 gives 2147483700,
    // which overflows, while 21474836 gives 2147483600. The negative cases cross -2147483648 in
    // the same way.
    const Case cases[] = {
        {"top 2147484 in", 0, &PageArgs::TopMargin, 2147484, Runtime::Overflow},
        {"top 2147483 in", 0, &PageArgs::TopMargin, 2147483, 0},
        {"minimum bottom -2147484 in", 0, &PageArgs::MinBottomMargin, -2147484, Runtime::Overflow},
        {"minimum bottom -2147483 in", 0, &PageArgs::MinBottomMargin, -2147483, 0},
        {"right 21474837 mm", 1, &PageArgs::RightMargin, 21474837, Runtime::Overflow},
        {"right 21474836 mm", 1, &PageArgs::RightMargin, 21474836, 0},
        {"minimum left -21474837 mm", 7, &PageArgs::MinLeftMargin, -21474837, Runtime::Overflow},
    };
    scriptPageSetup([](PAGESETUPDLG &) { return 0; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pageSetupCalls.clear();
        PageArgs args;
        args.Units = c.units;
        // The pointer-to-member picks the one margin a case sets; the others keep their defaults.
        args.*c.margin = c.value;
        const PageArgs before = args;
        cCommonDialog dialog;
        EXPECT_EQ(errorOf([&] { args.callOn(dialog); }), c.error);
        EXPECT_TRUE(args == before);
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        // An overflow stops the call before the dialog runs; otherwise exactly one record goes
        // out.
        EXPECT_EQ(pageSetupCalls.size(), c.error ? 0u : 1u);
    }

    // The largest margin in inches fits whole.
    pageSetupCalls.clear();
    PageArgs args;
    args.TopMargin = 2147483;
    cCommonDialog dialog;
    args.callOn(dialog);
    // The largest value that fits comes through exactly, so the limit check rejects nothing it
    // shouldn't.
    EXPECT_EQ(pageSetupCalls.at(0).rtMargin.top, 2147483000);
}

TEST_F(PageSetupDlgTest, ReturnedMarginsComeBackRoundedHalfToEven)
{
    struct Case
    {
        std::int32_t units;
        std::int32_t field;
        std::int32_t whole;
    };
    // Fields are divided by 1000 for Units 0 and by 100 otherwise, with halves going to the even
    // neighbour: 750 gives 1, 500 gives 0, 1500 and 2500 both give 2, and -1500 gives -2.
    // 2147483647 is 2147483.647, which rounds to 2147484. With Units 1, 2550 is 25.5 and gives 26,
    // while 2450 is 24.5 and gives 24. Units -1 also divides by 100.
    const Case cases[] = {
        {0, 750, 1},
        {0, 500, 0},
        {0, 1500, 2},
        {0, 2500, 2},
        {0, -1500, -2},
        {0, 2147483647, 2147484},
        {1, 2550, 26},
        {1, 2450, 24},
        {-1, -2450, -24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " with Units " << c.units);
        scriptPageSetup([&c](PAGESETUPDLG &record) {
            // All eight fields get the same value, so one expectation covers them all.
            record.rtMargin = {c.field, c.field, c.field, c.field};
            record.rtMinMargin = {c.field, c.field, c.field, c.field};
            handOut(record, deviceMode());
            return 1;
        });
        PageArgs args;
        args.Units = c.units;
        cCommonDialog dialog;
        EXPECT_EQ(args.callOn(dialog), True);
        for (const std::int32_t margin :
            {args.LeftMargin, args.TopMargin, args.RightMargin, args.BottomMargin,
                args.MinLeftMargin, args.MinTopMargin, args.MinRightMargin, args.MinBottomMargin})
            EXPECT_EQ(margin, c.whole);
    }
}

TEST_F(PageSetupDlgTest, EachReturnedFieldGoesIntoItsOwnArgument)
{
    scriptPageSetup([](PAGESETUPDLG &record) {
        // Each field gets a different number of thousands, showing that each lands in its own
        // argument after dividing by 1000.
        record.rtMargin = {1000, 2000, 3000, 4000};
        record.rtMinMargin = {5000, 6000, 7000, 8000};
        // Paper 5, orientation 2 and quality -3 are the device-mode values expected in the
        // arguments below.
        handOut(record, deviceMode(4, 0, 2, 5, -3));
        return 1;
    });
    PageArgs args;
    cCommonDialog dialog;
    ASSERT_EQ(args.callOn(dialog), True);
    EXPECT_EQ(args.LeftMargin, 1);
    EXPECT_EQ(args.TopMargin, 2);
    EXPECT_EQ(args.RightMargin, 3);
    EXPECT_EQ(args.BottomMargin, 4);
    EXPECT_EQ(args.MinLeftMargin, 5);
    EXPECT_EQ(args.MinTopMargin, 6);
    EXPECT_EQ(args.MinRightMargin, 7);
    EXPECT_EQ(args.MinBottomMargin, 8);
    EXPECT_EQ(args.PaperSize, 5);
    EXPECT_EQ(args.Orientation, 2);
    EXPECT_EQ(args.PrintQuality, -3);
}

TEST_F(PageSetupDlgTest, AnyNonZeroLowWordIsAcceptanceAndTheStatusStaysZero)
{
    struct Case
    {
        std::int32_t raw;
        bool accepted;
    };
    // Only the low word decides. 0 and 0x10000 mean not accepted, while any non-zero low word
    // accepts, including -1 and 0xFFFF.
    const Case cases[] = {
        {1, true},
        {2, true},
        {-1, true},
        {0xFFFF, true},
        {0x10001, true},
        {0, false},
        {0x10000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "raw result " << c.raw);
        scriptPageSetup([&c](PAGESETUPDLG &record) {
            record.rtMargin = {2000, 2000, 2000, 2000};
            handOut(record, deviceMode(4, 0, 2, 5, 300));
            Platform::setCommDlgExtendedError(SomeExtendedError);
            return c.raw;
        });
        // A failed print dialog first, so that the status fields have
        // something to lose.
        cCommonDialog dialog;
        // This leaves APIReturn at 3 and an extended error, so the page-setup call has status
        // fields to clear.
        failPrint(3);
        PrintArgs earlier;
        earlier.callOn(dialog);

        RecordingPrinterObject printer;
        PageArgs args;
        args.Printer = &printer;
        const PageArgs before = args;
        // Page setup leaves APIReturn and ExtendedError at zero whether accepted or not, even
        // though the script set an extended error.
        EXPECT_EQ(args.callOn(dialog), c.accepted ? True : False);
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        if (c.accepted) {
            // 2000 comes back as 2, divided by 1000 as for Units 0.
            EXPECT_EQ(args.LeftMargin, 2);
            EXPECT_EQ(args.PaperSize, 5);
            // On acceptance, all four printer sets are tried.
            EXPECT_EQ(printer.tried.size(), 4u);
        } else {
            EXPECT_TRUE(args == before);
            EXPECT_TRUE(printer.tried.empty());
        }
    }
}

TEST_F(PageSetupDlgTest, TheDeviceModeReachesThePrinterButNotTheClass)
{
    cCommonDialog dialog;
    acceptPrint(deviceMode(2, 1, 1, 9, 600));
    PrintArgs print;
    ASSERT_EQ(print.callOn(dialog), True);
    const DEVMODE kept = CommonDialogTestAccess::lastPrinterDevMode(dialog);

    scriptPageSetup([](PAGESETUPDLG &record) {
        handOut(record, deviceMode(4, 0, 2, 5, -3));
        return 1;
    });
    RecordingPrinterObject printer;
    PageArgs args;
    args.Printer = &printer;
    ASSERT_EQ(args.callOn(dialog), True);
    const std::vector<Set> expected
        = {{"Copies", 4}, {"Orientation", 2}, {"PaperSize", 5}, {"PrintQuality", -3}};
    // The page-setup device mode reaches the printer object as the same four sets, in the same
    // order as for the print dialog.
    EXPECT_EQ(printer.tried, expected);
    // The device mode kept from the earlier print dialog is not replaced by the page-setup one.
    EXPECT_EQ(CommonDialogTestAccess::lastPrinterDevMode(dialog).bytes, kept.bytes);
}

TEST_F(PageSetupDlgTest, WithoutAReadableDeviceModeOnlyTheMarginsComeBack)
{
    scriptPageSetup([](PAGESETUPDLG &record) {
        record.rtMargin = {1000, 1000, 1000, 1000};
        // A 100-byte block is shorter than the 122 bytes the class reads, so none of it is used;
        // no device names are handed out.
        record.hDevMode = Runtime::GlobalAlloc(0, 100);
        return 1;
    });
    RecordingPrinterObject printer;
    PageArgs args;
    args.PaperSize = 8;
    args.Printer = &printer;
    cCommonDialog dialog;
    EXPECT_EQ(args.callOn(dialog), True);
    EXPECT_EQ(args.LeftMargin, 1);
    // PaperSize keeps the 8 it came in with, and Orientation and PrintQuality keep their starting
    // values.
    EXPECT_EQ(args.PaperSize, 8);
    EXPECT_EQ(args.Orientation, 1);
    EXPECT_EQ(args.PrintQuality, -1);
    // Without a usable device mode, no sets reach the printer object.
    EXPECT_TRUE(printer.tried.empty());
}
