/*
 * Packs an RgbaImage into a PNG byte stream. Rows of RGBA bytes, each led by a filter byte, are
 * deflated by zlib into one IDAT chunk placed between IHDR and IEND. appendChunk frames every
 * chunk with its length and a CRC.
 */
#include "PngWriter.h"

#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace Assets {

namespace {

void appendBigEndian(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    // Shifts of 24, 16, 8 and 0 write the most significant byte first, so 256 becomes 00 00 01 00.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(
    std::vector<std::uint8_t> &out, std::string_view type, const std::vector<std::uint8_t> &data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The chunk's CRC covers its type and data, not its length.
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> encodePng(const RgbaImage &image)
{
    std::vector<std::uint8_t> raw;
    // Each row holds one filter byte plus four bytes a pixel, so a 16 by 16 image needs 16 × 65 =
    // 1040 bytes.
    raw.reserve(static_cast<std::size_t>(image.height() * (1 + 4 * image.width())));
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < image.width(); ++x) {
            const Rgba &p = image.at(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // compressBound sizes the buffer for the worst case. compress2 then lowers packedSize to the
    // bytes it used, which the resize keeps. Level 9 asks for the smallest output.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9)
        != Z_OK)
        throw std::runtime_error("zlib could not compress the PNG data");
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.insert(
        header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace Assets
