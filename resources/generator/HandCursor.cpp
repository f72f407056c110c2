#include "HandCursor.h"

#include "ByteWriter.h"

#include <cstring>
#include <stdexcept>

namespace Assets {

// A white hand with a black outline: the index finger straight up, its tip
// in columns 6 and 7 of the top row, the other fingers folded to the right,
// the thumb to the left, cut off at the wrist.
const std::array<const char *, 32> HandPicture = {
    "......XX........................", //
    ".....XooX.......................", //
    ".....XooX.......................", //
    ".....XooX.......................", //
    ".....XooX.......................", //
    ".....XooXXX.....................", //
    ".....XooXooXXX..................", //
    ".....XooXooXooXXX...............", //
    ".....XooXooXooXooX..............", //
    ".XX..XooXooXooXooX..............", //
    "XooX.XoooooooooooX..............", //
    "XoooXXoooooooooooX..............", //
    ".XoooooooooooooooX..............", //
    ".XoooooooooooooooX..............", //
    "..XooooooooooooooX..............", //
    "..XooooooooooooooX..............", //
    "...XoooooooooooooX..............", //
    "....XoooooooooooX...............", //
    ".....XoooooooooX................", //
    ".....XoooooooooX................", //
    ".....XoooooooooX................", //
    ".....XXXXXXXXXXX................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
    "................................", //
};

namespace {

constexpr int Side = 32;
constexpr std::uint32_t MaskBytes = Side * Side / 8;

// One of the two masks, rows bottom first, a set bit where `key` is drawn.
void writePlane(ByteWriter &out, char key)
{
    for (int y = Side - 1; y >= 0; --y) {
        const char *row = HandPicture[static_cast<std::size_t>(y)];
        if (std::strlen(row) != Side)
            throw std::logic_error("every row of the hand is 32 pixels wide");
        for (int byte = 0; byte < Side / 8; ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (row[byte * 8 + bit] == key)
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            }
            out.u8(bits);
        }
    }
}

} // namespace

std::vector<std::uint8_t> encodeHandCursor()
{
    constexpr std::uint32_t bitmapHeader = 40;
    constexpr std::uint32_t palette = 2 * 4;
    constexpr std::uint32_t imageBytes = bitmapHeader + palette + 2 * MaskBytes;
    constexpr std::uint32_t imageOffset = 6 + 16;

    ByteWriter out;
    out.u16(0);
    out.u16(2); // cursor
    out.u16(1);

    out.u8(Side);
    out.u8(Side);
    out.u8(2); // colours
    out.u8(0);
    out.u16(HandHotSpotX); // a cursor keeps its hot spot where an icon keeps planes and depth
    out.u16(HandHotSpotY);
    out.u32(imageBytes);
    out.u32(imageOffset);

    out.u32(bitmapHeader);
    out.u32(Side);
    out.u32(2 * Side); // colour mask, then transparency mask
    out.u16(1);
    out.u16(1);
    out.u32(0); // no compression
    out.u32(2 * MaskBytes);
    for (int unused = 0; unused < 4; ++unused)
        out.u32(0);

    out.u32(0x00000000); // black
    out.u32(0x00FFFFFF); // white

    // White pixels set the colour bit; transparent ones set the mask bit
    // with a black colour, so no pixel inverts what lies beneath.
    writePlane(out, 'o');
    writePlane(out, '.');
    return out.data();
}

} // namespace Assets
