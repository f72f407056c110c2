// What a scripted dialog meets when it stands in for a real one: the same
// start of the call (the record's size checked, the extended error of an
// earlier call cleared), and a seam that only the application's main thread
// may touch.
#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "FileDialogs.h"
#include "PageSetupDlg.h"
#include "PrintDlg.h"

#include "EveryDialogScripted.h"

#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t EarlierError = 0x3003;

// Calls an entry point with an otherwise empty record stating `size`.
template<typename Record, std::int32_t (*entry)(Record &)> std::int32_t callWith(std::uint32_t size)
{
    Record record;
    record.lStructSize = size;
    return entry(record);
}

struct EntryPoint
{
    const char *name;
    std::uint32_t knownSize;
    std::int32_t (*call)(std::uint32_t size);
};

const EntryPoint EntryPoints[] = {
    {"open", Platform::OpenFileNameRecordSize,
        callWith<Platform::OPENFILENAME, Platform::GetOpenFileNameA>},
    {"save", Platform::OpenFileNameRecordSize,
        callWith<Platform::OPENFILENAME, Platform::GetSaveFileNameA>},
    {"colour", Platform::ChooseColorRecordSize,
        callWith<Platform::CHOOSECOLOR, Platform::ChooseColorA>},
    {"font", Platform::ChooseFontRecordSize, callWith<Platform::CHOOSEFONT, Platform::ChooseFontA>},
    {"print", Platform::PrintDlgRecordSize, callWith<Platform::PRINTDLG, Platform::PrintDlgA>},
    {"page setup", Platform::PageSetupDlgRecordSize,
        callWith<Platform::PAGESETUPDLG, Platform::PageSetupDlgA>},
};

TEST(DialogSeamTest, AScriptedDialogStartsWhereTheRealOneWould)
{
    for (const EntryPoint &entry : EntryPoints) {
        SCOPED_TRACE(entry.name);
        {
            EveryDialogScripted scripted;
            Platform::setCommDlgExtendedError(EarlierError);
            EXPECT_EQ(entry.call(entry.knownSize), 1);
            EXPECT_EQ(scripted.errorSeen, 0u) << "the earlier call's error was still set";
        }
        {
            EveryDialogScripted scripted;
            EXPECT_EQ(entry.call(entry.knownSize + 4), 0);
            EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::CDERR_STRUCTSIZE);
            EXPECT_EQ(scripted.errorSeen, EveryDialogScripted::NotAsked)
                << "asked with a record of unknown size";
        }
    }
}

// A handler swapped from another thread would race with the entry point
// that calls it; the seam stops the process instead.
TEST(DialogSeamTest, ASeamTouchedOffTheMainThreadStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            std::thread other([] { Platform::setChooseColorHandler({}); });
            other.join();
        },
        "setChooseColorHandler was used off the application's main thread");
    // Should the check fail to stop it, the scripted dialog answers and the
    // process lives on.
    const EveryDialogScripted scripted;
    EXPECT_DEATH(
        {
            std::thread other([] {
                Platform::CHOOSECOLOR record;
                record.lStructSize = Platform::ChooseColorRecordSize;
                Platform::ChooseColorA(record);
            });
            other.join();
        },
        "setChooseColorHandler was used off the application's main thread");
}

} // namespace
