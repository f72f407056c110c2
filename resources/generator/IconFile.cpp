#include "IconFile.h"

#include "ByteWriter.h"
#include "PaletteImage.h"

#include <stdexcept>

namespace Assets {

namespace {

constexpr std::uint32_t BitmapHeaderSize = 40;

std::size_t paddedRowBytes(int width, int bitsPerPixel)
{
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// Rows bottom first, a set bit where the picture lets the screen through.
void writeMask(ByteWriter &out, int width, int height, auto isTransparent)
{
    const std::size_t rowBytes = paddedRowBytes(width, 1);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            if (isTransparent(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.bytes(row);
    }
}

std::vector<std::uint8_t> encodeBitmap(const IconImage &image)
{
    const RgbaImage &picture = image.picture;
    const int width = picture.width();
    const int height = picture.height();
    const bool paletted = image.bitsPerPixel == 8;
    if (!paletted && image.bitsPerPixel != 32)
        throw std::invalid_argument("icon images are 8 or 32 bits per pixel");

    ByteWriter out;
    out.u32(BitmapHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(2 * height)); // colour rows, then mask rows
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(image.bitsPerPixel));
    out.u32(0); // no compression
    out.u32(0); // image size: may be 0 when uncompressed
    out.u32(0);
    out.u32(0);
    out.u32(paletted ? 256 : 0);
    out.u32(0);

    if (paletted) {
        const PaletteImage reduced = reduceToPalette(picture);
        for (const Rgba &entry : reduced.palette) {
            out.u8(entry.b);
            out.u8(entry.g);
            out.u8(entry.r);
            out.u8(0);
        }
        const std::size_t rowBytes = paddedRowBytes(width, 8);
        for (int y = height - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(rowBytes, 0);
            for (int x = 0; x < width; ++x)
                row[static_cast<std::size_t>(x)]
                    = reduced.indices[static_cast<std::size_t>(y * width + x)];
            out.bytes(row);
        }
        writeMask(out, width, height, [&](int x, int y) {
            return reduced.transparent[static_cast<std::size_t>(y * width + x)];
        });
    } else {
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                const Rgba &p = picture.at(x, y);
                out.u8(p.b);
                out.u8(p.g);
                out.u8(p.r);
                out.u8(p.a);
            }
        }
        // Alpha decides where alpha is understood; the mask only marks the
        // fully clear pixels, whose colour is black, so that a mask-only
        // display neither inverts nor hides any of the soft edge.
        writeMask(out, width, height, [&](int x, int y) { return picture.at(x, y).a == 0; });
    }
    return out.data();
}

} // namespace

std::vector<std::uint8_t> encodeIconFile(const std::vector<IconImage> &images)
{
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const IconImage &image : images)
        bitmaps.push_back(encodeBitmap(image));

    ByteWriter out;
    out.u16(0); // reserved
    out.u16(1); // icon
    out.u16(static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const RgbaImage &picture = images[i].picture;
        // A byte holds sizes up to 255; 0 stands for 256.
        out.u8(static_cast<std::uint8_t>(picture.width() % 256));
        out.u8(static_cast<std::uint8_t>(picture.height() % 256));
        out.u8(0); // colour count: 0 for 256 colours and more
        out.u8(0);
        out.u16(1);
        out.u16(static_cast<std::uint16_t>(images[i].bitsPerPixel));
        out.u32(static_cast<std::uint32_t>(bitmaps[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const auto &bitmap : bitmaps)
        out.bytes(bitmap);
    return out.data();
}

} // namespace Assets
