#include "FileDialogUser.h"
#include "FlatTextBox.h"
#include "ModalDialogDriver.h"
#include "QtPrinting.h"
#include "ScriptedOpenDialog.h"
#include "SeamGuard.h"
#include "frmCRC32.h"

#include "FileTable.h"
#include "KumpulanFungsi.h"
#include "RuntimeError.h"
#include "TemporaryFolder.h"
#include "WindowHandles.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

using namespace std::string_literals;

namespace {

// What the seven result fields show.
struct Fields
{
    QString path, size, checksum, type, compiler, packer, checksum2;

    bool operator==(const Fields &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Fields &f)
{
    return out << "{path " << f.path.toStdString() << ", size " << f.size.toStdString()
               << ", checksum " << f.checksum.toStdString() << ", type " << f.type.toStdString()
               << ", compiler " << f.compiler.toStdString() << ", packer " << f.packer.toStdString()
               << ", checksum2 " << f.checksum2.toStdString() << "}";
}

QString hexOf(std::uint32_t crc)
{
    return QString::number(crc, 16).toUpper();
}

std::uint32_t crcOf(const std::string &bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The CRC-32 of `zeros` zero bytes followed by `tail`, without reading them.
std::uint32_t crcOfZerosThen(std::int64_t zeros, const std::string &tail)
{
    const std::int64_t block = std::int64_t(1) << 20;
    const std::string blockOfZeros(static_cast<std::size_t>(block), '\0');
    uLong crc = 0;
    uLong doubling = crcOf(blockOfZeros);
    for (std::int64_t length = block, left = zeros / block; left != 0;
         left >>= 1, doubling = crc32_combine(doubling, doubling, length), length *= 2)
        if (left & 1)
            crc = crc32_combine(crc, doubling, length);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(blockOfZeros.data()),
        static_cast<uInt>(zeros % block));
    return static_cast<std::uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef *>(tail.data()), static_cast<uInt>(tail.size())));
}

const std::string UpxMark = "UPX!\x0c\x09"s;
const std::string VisualBasicMark = "\0\0\0MSVBVM60.DLL\0\0\0"s;

class AnalysisTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<frmCRC32>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    Fields fields() const
    {
        return {window->txtFileName->text(), window->lblUkuran->text(), window->lblChecksum->text(),
            window->lblType->text(), window->lblCompiler->text(), window->lblPacker->text(),
            window->lblChecksum2->text()};
    }

    void analyse(const std::string &path)
    {
        dialog.pick(path);
        window->Command1->click();
    }

    TemporaryFolder folder;
    ScriptedOpenDialog dialog;
    std::unique_ptr<frmCRC32> window;
};

} // namespace

TEST_F(AnalysisTest, ShowsEveryResultOfAFile)
{
    const auto filled = [](std::size_t size) { return std::string(size, 'x'); };
    const struct
    {
        const char *name;
        std::string bytes;
        const char *checksum; // nullptr: the CRC-32 of the bytes
        const char *size;
        const char *type;
    } cases[] = {
        {"empty", "", "0", "0 Kb.", "Unknown"},
        {"abc.txt", "abc", "352441C2", "0 Kb.", "Text Document"},
        {"c.TXT", "c", "6B9DF6F", "0 Kb.", "Text Document"},
        {"digits.exe", "123456789", "CBF43926", "0.01 Kb.", "Application"},
        {"s127.zip", filled(127), nullptr, "0.12 Kb.", "Compressed"},
        {"s128", filled(128), nullptr, "0.12 Kb.", "Unknown"},
        {"s384", filled(384), nullptr, "0.38 Kb.", "Unknown"},
        {"s1023", filled(1023), nullptr, "1 Kb.", "Unknown"},
        {"s1024", filled(1024), nullptr, "1 Kb.", "Unknown"},
        {"s1536", filled(1536), nullptr, "1.5 Kb.", "Unknown"},
    };
    for (const auto &c : cases) {
        const std::string path = folder.writeFile(c.name, c.bytes);
        analyse(path);
        const QString checksum
            = c.checksum ? QString::fromLatin1(c.checksum) : hexOf(crcOf(c.bytes));
        const Fields expected {QString::fromStdString(path), QString::fromLatin1(c.size), checksum,
            QString::fromLatin1(c.type), QStringLiteral("Unknown"), QStringLiteral("No"), checksum};
        EXPECT_EQ(fields(), expected) << c.name;
    }
}

TEST_F(AnalysisTest, ShowsTheFoundPackerAndCompilerAsTheyAreNamed)
{
    const std::string path = folder.writeFile(
        "packed.exe", "MZ" + std::string(300, '\x90') + UpxMark + VisualBasicMark);
    analyse(path);
    EXPECT_EQ(window->lblPacker->text(), QStringLiteral("UPX"));
    EXPECT_EQ(window->lblCompiler->text(), QStringLiteral("Microsoft Visual Basic"));
    EXPECT_EQ(window->lblType->text(), QStringLiteral("Application"));
}

TEST_F(AnalysisTest, AFileOverFourGibibytesShowsItsTrueSizeAndChecksum)
{
    const std::int64_t length = (std::int64_t(4) << 30) + 1536;
    const std::string path = folder.writeSparseFile("huge.gz", length, UpxMark);
    analyse(path);

    const QString checksum = hexOf(crcOfZerosThen(length - std::int64_t(UpxMark.size()), UpxMark));
    const Fields expected {QString::fromStdString(path), QStringLiteral("4194305.5 Kb."), checksum,
        QStringLiteral("Compressed (G-Zip)"), QStringLiteral("Unknown"), QStringLiteral("UPX"),
        checksum};
    EXPECT_EQ(fields(), expected);
}

TEST_F(AnalysisTest, TheSizeUsesTheUsersDecimalSeparator)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    analyse(folder.writeFile("s128", std::string(128, 'x')));
    QLocale::setDefault(previous);
    EXPECT_EQ(window->lblUkuran->text(), QStringLiteral("0,12 Kb."));
}

TEST_F(AnalysisTest, TheDialogIsAskedForOneExistingFileOwnedByTheWindow)
{
    dialog.cancel();
    window->Command1->click();

    ASSERT_EQ(dialog.requests().size(), 1u);
    const auto &request = dialog.requests()[0];
    EXPECT_EQ(request.owner, Platform::WindowHandles::handleOf(window.get()));
    EXPECT_NE(request.owner, 0);
    EXPECT_EQ(request.flags, 0x1000u) << "file must exist; one file; read-only box shown";
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.filterList, "All (*.*)\0 *.*\0\0"s);
    EXPECT_EQ(request.file, std::string(260, '\0'));
}

TEST_F(AnalysisTest, CancellingChangesNothing)
{
    dialog.cancel();
    window->Command1->click();
    EXPECT_EQ(fields(), Fields {}) << "all seven stay empty after start-up";

    analyse(folder.writeFile("abc.txt", "abc"));
    const Fields shown = fields();
    dialog.cancel();
    window->Command1->click();
    EXPECT_EQ(fields(), shown);
    EXPECT_EQ(dialog.requests().size(), 3u);
}

TEST_F(AnalysisTest, AnErrorFromTheDialogEndsTheClickSilently)
{
    analyse(folder.writeFile("abc.txt", "abc"));
    const Fields shown = fields();
    dialog.raise(Runtime::InvalidProcedureCall);
    window->Command1->click();
    EXPECT_EQ(fields(), shown);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(AnalysisTest, ASecondAnalysisOverwritesAllSevenFields)
{
    analyse(folder.writeFile("first.exe", "MZ" + UpxMark + VisualBasicMark));
    const Fields first = fields();
    ASSERT_EQ(first.packer, QStringLiteral("UPX"));

    const std::string second = folder.writeFile("second.txt", std::string(1536, 'y'));
    analyse(second);
    const QString checksum = hexOf(crcOf(std::string(1536, 'y')));
    const Fields expected {QString::fromStdString(second), QStringLiteral("1.5 Kb."), checksum,
        QStringLiteral("Text Document"), QStringLiteral("Unknown"), QStringLiteral("No"), checksum};
    EXPECT_EQ(fields(), expected);
    for (QString Fields::*field : {&Fields::path, &Fields::size, &Fields::checksum, &Fields::type,
             &Fields::compiler, &Fields::packer, &Fields::checksum2})
        EXPECT_NE(fields().*field, first.*field);
}

TEST_F(AnalysisTest, AFileThatCannotBeReadStopsAfterItsPathAndChecksum)
{
    analyse(folder.writeFile("first.exe", "MZ" + UpxMark + VisualBasicMark));
    const Fields earlier = fields();

    // A FIFO: opening it for reading would wait for a writer; it is refused.
    const std::string fifo = folder.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    analyse(fifo);

    Fields expected = earlier;
    expected.path = QString::fromStdString(fifo);
    expected.checksum = QStringLiteral("0");
    EXPECT_EQ(fields(), expected);
}

TEST_F(AnalysisTest, RunningOutOfMemoryEndsTheClickLikeAnyRunTimeError)
{
    // The piece buffer is refused as the runtime reports it (error 7), or the
    // allocator itself gives up with std::bad_alloc.
    const struct
    {
        const char *how;
        Runtime::FileTable::AllocationHook hook;
    } cases[] = {
        {"error 7", [](std::size_t) { return false; }},
        {"std::bad_alloc", [](std::size_t) -> bool { throw std::bad_alloc(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        analyse(folder.writeFile("first.exe", "MZ" + UpxMark + VisualBasicMark));
        const Fields earlier = fields();
        const std::string path = folder.writeFile("second.txt", "abc");
        {
            const SeamGuard<Runtime::FileTable::AllocationHook> seam(
                [](Runtime::FileTable::AllocationHook hook) {
                    Runtime::FileTable::instance().setAllocationHook(std::move(hook));
                },
                c.hook);
            EXPECT_NO_THROW(analyse(path));
        }

        // The checksum gives the empty result; the packer search is the
        // first step that fails, so it and all after it keep their texts.
        Fields expected = earlier;
        expected.path = QString::fromStdString(path);
        expected.checksum = QStringLiteral("0");
        EXPECT_EQ(fields(), expected);
        EXPECT_TRUE(window->isVisible());

        analyse(path);
        EXPECT_EQ(window->lblChecksum2->text(), QStringLiteral("352441C2"))
            << "the next click works again";
    }
}

TEST_F(AnalysisTest, TheAccessKeyAltBStartsTheAnalysis)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::string path = folder.writeFile("abc.txt", "abc");
    dialog.pick(path);
    QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    for (int waited = 0; waited < 2000 && window->lblChecksum2->text().isEmpty(); waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(window->lblChecksum2->text(), QStringLiteral("352441C2"));
}

// The whole road with the real open-file dialog: a user clicks "&Browse...",
// types a path and accepts.
TEST(AnalysisEndToEndTest, BrowseTypeAPathAcceptAndReadTheFields)
{
    TemporaryFolder folder;
    const std::string path = folder.writeFile("digits.txt", "123456789");
    frmCRC32 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    {
        auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(path));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        window.Command1->click();
    }
    EXPECT_EQ(window.txtFileName->text(), QString::fromStdString(path));
    EXPECT_EQ(window.lblChecksum->text(), QStringLiteral("CBF43926"));
    EXPECT_EQ(window.lblPacker->text(), QStringLiteral("No"));
    EXPECT_EQ(window.lblCompiler->text(), QStringLiteral("Unknown"));
    EXPECT_EQ(window.lblUkuran->text(), QStringLiteral("0.01 Kb."));
    EXPECT_EQ(window.lblType->text(), QStringLiteral("Text Document"));
    EXPECT_EQ(window.lblChecksum2->text(), QStringLiteral("CBF43926"));
}

// "&Browse..." takes the name box as the user wrote it: a pattern narrows
// the list and leaves the dialog up, with no message; the user then names
// one file, and that file is analysed.
TEST(AnalysisEndToEndTest, BrowseTakesTheNameBoxAsWritten)
{
    using namespace FileDialogUser;
    TemporaryFolder folder;
    const std::string path = folder.writeFile("digits.txt", "123456789");
    folder.writeFile("other.bin", "x");
    const QString dir = QString::fromStdString(folder.path());
    const struct
    {
        QString written;
        bool pasted;
        QString message; // a part of it; empty: none
        QStringList shown;
    } cases[] = {
        {dir + "/*.txt", false, "", {"digits.txt"}},
        {dir + "/*.txt", true, "", {"digits.txt"}},
    };
    for (const auto &c : cases) {
        const std::string label = c.written.toStdString() + (c.pasted ? " pasted" : " typed");
        frmCRC32 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Press pressed;
        QStringList shown;
        {
            auto user = TestSupport::whenModalShown<QFileDialog>([&](QFileDialog *dialog) {
                if (c.pasted)
                    pasteName(dialog, c.written);
                else
                    typeKeys(dialog, c.written);
                pressed = press(dialog);
                if (pressed.closed)
                    return;
                if (pressed.message.isEmpty())
                    shown = waitForList(dialog, c.shown);
                else
                    shown = c.shown;
                typeKeys(dialog, dir + "/digits.txt");
                press(dialog);
            });
            window.Command1->click();
        }
        EXPECT_FALSE(pressed.closed) << label;
        EXPECT_TRUE(pressed.message.contains(c.message))
            << label << ": " << pressed.message.toStdString();
        EXPECT_EQ(pressed.message.isEmpty(), c.message.isEmpty()) << label;
        EXPECT_EQ(shown.join(u'|').toStdString(), c.shown.join(u'|').toStdString()) << label;
        EXPECT_EQ(window.txtFileName->text().toStdString(), path) << label;
        EXPECT_EQ(window.lblChecksum->text(), QStringLiteral("CBF43926")) << label;
    }
}
