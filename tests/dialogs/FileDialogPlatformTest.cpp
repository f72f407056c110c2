// The platform side of the file dialogs that needs no window: how a choice
// is written into the record, the file title, the filter list as a dialog
// reads it, and finding a file name's real bytes again.
#include "CommDlgError.h"
#include "FileDialogs.h"
#include "NativeFileNames.h"
#include "TemporaryFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// A record whose buffers hold `fileSize` and `titleSize` bytes of 0x7F, so
// that what the store did not touch shows.
struct RecordWithBuffers
{
    RecordWithBuffers(std::uint32_t fileSize, std::uint32_t titleSize)
        : file(fileSize, '\x7F')
        , title(titleSize, '\x7F')
    {
        record.lStructSize = Platform::OpenFileNameRecordSize;
        record.lpstrFile = file.data();
        record.nMaxFile = fileSize;
        record.lpstrFileTitle = titleSize ? title.data() : nullptr;
        record.nMaxFileTitle = titleSize;
    }
    std::string file;
    std::string title;
    Platform::OPENFILENAME record;
};

TEST(StoreChosenFile, WritesPathTitleAndOffsets)
{
    RecordWithBuffers r(32, 16);
    ASSERT_TRUE(Platform::storeChosenFile(r.record, "/srv/data/report.txt"));
    EXPECT_EQ(r.file.substr(0, 21), "/srv/data/report.txt\0"s);
    EXPECT_EQ(r.file[21], '\x7F') << "nothing written past the NUL";
    EXPECT_EQ(r.title.substr(0, 11), "report.txt\0"s);
    EXPECT_EQ(r.record.nFileOffset, 10);
    EXPECT_EQ(r.record.nFileExtension, 17);
}

TEST(StoreChosenFile, BufferTooSmall)
{
    const struct
    {
        std::uint32_t fileSize, titleSize;
        std::string path;
        bool fits;
    } cases[] = {
        {11, 16, "/a/bcdefgh", true}, // exactly with its NUL
        {10, 16, "/a/bcdefgh", false}, // one short
        {11, 8, "/a/bcdefgh", true}, // title exactly with its NUL
        {11, 7, "/a/bcdefgh", false}, // title one short
        {11, 0, "/a/bcdefgh", true}, // no title wanted
        {1, 0, "/", false},
    };
    for (const auto &c : cases) {
        RecordWithBuffers r(c.fileSize, c.titleSize);
        Platform::setCommDlgExtendedError(0);
        EXPECT_EQ(Platform::storeChosenFile(r.record, c.path), c.fits)
            << c.path << " in " << c.fileSize << "/" << c.titleSize;
        if (c.fits) {
            EXPECT_EQ(r.file.substr(0, c.path.size() + 1), c.path + '\0');
            continue;
        }
        EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::FNERR_BUFFERTOOSMALL);
        if (c.fileSize >= 2) {
            // The size it would need, little-endian, in the first two bytes.
            EXPECT_EQ(static_cast<unsigned char>(r.file[0]), c.path.size() + 1);
            EXPECT_EQ(r.file[1], '\0');
        }
        if (c.fileSize >= 2)
            EXPECT_EQ(r.file.substr(2), std::string(c.fileSize - 2, '\x7F'));
        else
            EXPECT_EQ(r.file, std::string(c.fileSize, '\x7F'));
    }
}

TEST(StoreChosenFiles, FolderThenNamesThenAnExtraNul)
{
    RecordWithBuffers r(64, 16);
    ASSERT_TRUE(Platform::storeChosenFiles(r.record, "/srv", {"a.txt", "bb"}));
    EXPECT_EQ(r.file.substr(0, 15), "/srv\0a.txt\0bb\0\0"s);
    EXPECT_EQ(r.record.nFileOffset, 5);
    EXPECT_EQ(r.title[0], '\0');

    RecordWithBuffers exact(15, 0);
    EXPECT_TRUE(Platform::storeChosenFiles(exact.record, "/srv", {"a.txt", "bb"}));
    RecordWithBuffers shortOne(14, 0);
    EXPECT_FALSE(Platform::storeChosenFiles(shortOne.record, "/srv", {"a.txt", "bb"}));
    EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::FNERR_BUFFERTOOSMALL);

    // One name alone comes back as one full path.
    RecordWithBuffers single(64, 16);
    ASSERT_TRUE(Platform::storeChosenFiles(single.record, "/srv", {"a.txt"}));
    EXPECT_EQ(single.file.substr(0, 11), "/srv/a.txt\0"s);
}

TEST(GetFileTitle, Results)
{
    const struct
    {
        std::string path;
        std::uint16_t size;
        std::int16_t result;
        std::string title;
    } cases[] = {
        {"/srv/report.txt", 260, 0, "report.txt"}, {"report.txt", 11, 0, "report.txt"},
        {"report.txt", 10, 11, ""}, // needs 11
        {"/srv/", 260, -1, ""}, {"/", 260, -1, ""}, {"", 260, -1, ""},
        {"/srv/a\0b"s, 260, 0, "a"}, // read up to the NUL
    };
    for (const auto &c : cases) {
        std::string buffer(c.size, '\0');
        EXPECT_EQ(Platform::GetFileTitleA(c.path.c_str(), buffer.data(), c.size), c.result)
            << c.path;
        if (c.result == 0) {
            EXPECT_EQ(buffer.substr(0, buffer.find('\0')), c.title) << c.path;
        }
    }
    EXPECT_EQ(Platform::GetFileTitleA(nullptr, nullptr, 0), -1);
}

TEST(ReadFilterList, PairsUpToTheEmptyDescription)
{
    const struct
    {
        std::string list;
        std::vector<std::pair<std::string, std::string>> pairs;
    } cases[] = {
        {"All (*.*)\0 *.*\0\0"s, {{"All (*.*)", " *.*"}}},
        {"A\0*.a\0B\0*.b;*.c\0\0"s, {{"A", "*.a"}, {"B", "*.b;*.c"}}}, {"\0\0"s, {}},
        {"A\0\0B\0*.b\0\0"s, {}}, // a pair without pattern ends the list
    };
    for (const auto &c : cases) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto &pair : Platform::readFilterList(c.list.c_str()))
            pairs.emplace_back(pair.description, pair.patterns);
        EXPECT_EQ(pairs, c.pairs);
    }
    EXPECT_TRUE(Platform::readFilterList(nullptr).empty());
}

TEST(RealFileDialog, RefusesAWrongRecordSizeAndAMissingApplication)
{
    std::string file(260, '\0');
    Platform::OPENFILENAME record;
    record.lpstrFile = file.data();
    record.nMaxFile = 260;
    record.lStructSize = static_cast<std::uint32_t>(sizeof(Platform::OPENFILENAME));
    if (record.lStructSize != Platform::OpenFileNameRecordSize) {
        EXPECT_EQ(Platform::GetOpenFileNameA(record), 0);
        EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::CDERR_STRUCTSIZE);
    }
    record.lStructSize = 0;
    EXPECT_EQ(Platform::GetSaveFileNameA(record), 0);
    EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::CDERR_STRUCTSIZE);

    // This test program has no QApplication, so no dialog can be shown.
    record.lStructSize = Platform::OpenFileNameRecordSize;
    EXPECT_EQ(Platform::GetOpenFileNameA(record), 0);
    EXPECT_EQ(Platform::CommDlgExtendedError(), Platform::CDERR_INITIALIZATION);
}

// Qt shows a byte that is not valid UTF-8 as a replacement character and
// cannot encode it back: the real bytes must be found again.
TEST(NativeFileNames, FindTheRealBytesAgain)
{
    TemporaryFolder folder;
    const QByteArray base = QByteArray::fromStdString(folder.path());
    const std::string latin1Name = "caf\xE9.txt";
    folder.writeFile(latin1Name, "x");
    folder.writeFile("plain.txt", "x");
    ASSERT_EQ(::mkdir(folder.filePath("d\xFF").c_str(), 0755), 0);
    const QString shown = QFile::decodeName(base + "/caf\xE9.txt");
    ASSERT_NE(QFile::encodeName(shown), base + "/caf\xE9.txt") << "Qt has become lossless";

    const QByteArray unknownNew = base + "/new\xE9.txt";
    const struct
    {
        const char *what;
        QString path;
        QList<QByteArray> known;
        QByteArray expected;
    } cases[] = {
        {"plain", QFile::decodeName(base + "/plain.txt"), {}, base + "/plain.txt"},
        {"non-UTF-8 existing", shown, {}, base + "/caf\xE9.txt"},
        {"new file in a non-UTF-8 folder", QFile::decodeName(base + "/d\xFF/new.txt"), {},
            base + "/d\xFF/new.txt"},
        {"new file, name as passed in", QFile::decodeName(unknownNew), {unknownNew}, unknownNew},
        {"new plain file", QFile::decodeName(base + "/other.txt"), {}, base + "/other.txt"},
        {"uncleaned", QFile::decodeName(base + "//./plain.txt"), {}, base + "/plain.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Platform::NativeFileNames::resolve(c.path, c.known), c.expected) << c.what;
}

} // namespace
