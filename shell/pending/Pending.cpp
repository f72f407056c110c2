// TEMPORARY stand-ins; removed before merge.
#include "ApplicationResources.h"
#include "FileTable.h"
#include "KumpulanFungsi.h"
#include "RuntimeError.h"
#include "cCommonDialog.h"
#include "WindowHandles.h"
#include "clsCRC.h"
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <cstring>

clsCRC::clsCRC() = default;

// Reads the whole file through the shared file table and returns its CRC. An empty file, or any
// run-time error while opening or reading, yields no value rather than zero.
std::optional<std::int32_t> clsCRC::CalculateFile(const std::string &Filename)
{
    auto &table = Runtime::FileTable::instance();
    try {
        const int n = table.freeFile();
        table.openForBinaryRead(n, Filename);
        Runtime::FileTable::CloseGuard guard(n);
        if (table.lengthOf(n) == 0)
            return std::nullopt;
        std::uint32_t crc = 0xFFFFFFFFu;
        table.readWhole(n, [&](std::span<std::uint8_t> piece) {
            for (auto b : piece) {
                crc ^= b;
                // When the bit shifted out is 1, 0u - 1 is all ones and the constant is XORed in.
                // When it is 0, the mask is zero and nothing changes.
                for (int k = 0; k < 8; ++k)
                    crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
            return true;
        });
        return static_cast<std::int32_t>(~crc);
    } catch (const Runtime::RuntimeError &) {
        return std::nullopt;
    }
}

namespace KumpulanFungsi {
// Both detectors below run this before returning their fixed text. It opens the path on file
// number 1 and discards whatever is read.
static void touch(const std::string &p)
{
    auto &table = Runtime::FileTable::instance();
    table.openForBinaryRead(1, p);
    Runtime::FileTable::CloseGuard guard(1);
    table.readWhole(1, [](std::span<std::uint8_t>) { return false; });
}
std::string DetectPacker(const std::string &p)
{
    touch(p);
    return "No";
}
std::string DetectCompiler(const std::string &p)
{
    touch(p);
    return "Unknown";
}
std::string GetFileTypeDescription(const std::string &p)
{
    // The check is case-sensitive: "A.TXT" gives "Text File", while "a.txt" or a path shorter than
    // four characters gives "Unknown".
    return p.size() >= 4 && p.substr(p.size() - 4) == ".TXT" ? "Text File" : "Unknown";
}
} // namespace KumpulanFungsi

namespace Platform {
// The handler is a function-local static, so once it is set, every later open request uses it for
// the rest of the run.
static std::function<std::int32_t(OPENFILENAME &)> &openHandler()
{
    static std::function<std::int32_t(OPENFILENAME &)> h;
    return h;
}
void setGetOpenFileNameHandler(std::function<std::int32_t(OPENFILENAME &)> handler)
{
    openHandler() = std::move(handler);
}
} // namespace Platform

Runtime::TruthValue cCommonDialog::VBGetOpenFileName(std::string &Filename, std::string *,
    Runtime::TruthValue *FileMustExist, Runtime::TruthValue *, Runtime::TruthValue *,
    Runtime::TruthValue *, std::string *Filter, std::int32_t *FilterIndex, std::string *,
    std::string *, std::string *, std::int32_t *Owner, std::int32_t *flags)
{
    Platform::OPENFILENAME ofn;
    ofn.hwndOwner = Owner && *Owner != -1 ? *Owner : 0;
    std::string f = Filter ? *Filter : "All (*.*)| *.*";
    for (auto &c : f)
        if (c == '|' || c == ':')
            c = '\0';
    // Example: "All (*.*)| *.*" becomes "All (*.*)\0 *.*", and two more NULs end the list.
    ofn.lpstrFilter = f + std::string(2, '\0');
    ofn.nFilterIndex = FilterIndex ? *FilterIndex : 1;
    ofn.lpstrFile = Filename + std::string(260 - Filename.size(), '\0');
    ofn.Flags = ((!FileMustExist || *FileMustExist) ? 0x1000 : 0) | (flags ? *flags & 0xFFFFFF9F : 0);
    std::int32_t result;
    if (Platform::openHandler()) {
        result = Platform::openHandler()(ofn);
    } else {
        // Without a handler, the built-in dialog takes only the owner from ofn. The filter, the
        // index and the flags play no part.
        QFileDialog d(Platform::WindowHandles::widgetOf(ofn.hwndOwner));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        result = d.exec() == QDialog::Accepted ? 1 : 0;
        if (result)
            ofn.lpstrFile = d.selectedFiles().value(0).toStdString();
    }
    if (result == 1) {
        // The path is cut at its first NUL. A path from the built-in dialog has no NUL and is kept
        // whole.
        Filename = ofn.lpstrFile.substr(0, ofn.lpstrFile.find('\0'));
        return Runtime::True;
    }
    Filename.clear();
    return Runtime::False;
}

QIcon ApplicationResources::applicationIcon()
{
    QPixmap p(32, 32);
    p.fill(Qt::darkCyan);
    return QIcon(p);
}

QCursor ApplicationResources::handCursor()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    // The temporary painter finishes at the end of this statement, before the pixmap is made into
    // the cursor.
    QPainter(&p).fillRect(4, 0, 6, 20, Qt::white);
    return QCursor(p, 0, 0);
}
