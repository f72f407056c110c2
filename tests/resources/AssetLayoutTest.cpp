// The four assets as the build wrote them, read back with a decoder of our
// own and held against the layouts that Windows tools and Qt expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAsset(const std::string &name)
{
    std::ifstream in(std::string(VERIDANE_ASSET_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t u8(const Bytes &b, std::size_t at)
{
    return b.at(at);
}

std::uint32_t u16(const Bytes &b, std::size_t at)
{
    return b.at(at) | b.at(at + 1) << 8;
}

std::uint32_t u32(const Bytes &b, std::size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

struct Field
{
    std::size_t offset;
    int width; // bytes
    std::uint32_t value;
    const char *what;
};

void expectFields(const Bytes &bytes, std::size_t base, const std::vector<Field> &fields)
{
    for (const Field &f : fields) {
        const std::size_t at = base + f.offset;
        const std::uint32_t actual = f.width == 1 ? u8(bytes, at)
            : f.width == 2                        ? u16(bytes, at)
                                                  : u32(bytes, at);
        EXPECT_EQ(actual, f.value) << f.what << " at byte " << at;
    }
}

// A bitmap header as icons and cursors carry it: height covers colour and mask.
std::vector<Field> bitmapHeader(
    std::uint32_t size, std::uint32_t bits, std::uint32_t imageSize, std::uint32_t coloursUsed)
{
    return {{0, 4, 40, "header size"}, {4, 4, size, "width"}, {8, 4, 2 * size, "height"},
        {12, 2, 1, "planes"}, {14, 2, bits, "bits per pixel"}, {16, 4, 0, "compression"},
        {20, 4, imageSize, "image size"}, {24, 4, 0, "horizontal resolution"},
        {28, 4, 0, "vertical resolution"}, {32, 4, coloursUsed, "colours used"},
        {36, 4, 0, "important colours"}};
}

std::size_t rowBytes(int width, int bits)
{
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

// ---------------------------------------------------------------- icon

struct IconEntry
{
    int size;
    int bits;
    std::uint32_t bytes;
};

// The seven images in the order the icon keeps them.
const std::array<IconEntry, 7> IconImages = {{
    {32, 8, 2216},
    {16, 8, 1384},
    {256, 32, 270376},
    {128, 32, 67624},
    {48, 32, 9640},
    {32, 32, 4264},
    {16, 32, 1128},
}};

struct Pixel
{
    int r, g, b, a;
};

// One image decoded to top-row-first pixels; `masked` is the 1-bit mask.
struct Decoded
{
    int size = 0;
    std::vector<Pixel> pixels;
    std::vector<bool> masked;
    const Pixel &at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

Decoded decodeIconImage(const Bytes &file, std::size_t offset, const IconEntry &entry)
{
    Decoded image;
    image.size = entry.size;
    const int s = entry.size;
    image.pixels.resize(static_cast<std::size_t>(s * s));
    image.masked.resize(static_cast<std::size_t>(s * s));
    std::size_t at = offset + 40;
    std::array<Pixel, 256> palette {};
    if (entry.bits == 8) {
        for (auto &p : palette) {
            p = {static_cast<int>(file.at(at + 2)), static_cast<int>(file.at(at + 1)),
                static_cast<int>(file.at(at)), 255};
            EXPECT_EQ(file.at(at + 3), 0) << "palette entries have a zero fourth byte";
            at += 4;
        }
    }
    const std::size_t colourRow = rowBytes(s, entry.bits);
    for (int row = 0; row < s; ++row) {
        const int y = s - 1 - row; // bottom row first
        for (int x = 0; x < s; ++x) {
            Pixel &p = image.pixels[static_cast<std::size_t>(y * s + x)];
            if (entry.bits == 8) {
                p = palette[file.at(at + static_cast<std::size_t>(x))];
            } else {
                const std::size_t px = at + static_cast<std::size_t>(4 * x);
                p = {file.at(px + 2), file.at(px + 1), file.at(px), file.at(px + 3)};
            }
        }
        at += colourRow;
    }
    const std::size_t maskRow = rowBytes(s, 1);
    for (int row = 0; row < s; ++row) {
        const int y = s - 1 - row;
        for (int x = 0; x < s; ++x)
            image.masked[static_cast<std::size_t>(y * s + x)]
                = (file.at(at + static_cast<std::size_t>(x / 8)) >> (7 - x % 8)) & 1;
        at += maskRow;
    }
    EXPECT_EQ(at, offset + entry.bytes) << "colour and mask fill the image exactly";
    return image;
}

class IconFile : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_file = readAsset("veridane.ico");
        std::size_t offset = 118;
        for (const IconEntry &entry : IconImages) {
            s_images.push_back(decodeIconImage(s_file, offset, entry));
            offset += entry.bytes;
        }
    }

    static Bytes s_file;
    static std::vector<Decoded> s_images;
};

Bytes IconFile::s_file;
std::vector<Decoded> IconFile::s_images;

TEST_F(IconFile, HeaderAndDirectoryListTheSevenImagesBackToBack)
{
    ASSERT_EQ(s_file.size(), 356750u);
    expectFields(s_file, 0, {{0, 2, 0, "reserved"}, {2, 2, 1, "type icon"}, {4, 2, 7, "count"}});
    std::uint32_t offset = 6 + 7 * 16;
    EXPECT_EQ(offset, 118u);
    for (std::size_t i = 0; i < IconImages.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const IconEntry &e = IconImages[i];
        const std::uint32_t side = e.size == 256 ? 0 : static_cast<std::uint32_t>(e.size);
        expectFields(s_file, 6 + 16 * i,
            {{0, 1, side, "width"}, {1, 1, side, "height"}, {2, 1, 0, "colour count"},
                {3, 1, 0, "reserved"}, {4, 2, 1, "planes"},
                {6, 2, static_cast<std::uint32_t>(e.bits), "bits per pixel"},
                {8, 4, e.bytes, "byte count"}, {12, 4, offset, "offset"}});
        expectFields(s_file, offset,
            bitmapHeader(static_cast<std::uint32_t>(e.size), static_cast<std::uint32_t>(e.bits), 0,
                e.bits == 8 ? 256 : 0));
        offset += e.bytes;
    }
    EXPECT_EQ(offset, s_file.size());
}

TEST_F(IconFile, MasksCoverTheCornersAndNeverInvertTheScreen)
{
    for (std::size_t i = 0; i < IconImages.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const Decoded &image = s_images[i];
        const auto clear = std::count(image.masked.begin(), image.masked.end(), true);
        EXPECT_GT(clear, 0);
        EXPECT_LT(clear, image.size * image.size / 2) << "the picture fills most of the square";
        for (std::size_t p = 0; p < image.pixels.size(); ++p) {
            const Pixel &px = image.pixels[p];
            if (image.masked[p]) {
                // Masked pixels must be black, or mask-only drawing inverts them.
                ASSERT_TRUE(px.r == 0 && px.g == 0 && px.b == 0) << "pixel " << p;
                if (IconImages[i].bits == 32) {
                    ASSERT_EQ(px.a, 0) << "pixel " << p;
                }
            } else if (IconImages[i].bits == 32) {
                ASSERT_GT(px.a, 0) << "the mask marks every fully clear pixel, pixel " << p;
            }
        }
    }
}

TEST_F(IconFile, TrueColourImagesHaveSoftEdges)
{
    for (std::size_t i = 0; i < IconImages.size(); ++i) {
        if (IconImages[i].bits != 32)
            continue;
        SCOPED_TRACE("image " + std::to_string(i + 1));
        std::set<int> partial;
        for (const Pixel &p : s_images[i].pixels) {
            if (p.a > 0 && p.a < 255)
                partial.insert(p.a);
        }
        EXPECT_FALSE(partial.empty());
        if (IconImages[i].size >= 32) {
            EXPECT_GE(partial.size(), 4u) << "antialiased edges, not a cut-out";
        }
    }
}

// Points on the 16 x 16 design grid and what lies there at every size: a
// wrong row order or channel order shows at once.
TEST_F(IconFile, EveryImageShowsThePictureUprightInItsColours)
{
    enum Expect { Clear, Page, Badge };
    const std::array<std::pair<std::pair<double, double>, Expect>, 5> probes = {{
        {{0.5, 0.5}, Clear},
        {{15.5, 0.5}, Clear},
        {{0.5, 15.5}, Clear},
        {{4.5, 2.5}, Page},
        {{11.5, 8.5}, Badge},
    }};
    for (std::size_t i = 0; i < IconImages.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        const Decoded &image = s_images[i];
        for (const auto &[point, expect] : probes) {
            const int x = static_cast<int>(point.first * image.size / 16);
            const int y = static_cast<int>(point.second * image.size / 16);
            const Pixel &p = image.at(x, y);
            const bool opaque = !image.masked[static_cast<std::size_t>(y * image.size + x)];
            SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
            switch (expect) {
            case Clear:
                EXPECT_FALSE(opaque);
                break;
            case Page:
                EXPECT_TRUE(opaque && p.r > 200 && p.g > 200 && p.b > 200);
                break;
            case Badge:
                EXPECT_TRUE(opaque && p.g > p.r + 40 && p.g > p.b + 40);
                break;
            }
        }
    }
}

TEST_F(IconFile, PaletteImagesMatchTheTrueColourImagesOfTheirSize)
{
    for (const auto &[paletted, trueColour] : {std::pair {0, 5}, std::pair {1, 6}}) {
        SCOPED_TRACE("image " + std::to_string(paletted + 1));
        const Decoded &a = s_images[static_cast<std::size_t>(paletted)];
        const Decoded &b = s_images[static_cast<std::size_t>(trueColour)];
        ASSERT_EQ(a.size, b.size);
        long error = 0;
        long opaque = 0;
        for (std::size_t p = 0; p < a.pixels.size(); ++p) {
            // The 256-colour image shows what is at least half covered.
            ASSERT_EQ(a.masked[p], b.pixels[p].a < 128) << "pixel " << p;
            if (a.masked[p])
                continue;
            ++opaque;
            error += std::abs(a.pixels[p].r - b.pixels[p].r)
                + std::abs(a.pixels[p].g - b.pixels[p].g) + std::abs(a.pixels[p].b - b.pixels[p].b);
        }
        EXPECT_LT(static_cast<double>(error) / opaque, 6.0) << "mean colour error per pixel";
    }
}

// ---------------------------------------------------------------- cursor

class HandCursor : public testing::Test
{
protected:
    enum Kind { Clear, Black, White, Inverting };

    void SetUp() override
    {
        file = readAsset("hand.cur");
        ASSERT_EQ(file.size(), 326u);
        for (int row = 0; row < 32; ++row) {
            const int y = 31 - row; // bottom row first
            for (int x = 0; x < 32; ++x) {
                const bool colour = (file.at(70 + 4 * row + x / 8) >> (7 - x % 8)) & 1;
                const bool mask = (file.at(198 + 4 * row + x / 8) >> (7 - x % 8)) & 1;
                pixels[y][x] = mask ? (colour ? Inverting : Clear) : (colour ? White : Black);
            }
        }
    }

    Kind at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= 32 || y >= 32 ? Clear : pixels[y][x];
    }

    Bytes file;
    Kind pixels[32][32] {};
};

TEST_F(HandCursor, HeaderDirectoryBitmapHeaderAndPalette)
{
    expectFields(file, 0,
        {{0, 2, 0, "reserved"}, {2, 2, 2, "type cursor"}, {4, 2, 1, "count"}, {6, 1, 32, "width"},
            {7, 1, 32, "height"}, {8, 1, 2, "colour count"}, {9, 1, 0, "reserved"},
            {10, 2, 0, "hot spot x"}, {12, 2, 0, "hot spot y"}, {14, 4, 304, "image size"},
            {18, 4, 22, "image offset"}, {62, 4, 0x00000000, "palette entry 0, black"},
            {66, 4, 0x00FFFFFF, "palette entry 1, white"}});
    expectFields(file, 22, bitmapHeader(32, 1, 256, 0));
}

TEST_F(HandCursor, NoPixelInvertsTheScreen)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_NE(at(x, y), Inverting) << x << "," << y;
}

TEST_F(HandCursor, FingertipSitsInColumnsSixAndSevenOfTheTopRowRightOfTheHotSpot)
{
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(at(x, 0), x == 6 || x == 7 ? Black : Clear) << "column " << x;
    // The index finger rises straight: outline, two white columns, outline.
    for (int y = 1; y <= 4; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Kind want = x == 5 || x == 8 ? Black : x == 6 || x == 7 ? White : Clear;
            EXPECT_EQ(at(x, y), want) << x << "," << y;
        }
    }
}

TEST_F(HandCursor, WhiteHandWithAOnePixelBlackOutlineInTheTopLeftCorner)
{
    int left = 32, right = -1, bottom = -1, white = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Kind k = at(x, y);
            if (k == Clear)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
            if (k == White) {
                ++white;
                for (auto [dx, dy] : {std::pair {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    EXPECT_NE(at(x + dx, y + dy), Clear)
                        << "white touches the outside at " << x << "," << y;
            } else {
                bool besideWhite = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        besideWhite = besideWhite || at(x + dx, y + dy) == White;
                EXPECT_TRUE(besideWhite) << "outline thicker than a pixel at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_LT(left, 5) << "the thumb reaches left of the index finger";
    EXPECT_GE(right, 14) << "the folded fingers reach right";
    EXPECT_LE(right, 17);
    EXPECT_GE(bottom, 18);
    EXPECT_LE(bottom, 21);
}

// ---------------------------------------------------------------- manifest

TEST(Manifest, SixteenCrLfLinesOfSixHundredBytesWithoutByteOrderMark)
{
    const Bytes bytes = readAsset("veridane.manifest");
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_EQ(text.size(), 600u);
    EXPECT_EQ(text.rfind("<?xml ", 0), 0u) << "starts with the declaration, no byte-order mark";
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        ASSERT_TRUE(c < 0x80 && (c >= 0x20 || c == '\r' || c == '\n')) << "byte " << i;
        if (c == '\r') {
            ASSERT_EQ(text.at(i + 1), '\n') << "CR without LF at " << i;
            ++breaks;
        } else if (c == '\n') {
            ASSERT_EQ(text.at(i - 1), '\r') << "LF without CR at " << i;
        }
    }
    EXPECT_EQ(breaks, 15);
    EXPECT_NE(text.back(), '\n');
}

TEST(Manifest, ElementsAndAttributesInOrder)
{
    const Bytes bytes = readAsset("veridane.manifest");
    const std::string text(bytes.begin(), bytes.end());

    using Attributes = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<std::string, Attributes>> expected = {
        {"?xml", {{"version", "1.0"}, {"encoding", "UTF-8"}, {"standalone", "yes"}}},
        {"assembly", {{"xmlns", "urn:schemas-microsoft-com:asm.v1"}, {"manifestVersion", "1.0"}}},
        {"assemblyIdentity",
            {{"type", "win32"}, {"processorArchitecture", "*"}, {"version", "6.0.0.0"},
                {"name", "name"}}},
        {"description", {}},
        {"/description", {}},
        {"dependency", {}},
        {"dependentAssembly", {}},
        {"assemblyIdentity",
            {{"type", "win32"}, {"name", "Microsoft.Windows.Common-Controls"},
                {"version", "6.0.0.0"}, {"language", "*"}, {"processorArchitecture", "*"},
                {"publicKeyToken", "6595b64144ccf1df"}}},
        {"/dependentAssembly", {}},
        {"/dependency", {}},
        {"/assembly", {}},
    };

    const std::regex tag(R"(<([?/]?[A-Za-z]+)((?:\s+[A-Za-z]+="[^"]*")*)\s*([?/]?)>)");
    const std::regex attribute(R"(([A-Za-z]+)="([^"]*)\")");
    std::vector<std::pair<std::string, Attributes>> found;
    std::vector<std::string> open;
    std::string between; // text outside tags
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it) {
        between += text.substr(last, static_cast<std::size_t>(it->position()) - last);
        last = static_cast<std::size_t>(it->position() + it->length());
        Attributes attributes;
        const std::string list = (*it)[2];
        for (auto a = std::sregex_iterator(list.begin(), list.end(), attribute);
             a != std::sregex_iterator(); ++a)
            attributes.emplace_back((*a)[1], (*a)[2]);
        const std::string name = (*it)[1];
        found.emplace_back(name, attributes);
        if (name[0] == '/') {
            ASSERT_FALSE(open.empty());
            EXPECT_EQ("/" + open.back(), name) << "tags nest";
            open.pop_back();
        } else if (name[0] != '?' && (*it)[3] != "/") {
            open.push_back(name);
        }
    }
    between += text.substr(last);
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(open.empty());
    EXPECT_EQ(between.find_first_not_of(" \r\n"), between.find("XP Manifest"))
        << "only the description has text";

    const std::string description
        = "<description>XP Manifest" + std::string(11, ' ') + "</description>";
    EXPECT_NE(text.find(description), std::string::npos);
}

// ---------------------------------------------------------------- version record

struct Block
{
    std::size_t offset = 0;
    std::size_t end = 0;
    std::uint32_t valueLength = 0;
    std::uint32_t type = 0;
    std::string key;
    std::size_t valueOffset = 0;
    std::vector<Block> children;
};

// Reads one block and, recursively, its children; every block and value
// starts on a 32-bit boundary and the children fill the block exactly.
Block parseBlock(const Bytes &b, std::size_t offset)
{
    Block block;
    block.offset = offset;
    EXPECT_EQ(offset % 4, 0u) << "block at " << offset;
    block.end = offset + u16(b, offset);
    block.valueLength = u16(b, offset + 2);
    block.type = u16(b, offset + 4);
    std::size_t at = offset + 6;
    for (std::uint32_t c; (c = u16(b, at)) != 0; at += 2)
        block.key += static_cast<char>(c);
    at += 2;
    at = (at + 3) / 4 * 4;
    block.valueOffset = at;
    at += block.type == 1 ? 2 * block.valueLength : block.valueLength;
    while (at < block.end) {
        at = (at + 3) / 4 * 4;
        block.children.push_back(parseBlock(b, at));
        at = block.children.back().end;
    }
    EXPECT_EQ(at, block.end) << "block '" << block.key << "' ends where its contents end";
    return block;
}

std::string utf16Text(const Bytes &b, std::size_t at, std::size_t units)
{
    std::string text;
    for (std::size_t i = 0; i < units; ++i)
        text += static_cast<char>(u16(b, at + 2 * i));
    return text;
}

std::vector<std::string> keysOf(const Block &block)
{
    std::vector<std::string> keys;
    for (const Block &child : block.children)
        keys.push_back(child.key);
    return keys;
}

TEST(VersionRecord, FixedPartTranslationAndStringTable)
{
    const Bytes b = readAsset("versioninfo.bin");
    ASSERT_GE(b.size(), 92u);
    const Block root = parseBlock(b, 0);
    EXPECT_EQ(root.end, b.size());
    EXPECT_EQ(root.key, "VS_VERSION_INFO");
    EXPECT_EQ(root.type, 0u);
    EXPECT_EQ(root.valueLength, 52u);
    expectFields(b, root.valueOffset,
        {{0, 4, 0xFEEF04BD, "signature"}, {4, 4, 0x00010000, "layout version"},
            {8, 4, 0x00030000, "file version 3.0"}, {12, 4, 0, "file version .0.0"},
            {16, 4, 0x00030000, "product version 3.0"}, {20, 4, 0, "product version .0.0"},
            {24, 4, 0, "flags mask"}, {28, 4, 0, "flags"},
            {32, 4, 4, "operating system: 32-bit Windows"}, {36, 4, 1, "file type: application"},
            {40, 4, 0, "subtype"}, {44, 4, 0, "date, high"}, {48, 4, 0, "date, low"}});

    ASSERT_EQ(keysOf(root), (std::vector<std::string> {"VarFileInfo", "StringFileInfo"}));

    const Block &var = root.children[0];
    ASSERT_EQ(keysOf(var), std::vector<std::string> {"Translation"});
    const Block &translation = var.children[0];
    EXPECT_EQ(translation.type, 0u);
    EXPECT_EQ(translation.valueLength, 4u);
    expectFields(
        b, translation.valueOffset, {{0, 2, 0x0409, "language"}, {2, 2, 1200, "code page"}});

    const Block &strings = root.children[1];
    ASSERT_EQ(keysOf(strings), std::vector<std::string> {"040904B0"});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Comments", "CRC32 Checksum"},
        {"CompanyName", "Veridane Project"},
        {"FileDescription", "CRC32"},
        {"LegalCopyright", "Copyright (C) 2026 Veridane Project"},
        {"LegalTrademarks", "Veridane"},
        {"ProductName", "Veridane"},
        {"FileVersion", "3.00"},
        {"ProductVersion", "3.00"},
        {"InternalName", "Veridane"},
        {"OriginalFilename", "veridane"},
    };
    std::vector<std::pair<std::string, std::string>> found;
    for (const Block &entry : strings.children[0].children) {
        EXPECT_EQ(entry.type, 1u) << entry.key;
        // The value length counts UTF-16 units with the closing NUL.
        ASSERT_GE(entry.valueLength, 1u) << entry.key;
        EXPECT_EQ(u16(b, entry.valueOffset + 2 * (entry.valueLength - 1)), 0u) << entry.key;
        found.emplace_back(entry.key, utf16Text(b, entry.valueOffset, entry.valueLength - 1));
    }
    EXPECT_EQ(found, expected);
}

} // namespace
