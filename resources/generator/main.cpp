// Writes the program's icon, hand cursor, manifest and version record, and
// the PNG renderings of the icon for the desktop's icon theme, into the
// folder named on the command line.
#include "HandCursor.h"
#include "IconArtwork.h"
#include "IconFile.h"
#include "Manifest.h"
#include "PngWriter.h"
#include "VersionRecord.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Written beside the target and renamed into place, so that an interrupted
// build never leaves a truncated file that looks up to date.
void writeFile(const std::filesystem::path &path, const void *data, std::size_t size)
{
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

void writeFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    writeFile(path, bytes.data(), bytes.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);

        std::map<int, Assets::RgbaImage> pictures;
        auto picture = [&pictures](int size) -> const Assets::RgbaImage & {
            auto it = pictures.find(size);
            if (it == pictures.end())
                it = pictures.emplace(size, Assets::drawApplicationIcon(size)).first;
            return it->second;
        };

        // The order and depths the program's icon has always had: the two
        // 256-colour images first, then the true-colour ones from large to small.
        const std::vector<Assets::IconImage> images = {
            {picture(32), 8},
            {picture(16), 8},
            {picture(256), 32},
            {picture(128), 32},
            {picture(48), 32},
            {picture(32), 32},
            {picture(16), 32},
        };
        writeFile(folder / "veridane.ico", Assets::encodeIconFile(images));
        writeFile(folder / "hand.cur", Assets::encodeHandCursor());
        const std::string manifest = Assets::manifestText();
        writeFile(folder / "veridane.manifest", manifest.data(), manifest.size());
        writeFile(folder / "versioninfo.bin", Assets::encodeVersionRecord());
        for (int size : {16, 32, 48, 128, 256})
            writeFile(folder / ("veridane-" + std::to_string(size) + ".png"),
                Assets::encodePng(picture(size)));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
