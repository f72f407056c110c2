// The colour dialog and the custom colour table, through the scripted seams:
// what goes into the record, what comes back, and how the sixteen custom
// colours are kept.
#include "cCommonDialog.h"

#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "StdFont.h"
#include "SystemColors.h"

#include "SeamGuard.h"

#include <array>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using Runtime::TruthValue;

namespace {

// A distinct, recognisable colour for every system colour number.
std::uint32_t scriptedSystemColor(std::int32_t index)
{
    // Index 9, for example, gives 0x00100909, and no two indexes from 0 to 15 give the same value.
    return 0x00100000u + std::uint32_t(index) * 0x0101u;
}

class ColorDialogTest : public testing::Test
{
protected:
    // Platform holds one extended error for the whole process, so it is zeroed around each test.
    void SetUp() override { Platform::setCommDlgExtendedError(0); }
    void TearDown() override { Platform::setCommDlgExtendedError(0); }

    // The scripted user: accepts with `chosen` unless told otherwise.
    std::function<std::int32_t(Platform::CHOOSECOLOR &)> answer
        = [this](Platform::CHOOSECOLOR &record) {
              record.rgbResult = chosen;
              return 1;
          };
    std::uint32_t chosen = 0x00336699;

    std::vector<Platform::CHOOSECOLOR> seen;
    // The record holds the custom colours only through the lpCustColors pointer, so the sixteen
    // values are copied at call time to keep what was offered.
    std::vector<std::array<std::int32_t, 16>> seenTables;
    int systemColorReads = 0;
    // Added to every scripted colour, so a read made after it changes would show a different
    // value.
    std::uint32_t systemColorShift = 0;

private:
    // Every system colour read goes through this handler, which counts it.
    const SeamGuard<Platform::SysColorHandler> m_systemColors {
        Platform::setSysColorHandler, [this](std::int32_t index) {
            ++systemColorReads;
            return scriptedSystemColor(index) + systemColorShift;
        }};
    const SeamGuard<Platform::ChooseColorHandler> m_dialog {
        Platform::setChooseColorHandler, [this](Platform::CHOOSECOLOR &record) {
            // Keeps a copy of each record as the dialog passed it, before the scripted answer
            // edits it.
            seen.push_back(record);
            seenTables.emplace_back();
            for (int i = 0; i < Platform::CustomColorCount; ++i)
                seenTables.back()[std::size_t(i)] = record.lpCustColors[i];
            return answer(record);
        }};
};

TEST_F(ColorDialogTest, ComposesTheRecordFromTheArguments)
{
    struct Case
    {
        const char *name;
        // An empty optional omits that argument by passing a null pointer.
        std::optional<TruthValue> anyColor, fullOpen, disableFullOpen;
        std::optional<std::int32_t> owner, flags;
        std::uint32_t expectedFlags;
        std::int32_t expectedOwner;
    };
    // Defaults give flags 0x101, False for anyColor gives 0x81, and True for both panel arguments
    // gives 0x107. The flags argument changes nothing whatever its bits. Owners -1 and 0 both give
    // 0, and any other owner is copied.
    const Case cases[] = {
        {"all defaults", {}, {}, {}, {}, {}, 0x101, 0},
        {"solid colours", Runtime::False, {}, {}, {}, {}, 0x81, 0},
        {"both panel bits pass", {}, Runtime::True, Runtime::True, {}, {}, 0x107, 0},
        {"every flag bit ignored", {}, {}, {}, {}, std::int32_t(0xFFFFFFFF), 0x101, 0},
        {"hook and template asked for", {}, {}, {}, {}, 0x30, 0x101, 0},
        {"owner -1 is none", {}, {}, {}, -1, {}, 0x101, 0},
        {"owner 0 stays 0", {}, {}, {}, 0, {}, 0x101, 0},
        {"another owner is copied", {}, {}, {}, 0x10008, {}, 0x101, 0x10008},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        cCommonDialog dialog;
        std::int32_t color = 0x00ABCDEF;
        TruthValue anyColor = c.anyColor.value_or(0), fullOpen = c.fullOpen.value_or(0),
                   disable = c.disableFullOpen.value_or(0);
        std::int32_t owner = c.owner.value_or(0), flags = c.flags.value_or(0);
        dialog.VBChooseColor(color, c.anyColor ? &anyColor : nullptr,
            c.fullOpen ? &fullOpen : nullptr, c.disableFullOpen ? &disable : nullptr,
            c.owner ? &owner : nullptr, c.flags ? &flags : nullptr);
        ASSERT_EQ(seen.size(), 1u);
        const Platform::CHOOSECOLOR &record = seen.front();
        EXPECT_EQ(record.Flags, c.expectedFlags);
        EXPECT_EQ(record.hwndOwner, c.expectedOwner);
        // In every case the record carries size 36, the incoming colour as the starting result,
        // and no hook, template, instance or custom data.
        EXPECT_EQ(record.lStructSize, 36u);
        EXPECT_EQ(record.rgbResult, 0x00ABCDEFu);
        EXPECT_EQ(record.hInstance, 0);
        EXPECT_EQ(record.lCustData, 0u);
        EXPECT_EQ(record.lpfnHook, nullptr);
        EXPECT_EQ(record.lpTemplateName, nullptr);
        if (c.flags) {
            EXPECT_EQ(flags, *c.flags) << "flags is never written";
        }
    }
}

TEST_F(ColorDialogTest, WritesTheOutcomeBack)
{
    struct Case
    {
        const char *name;
        std::int32_t result;
        std::uint32_t extendedError;
        std::int32_t expectedColor;
        TruthValue expectedReturn;
        std::int32_t expectedExtendedError;
    };
    // Only result 1 writes the chosen colour back and returns True; 0 and any other result set the
    // colour to -1. The extended error is read after results other than 0 and 1, and APIReturn
    // keeps the raw result.
    const Case cases[] = {
        {"accepted", 1, 0, 0x00336699, Runtime::True, 0},
        {"cancelled", 0, 0, -1, Runtime::False, 0},
        {"failed", 2, 0x000C, -1, Runtime::False, 0x000C},
        {"failed with a negative result", -1, 0x0002, -1, Runtime::False, 0x0002},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer = [&](Platform::CHOOSECOLOR &record) {
            record.rgbResult = 0x00336699;
            Platform::setCommDlgExtendedError(c.extendedError);
            return c.result;
        };
        cCommonDialog dialog;
        std::int32_t color = 0x0000FF00;
        EXPECT_EQ(dialog.VBChooseColor(color), c.expectedReturn);
        EXPECT_EQ(color, c.expectedColor);
        EXPECT_EQ(dialog.APIReturn(), c.result);
        EXPECT_EQ(dialog.ExtendedError(), c.expectedExtendedError);
    }
}

TEST_F(ColorDialogTest, KeepsTheExtendedErrorOfAnEarlierFailedFontDialog)
{
    cCommonDialog dialog;
    const SeamGuard failingFont(Platform::setChooseFontHandler, [](Platform::CHOOSEFONT &) {
        // A failed font dialog stores this extended error in the dialog object.
        Platform::setCommDlgExtendedError(0x2002);
        return 3;
    });
    Platform::StdFont font("Serif", Runtime::Currency::fromScaled(100000));
    EXPECT_EQ(dialog.VBChooseFont(&font), Runtime::False);
    ASSERT_EQ(dialog.ExtendedError(), 0x2002);

    // Cleared globally, so the 0x2002 read afterwards can only be the value the object kept.
    Platform::setCommDlgExtendedError(0);
    std::int32_t color = 0;
    EXPECT_EQ(dialog.VBChooseColor(color), Runtime::True);
    EXPECT_EQ(dialog.APIReturn(), 1);
    // An accepted colour dialog leaves the earlier extended error in place, and so does the
    // cancelled one below.
    EXPECT_EQ(dialog.ExtendedError(), 0x2002);

    answer = [](Platform::CHOOSECOLOR &) { return 0; };
    dialog.VBChooseColor(color);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0x2002);
}

TEST_F(ColorDialogTest, CustomColorsComeFromTheSystemColoursOnce)
{
    cCommonDialog dialog;
    // The table loads lazily: nothing is read until a custom colour member or the dialog is used.
    EXPECT_EQ(systemColorReads, 0) << "nothing is loaded before first use";
    EXPECT_EQ(dialog.CustomColor(0), std::int32_t(scriptedSystemColor(0)));
    EXPECT_EQ(dialog.CustomColor(15), std::int32_t(scriptedSystemColor(15)));
    // Indexes outside 0 to 15 read -1.
    EXPECT_EQ(dialog.CustomColor(16), -1);
    EXPECT_EQ(dialog.CustomColor(-1), -1);
    // Sixteen reads: one for each entry, made once.
    EXPECT_EQ(systemColorReads, 16);

    // Later changes of the system colours do not reach a loaded table.
    systemColorShift = 1;
    std::int32_t color = 0;
    dialog.VBChooseColor(color);
    // Neither the dialog nor a write reloads the table, so the count stays at 16 and entry 7 keeps
    // its first value.
    dialog.setCustomColor(4, 0x0000FF);
    EXPECT_EQ(systemColorReads, 16);
    EXPECT_EQ(dialog.CustomColor(7), std::int32_t(scriptedSystemColor(7)));

    // The status fields are not touched by the table's members.
    EXPECT_EQ(dialog.APIReturn(), 1);
}

TEST_F(ColorDialogTest, TheFirstUseOfAnyMemberLoadsTheTable)
{
    struct Case
    {
        const char *name;
        std::function<void(cCommonDialog &)> firstUse;
    };
    const Case cases[] = {
        {"read", [](cCommonDialog &d) { (void)d.CustomColor(99); }},
        {"write out of range", [](cCommonDialog &d) { d.setCustomColor(16, 0x123456); }},
        {"write", [](cCommonDialog &d) { d.setCustomColor(2, 0x123456); }},
        {"dialog",
            [](cCommonDialog &d) {
                std::int32_t color = 0;
                d.VBChooseColor(color);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        systemColorReads = 0;
        cCommonDialog dialog;
        c.firstUse(dialog);
        EXPECT_EQ(systemColorReads, 16);
        EXPECT_EQ(dialog.CustomColor(9), std::int32_t(scriptedSystemColor(9)));
    }
}

TEST_F(ColorDialogTest, WritesThroughCustomColorShowInTheNextDialog)
{
    cCommonDialog dialog;
    dialog.setCustomColor(3, 0x000000FF);
    // Writes at 16 and -1 are ignored, so only entry 3 differs in what the dialog is offered.
    dialog.setCustomColor(16, 0x00FF0000);
    dialog.setCustomColor(-1, 0x00FF0000);
    std::int32_t color = 0;
    dialog.VBChooseColor(color);
    ASSERT_EQ(seenTables.size(), 1u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seenTables[0][std::size_t(i)],
            i == 3 ? 0x000000FF : std::int32_t(scriptedSystemColor(i)));
    }
}

TEST_F(ColorDialogTest, TheDialogsEditsStayWhateverTheOutcome)
{
    for (const std::int32_t result : {1, 0, 2}) {
        SCOPED_TRACE(result);
        answer = [result](Platform::CHOOSECOLOR &record) {
            // The scripted dialog edits entries 5 and 15 through the record's pointer. The edits
            // stay in the object whether it accepted, cancelled or failed.
            record.lpCustColors[5] = 0x00123456 + result;
            record.lpCustColors[15] = 0;
            return result;
        };
        cCommonDialog dialog;
        std::int32_t color = 0;
        dialog.VBChooseColor(color);
        EXPECT_EQ(dialog.CustomColor(5), 0x00123456 + result);
        EXPECT_EQ(dialog.CustomColor(15), 0);

        // The next call offers the edited table again.
        answer = [](Platform::CHOOSECOLOR &) { return 0; };
        seenTables.clear();
        dialog.VBChooseColor(color);
        ASSERT_EQ(seenTables.size(), 1u);
        EXPECT_EQ(seenTables[0][5], 0x00123456 + result);
        // Entries the dialog did not touch keep their system colours.
        EXPECT_EQ(seenTables[0][0], std::int32_t(scriptedSystemColor(0)));

        // Another instance has a table of its own.
        cCommonDialog other;
        EXPECT_EQ(other.CustomColor(5), std::int32_t(scriptedSystemColor(5)));
    }
}

} // namespace
