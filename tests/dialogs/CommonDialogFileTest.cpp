// The file dialogs of cCommonDialog against a scripted dialog: the record
// they fill, what they write back, and the errors they raise before any
// dialog is shown.
#include "cCommonDialog.h"

#include "CommDlgError.h"
#include "FileDialogs.h"
#include "RuntimeError.h"

#include "CommonDialogTestAccess.h"
#include "RuntimeErrors.h"
#include "ScriptedFileDialog.h"
#include "SeamGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_literals;
using Runtime::TruthValue;

namespace {

using Which = ScriptedFileDialog::Which;

// The arguments that both file dialogs share, as a caller's variables.
struct FileArguments
{
    // Each optional holds one argument; an empty optional is passed as a null pointer, that is, an
    // omitted argument. Filename is always passed.
    std::string Filename;
    std::optional<std::string> FileTitle;
    std::optional<std::string> Filter;
    std::optional<std::int32_t> FilterIndex;
    std::optional<std::string> InitDir;
    std::optional<std::string> DlgTitle;
    std::optional<std::string> DefaultExt;
    std::optional<std::int32_t> Owner;
    std::optional<std::int32_t> flags;
};

template<typename T> T *passed(std::optional<T> &argument)
{
    // This returns a pointer into the optional when it holds a value and null otherwise, so the
    // dialog can write back into the caller's variable.
    return argument ? &*argument : nullptr;
}

TruthValue callDialog(cCommonDialog &dialog, Which which, FileArguments &a)
{
    // The four truth-value arguments of the Open dialog, and Save's third argument, are always
    // passed as null here.
    if (which == Which::Open)
        return dialog.VBGetOpenFileName(a.Filename, passed(a.FileTitle), nullptr, nullptr, nullptr,
            nullptr, passed(a.Filter), passed(a.FilterIndex), passed(a.InitDir), passed(a.DlgTitle),
            passed(a.DefaultExt), passed(a.Owner), passed(a.flags));
    return dialog.VBGetSaveFileName(a.Filename, passed(a.FileTitle), nullptr, passed(a.Filter),
        passed(a.FilterIndex), passed(a.InitDir), passed(a.DlgTitle), passed(a.DefaultExt),
        passed(a.Owner), passed(a.flags));
}

// An empty buffer is 260 NULs, the length of the file buffers sent in the record.
const std::string Nuls260(260, '\0');

// ---- The record ----

class FileDialogRecord : public testing::TestWithParam<Which>
{
};

TEST_P(FileDialogRecord, DefaultsFillTheRecord)
{
    ScriptedFileDialog scripted(GetParam());
    cCommonDialog dialog;
    FileArguments args;
    callDialog(dialog, GetParam(), args);

    ASSERT_EQ(scripted.calls().size(), 1u);
    // lastCall is read after checking that exactly one call was made.
    const FileDialogCall &call = scripted.lastCall();
    EXPECT_EQ(call.structSize, 76u);
    EXPECT_EQ(call.owner, 0);
    EXPECT_EQ(call.instance, 0);
    // With no filter given, the record carries this default list, which ends in a double NUL.
    EXPECT_EQ(call.filterList, "All (*.*)\0 *.*\0\0"s);
    EXPECT_TRUE(call.customFilterIsNull);
    EXPECT_EQ(call.maxCustomFilter, 0u);
    EXPECT_EQ(call.filterIndex, 1u);
    EXPECT_EQ(call.file, Nuls260);
    EXPECT_EQ(call.maxFile, 260u);
    EXPECT_EQ(call.fileTitle, Nuls260);
    EXPECT_EQ(call.maxFileTitle, 260u);
    EXPECT_EQ(call.initialDir, std::nullopt);
    EXPECT_EQ(call.title, std::nullopt);
    EXPECT_EQ(call.defaultExt, std::nullopt);
    // The default flags differ by dialog: 0x1000 for Open and 0x6 for Save.
    EXPECT_EQ(call.flags, GetParam() == Which::Open ? 0x1000u : 0x6u);
    EXPECT_EQ(call.fileOffset, 0);
    EXPECT_EQ(call.fileExtension, 0);
    EXPECT_EQ(call.customData, 0u);
    EXPECT_TRUE(call.hookIsNull);
    EXPECT_TRUE(call.templateNameIsNull);
}

TEST_P(FileDialogRecord, TextsGoIntoTheirFields)
{
    ScriptedFileDialog scripted(GetParam());
    cCommonDialog dialog;
    FileArguments args;
    args.Filename = "start.txt";
    args.FileTitle = "start";
    args.InitDir = "/srv/data";
    args.DlgTitle = "Pick one";
    args.DefaultExt = "txt";
    args.FilterIndex = 3;
    callDialog(dialog, GetParam(), args);

    const FileDialogCall &call = scripted.lastCall();
    // "start.txt" is 9 characters, padded with 251 NULs to fill the 260-byte buffer.
    EXPECT_EQ(call.file, "start.txt" + std::string(251, '\0'));
    EXPECT_EQ(call.fileTitle, "start" + std::string(255, '\0'));
    EXPECT_EQ(call.initialDir, "/srv/data");
    EXPECT_EQ(call.title, "Pick one");
    EXPECT_EQ(call.defaultExt, "txt");
    EXPECT_EQ(call.filterIndex, 3u);
}

TEST_P(FileDialogRecord, OwnerMinusOneMeansNone)
{
    const struct
    {
        std::int32_t owner;
        std::int32_t expected;
    } cases[] = {{-1, 0}, {0, 0}, {0x10004, 0x10004}, {-2, -2}};
    for (const auto &c : cases) {
        ScriptedFileDialog scripted(GetParam());
        cCommonDialog dialog;
        FileArguments args;
        args.Owner = c.owner;
        callDialog(dialog, GetParam(), args);
        EXPECT_EQ(scripted.lastCall().owner, c.expected) << "Owner " << c.owner;
        // The Owner argument itself is never written back.
        EXPECT_EQ(*args.Owner, c.owner) << "Owner is never written";
    }
}

TEST_P(FileDialogRecord, FilterBarsAndColonsBecomeNuls)
{
    const struct
    {
        std::string filter;
        std::string list;
    } cases[] = {
        {"Text (*.txt)|*.txt|All|*.*", "Text (*.txt)\0*.txt\0All\0*.*\0\0"s},
        {"A:B|*.x", "A\0B\0*.x\0\0"s},
        {"Pictures|*.png;*.bmp", "Pictures\0*.png;*.bmp\0\0"s},
        {"", "\0\0"s},
    };
    for (const auto &c : cases) {
        ScriptedFileDialog scripted(GetParam());
        cCommonDialog dialog;
        FileArguments args;
        args.Filter = c.filter;
        callDialog(dialog, GetParam(), args);
        EXPECT_EQ(scripted.lastCall().filterList, c.list) << c.filter;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, FileDialogRecord, testing::Values(Which::Open, Which::Save),
    [](const auto &info) { return info.param == Which::Open ? "Open" : "Save"; });

TEST(OpenFileDialogFlags, ComposedFromTheTruthValuesAndTheCallersBits)
{
    const std::optional<TruthValue> omitted;
    // Case two shows the bits 0x60 are always cleared from the caller's flags: all bits set gives
    // 0xFFFFFF9F, and 0x60 alone gives the default 0x1000. A FileMustExist of 0 removes 0x1000.
    const struct
    {
        std::optional<TruthValue> fileMustExist, multiSelect, readOnly, hideReadOnly;
        std::optional<std::int32_t> flags;
        std::uint32_t expected;
    } cases[] = {
        {omitted, omitted, omitted, omitted, std::nullopt, 0x1000},
        {-1, -1, -1, -1, static_cast<std::int32_t>(0xFFFFFFFF), 0xFFFFFF9F},
        {omitted, omitted, omitted, omitted, 0x80, 0x1080},
        {0, omitted, omitted, omitted, std::nullopt, 0x0},
        {omitted, -1, omitted, omitted, std::nullopt, 0x1200},
        {omitted, omitted, -1, omitted, std::nullopt, 0x1001},
        {omitted, omitted, omitted, -1, std::nullopt, 0x1004},
        {omitted, omitted, omitted, omitted, 0x60, 0x1000},
        // Any non-zero truth value counts as true.
        {omitted, 1, omitted, omitted, std::nullopt, 0x1200},
    };
    for (const auto &c : cases) {
        ScriptedFileDialog scripted;
        cCommonDialog dialog;
        std::string filename;
        auto fileMustExist = c.fileMustExist;
        auto multiSelect = c.multiSelect;
        auto readOnly = c.readOnly;
        auto hideReadOnly = c.hideReadOnly;
        // These are copies, because passed needs non-const optionals and the cases are const.
        auto flags = c.flags;
        dialog.VBGetOpenFileName(filename, nullptr, passed(fileMustExist), passed(multiSelect),
            passed(readOnly), passed(hideReadOnly), nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, passed(flags));
        EXPECT_EQ(scripted.lastCall().flags, c.expected) << std::hex << "expected 0x" << c.expected;
        // The check is that the truth values still equal the case after the call, so none of them
        // is written.
        EXPECT_EQ(fileMustExist, c.fileMustExist) << "truth values are never written";
        EXPECT_EQ(multiSelect, c.multiSelect);
        EXPECT_EQ(hideReadOnly, c.hideReadOnly);
    }
}

TEST(SaveFileDialogFlags, AlwaysHideTheReadOnlyBox)
{
    const struct
    {
        std::optional<TruthValue> overWritePrompt;
        std::optional<std::int32_t> flags;
        // A prompt of 0 gives 0x4, so 0x2 comes only from the prompt, which is on by default. 0x4
        // is present in every case.
        std::uint32_t expected;
    } cases[] = {
        {std::nullopt, std::nullopt, 0x6},
        {0, 0, 0x4},
        {std::nullopt, 0x60, 0x6},
        {0, static_cast<std::int32_t>(0xFFFFFFFF), 0xFFFFFF9F},
        {std::nullopt, 0x1000, 0x1006},
    };
    for (const auto &c : cases) {
        ScriptedFileDialog scripted(Which::Save);
        cCommonDialog dialog;
        std::string filename;
        auto overWritePrompt = c.overWritePrompt;
        auto flags = c.flags;
        dialog.VBGetSaveFileName(filename, nullptr, passed(overWritePrompt), nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, passed(flags));
        EXPECT_EQ(scripted.lastCall().flags, c.expected) << std::hex << "expected 0x" << c.expected;
    }
}

// ---- What comes back ----

class FileDialogOutcome : public testing::TestWithParam<Which>
{
};

TEST_P(FileDialogOutcome, AcceptWritesTheChoiceBack)
{
    ScriptedFileDialog scripted(GetParam());
    // The scripted dialog accepts this path with filter index 2 and these flags. Each should reach
    // the caller's variables.
    scripted.acceptWith("/srv/data/report.txt", 2, 0x80001006);
    cCommonDialog dialog;
    FileArguments args;
    args.FileTitle = "";
    args.Filter = "Text|*.txt|Reports|*.rep;*.txt";
    args.FilterIndex = 1;
    args.flags = 0;

    EXPECT_EQ(callDialog(dialog, GetParam(), args), Runtime::True);
    EXPECT_EQ(args.Filename, "/srv/data/report.txt");
    // The title is the last part of the path.
    EXPECT_EQ(args.FileTitle, "report.txt");
    EXPECT_EQ(args.flags, static_cast<std::int32_t>(0x80001006));
    EXPECT_EQ(args.FilterIndex, 2);
    // Filter is replaced by the chosen pair, description NUL pattern, without the list's final
    // NULs.
    EXPECT_EQ(args.Filter, "Reports\0*.rep;*.txt"s);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_P(FileDialogOutcome, DefaultFilterComesBackWithANulInside)
{
    ScriptedFileDialog scripted(GetParam());
    scripted.acceptWith("/a/b");
    cCommonDialog dialog;
    FileArguments args;
    args.Filter = "All (*.*)| *.*";
    callDialog(dialog, GetParam(), args);
    // The space before the pattern and the NUL between the parts both come back as they are.
    EXPECT_EQ(args.Filter, "All (*.*)\0 *.*"s);
}

TEST_P(FileDialogOutcome, CancelAndFailureEmptyTheOutputs)
{
    // On cancel or failure, FilterIndex comes back as -1 for Open and 0 for Save.
    const std::int32_t cancelledIndex = GetParam() == Which::Open ? -1 : 0;
    const struct
    {
        const char *what;
        std::int32_t result;
        std::uint32_t code;
    } cases[] = {{"cancel", 0, 0}, {"failure", 2, 0x3003}, {"negative failure", -5, 0xFFFF}};
    for (const auto &c : cases) {
        ScriptedFileDialog scripted(GetParam());
        scripted.failWith(c.result, c.code);
        cCommonDialog dialog;
        FileArguments args;
        args.Filename = "old.txt";
        args.FileTitle = "old";
        args.Filter = "Text|*.txt";
        args.FilterIndex = 1;
        args.InitDir = "/srv";
        args.flags = 0x1000;

        EXPECT_EQ(callDialog(dialog, GetParam(), args), Runtime::False) << c.what;
        EXPECT_EQ(args.Filename, "") << c.what;
        EXPECT_EQ(args.FileTitle, "") << c.what;
        EXPECT_EQ(args.flags, 0) << c.what;
        EXPECT_EQ(args.FilterIndex, cancelledIndex) << c.what;
        EXPECT_EQ(args.Filter, "") << c.what;
        // InitDir is an input only, so it keeps its value.
        EXPECT_EQ(args.InitDir, "/srv") << c.what;
        EXPECT_EQ(dialog.APIReturn(), c.result) << c.what;
        EXPECT_EQ(dialog.ExtendedError(), static_cast<std::int32_t>(c.code)) << c.what;
    }
}

TEST_P(FileDialogOutcome, NextCallResetsTheStatus)
{
    ScriptedFileDialog scripted(GetParam());
    cCommonDialog dialog;
    FileArguments args;
    scripted.failWith(7, 0x3002);
    callDialog(dialog, GetParam(), args);
    std::string path = "/a/b";
    // VBGetFileTitle does not touch the status, so the scripted failure's 7 and 0x3002 still read
    // through.
    EXPECT_EQ(dialog.VBGetFileTitle(path), "b");
    EXPECT_EQ(dialog.APIReturn(), 7) << "the file title leaves the status alone";
    EXPECT_EQ(dialog.ExtendedError(), 0x3002);

    // The next dialog call clears both status fields, even on a plain cancel.
    scripted.cancel();
    callDialog(dialog, GetParam(), args);
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST_P(FileDialogOutcome, PathTooLongForTheBufferIsNotAnAcceptance)
{
    ScriptedFileDialog scripted(GetParam());
    // The path is 260 characters, which leaves no room for a NUL in the 260-byte buffer. The call
    // reports FNERR_BUFFERTOOSMALL, returns False and empties Filename, while APIReturn stays 0.
    scripted.acceptWith("/" + std::string(259, 'x'));
    cCommonDialog dialog;
    FileArguments args;
    args.FilterIndex = 1;
    EXPECT_EQ(callDialog(dialog, GetParam(), args), Runtime::False);
    EXPECT_EQ(args.Filename, "");
    EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(dialog.APIReturn(), 0);

    // A path of 259 characters fits with its NUL, so it is accepted.
    scripted.acceptWith("/" + std::string(258, 'x'));
    EXPECT_EQ(callDialog(dialog, GetParam(), args), Runtime::True);
    EXPECT_EQ(args.Filename, "/" + std::string(258, 'x'));
}

// Too-long texts are refused before any dialog, with nothing written and
// both status fields 0 (even after an earlier failure).
TEST_P(FileDialogOutcome, LimitsOfTheTexts)
{
    const struct
    {
        std::size_t filenameLength, fileTitleLength, filterLength;
        // A filename or title over 260 raises error 5, and a filter of 32767 or more raises error
        // 6. When both limits are broken, 6 is the error raised.
        int error; // 0: the dialog is shown
    } cases[] = {
        {260, 0, 14, 0},
        {261, 0, 14, 5},
        {0, 260, 14, 0},
        {0, 261, 14, 5},
        {0, 0, 32766, 0},
        {0, 0, 32767, 6},
        {0, 0, 40000, 6},
        {261, 0, 32767, 6},
    };
    for (const auto &c : cases) {
        ScriptedFileDialog scripted(GetParam());
        cCommonDialog dialog;
        FileArguments earlier;
        // An earlier failing call sets the status to 2 and 0x3003, so a refusal that resets both
        // to 0 can be seen.
        scripted.failWith(2, 0x3003);
        callDialog(dialog, GetParam(), earlier);
        const std::size_t callsBefore = scripted.calls().size();

        FileArguments args;
        args.Filename = std::string(c.filenameLength, 'f');
        args.FileTitle = std::string(c.fileTitleLength, 't');
        args.Filter = std::string(c.filterLength, 'x');
        args.FilterIndex = 1;
        args.flags = 0x1000;
        // A snapshot of every argument, to show that a refused call writes none of them.
        const FileArguments before = args;
        const std::string label = std::to_string(c.filenameLength) + "/"
            + std::to_string(c.fileTitleLength) + "/" + std::to_string(c.filterLength);
        if (c.error == 0) {
            callDialog(dialog, GetParam(), args);
            ASSERT_EQ(scripted.calls().size(), callsBefore + 1) << label;
            // A name of exactly 260 characters fills the buffer with no padding NUL.
            EXPECT_EQ(scripted.lastCall().file,
                before.Filename + std::string(260 - c.filenameLength, '\0'))
                << label;
            EXPECT_EQ(scripted.lastCall().fileTitle.substr(0, c.fileTitleLength), *before.FileTitle)
                << label;
            continue;
        }
        // errorOf runs the call and gives the number of the runtime error it raised.
        EXPECT_EQ(errorOf([&] { callDialog(dialog, GetParam(), args); }), c.error) << label;
        EXPECT_EQ(scripted.calls().size(), callsBefore) << label << ": no dialog";
        EXPECT_EQ(args.Filename, before.Filename) << label;
        EXPECT_EQ(args.FileTitle, before.FileTitle) << label;
        EXPECT_EQ(args.Filter, before.Filter) << label;
        EXPECT_EQ(args.FilterIndex, before.FilterIndex) << label;
        EXPECT_EQ(args.flags, before.flags) << label;
        EXPECT_EQ(dialog.APIReturn(), 0) << label;
        EXPECT_EQ(dialog.ExtendedError(), 0) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, FileDialogOutcome, testing::Values(Which::Open, Which::Save),
    [](const auto &info) { return info.param == Which::Open ? "Open" : "Save"; });

// Read-only is set to True only when the returned flags have bit 0x1. A True value is never
// cleared.
TEST(OpenFileDialogReadOnly, OnlyEverSetToTrue)
{
    const struct
    {
        TruthValue before;
        std::uint32_t returnedFlags;
        TruthValue after;
    } cases[] = {
        {Runtime::False, 0x1001, Runtime::True},
        {Runtime::True, 0x1000, Runtime::True},
        {Runtime::False, 0x1000, Runtime::False},
        {Runtime::True, 0x1001, Runtime::True},
    };
    for (const auto &c : cases) {
        ScriptedFileDialog scripted;
        // The scripted dialog accepts "/a/b" with no filter index and the case's flags.
        scripted.acceptWith("/a/b", std::nullopt, c.returnedFlags);
        cCommonDialog dialog;
        std::string filename;
        TruthValue readOnly = c.before;
        std::int32_t flags = 0;
        dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, &readOnly, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, &flags);
        EXPECT_EQ(readOnly, c.after) << "before " << c.before << ", flags " << c.returnedFlags;
        EXPECT_EQ(flags, static_cast<std::int32_t>(c.returnedFlags));
    }

    ScriptedFileDialog cancelled;
    cCommonDialog dialog;
    std::string filename;
    TruthValue readOnly = Runtime::True;
    dialog.VBGetOpenFileName(filename, nullptr, nullptr, nullptr, &readOnly);
    // A ScriptedFileDialog with no answer scripted ends the call without an acceptance, and
    // ReadOnly is not written.
    EXPECT_EQ(readOnly, Runtime::True) << "a cancel leaves it alone";
}

TEST(OpenFileDialogMultiSelect, FilenameGetsOnlyTheFolder)
{
    ScriptedFileDialog scripted;
    // The answer stores a folder and two names through storeChosenFiles and returns 1 when that
    // succeeds.
    scripted.answerWith([](Platform::OPENFILENAME &record) {
        return Platform::storeChosenFiles(record, "/srv/data", {"a.txt", "b.txt"}) ? 1 : 0;
    });
    cCommonDialog dialog;
    std::string filename;
    std::string fileTitle;
    TruthValue multiSelect = Runtime::True;
    EXPECT_EQ(dialog.VBGetOpenFileName(filename, &fileTitle, nullptr, &multiSelect), Runtime::True);
    // With multi-select, Filename gets only the folder and FileTitle is emptied.
    EXPECT_EQ(filename, "/srv/data");
    EXPECT_EQ(fileTitle, "");
}

// ---- The file title ----

TEST(FileTitle, ReadsTheBufferOnlyOnSuccess)
{
    std::string seenFile;
    std::uint16_t seenSize = 0;
    std::int16_t answer = 0;
    // SeamGuard installs the handler for this scope. The handler records what it was called with,
    // writes the title's nine bytes and returns the scripted answer.
    const SeamGuard seam(
        Platform::setGetFileTitleHandler, [&](const char *file, char *buffer, std::uint16_t size) {
            seenFile = file;
            seenSize = size;
            std::memcpy(buffer, "title.txt", 9);
            return answer;
        });
    cCommonDialog dialog;
    std::string path = "/srv/title.txt";
    EXPECT_EQ(dialog.VBGetFileTitle(path), "title.txt");
    EXPECT_EQ(seenFile, "/srv/title.txt");
    // The handler is given a 260-byte buffer.
    EXPECT_EQ(seenSize, 260);
    EXPECT_EQ(path, "/srv/title.txt");
    // Only an answer of 0 counts as success. For 1, -1 and 300 the buffer is ignored and the title
    // comes back empty.
    for (const std::int16_t failure : {1, -1, 300}) {
        answer = failure;
        EXPECT_EQ(dialog.VBGetFileTitle(path), "") << failure;
    }
}

TEST(FileTitle, RealLookup)
{
    const struct
    {
        std::string path;
        std::string title;
    } cases[] = {
        {"/srv/data/report.txt", "report.txt"},
        {"report", "report"},
        {"/caf\xE9.txt", "caf\xE9.txt"},
        {"/srv/", ""},
        {"", ""},
        {"/" + std::string(259, 'x'), std::string(259, 'x')},
        {"/" + std::string(260, 'x'), ""},
    };
    cCommonDialog dialog;
    for (auto c : cases)
        EXPECT_EQ(dialog.VBGetFileTitle(c.path), c.title) << c.path;
}

// ---- The private helpers ----

TEST(TrimAtNull, CutsAtTheFirstNul)
{
    const struct
    {
        std::string in, out;
    } cases[] = {
        {"name\0\0\0"s, "name"},
        {"name", "name"},
        {"", ""},
        {"\0name"s, ""},
        {"a\0b\0"s, "a"},
    };
    // The result is everything before the first NUL. A string with no NUL comes back whole, and a
    // leading NUL gives an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(CommonDialogTestAccess::TrimAtNull(c.in), c.out);
}

TEST(FilterPairAt, PicksOnePiece)
{
    // Indexes count from 1 and pieces are separated by NUL pairs. With this list, index 1 gives
    // "D1\0P1", index 2 gives "D2\0P2" and index 3 gives the final lone NUL.
    const std::string list = "D1\0P1\0D2\0P2\0\0"s;
    const struct
    {
        std::string filters;
        std::int32_t index;
        std::string piece;
    } cases[] = {
        {list, 1, "D1\0P1"s},
        {list, 2, "D2\0P2"s},
        // The list's final NUL pair is a piece of its own ...
        {list, 3, "\0"s},
        // ... and nothing lies beyond it.
        {list, 4, ""},
        {list, 1000, ""},
        {list, 0, ""},
        {list, -1, ""},
        {list, INT32_MIN, ""},
        {"no separator", 1, ""},
        {"", 1, ""},
        // A piece without a NUL after its pattern runs to the end.
        {"D1\0P1"s, 1, "D1\0P1"s},
        {"D1\0P1\0D2"s, 2, ""},
        {"All (*.*)\0 *.*\0\0"s, 1, "All (*.*)\0 *.*"s},
    };
    // Any index below 1, or beyond the last piece, gives an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(CommonDialogTestAccess::FilterPairAt(c.filters, c.index), c.piece)
            << "index " << c.index;
}

} // namespace
