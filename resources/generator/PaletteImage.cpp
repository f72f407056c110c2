/*
 * Reduces an image to a palette by median cut. The distinct colours of pixels with alpha 128 or
 * more are counted and split into at most one fewer boxes than the palette holds, and each box's
 * weighted average becomes an entry from index 1 up. Each pixel then gets the nearest entry by
 * squared RGB distance, or index 0 and a transparent flag when its alpha is under 128.
 */
#include "PaletteImage.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Assets {

namespace {

struct Colour
{
    // Red, green and blue, each 0-255; count is how many opaque pixels have exactly this colour.
    int channel[3];
    int count;
};

using Box = std::vector<Colour>;

// Picks the channel with the largest max-minus-min spread and stores that spread in *range; the
// strict comparison makes ties keep the earlier channel.
int widestChannel(const Box &box, int *range)
{
    int best = 0;
    *range = -1;
    for (int c = 0; c < 3; ++c) {
        const auto [low, high] = std::minmax_element(
            box.begin(), box.end(), [c](auto &a, auto &b) { return a.channel[c] < b.channel[c]; });
        if (high->channel[c] - low->channel[c] > *range) {
            *range = high->channel[c] - low->channel[c];
            best = c;
        }
    }
    return best;
}

Rgba average(const Box &box)
{
    long sum[3] = {0, 0, 0};
    long count = 0;
    for (const Colour &colour : box) {
        for (int c = 0; c < 3; ++c)
            sum[c] += static_cast<long>(colour.channel[c]) * colour.count;
        count += colour.count;
    }
    // Weighted by pixel count and rounded to nearest: a sum of 5 over a count of 2 gives (5 + 1) /
    // 2 = 3.
    auto mean = [count](long s) { return static_cast<std::uint8_t>((s + count / 2) / count); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2]), 255};
}

// Median cut: split the box with the widest spread at the median of its
// widest channel until there are enough boxes or nothing left to split.
std::vector<Rgba> medianCut(Box colours, std::size_t wanted)
{
    std::vector<Box> boxes;
    if (!colours.empty())
        boxes.push_back(std::move(colours));
    while (boxes.size() < wanted) {
        // Stays at boxes.size() when no box holds two or more colours, which ends the cut early.
        std::size_t widest = boxes.size();
        int widestRange = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            widestChannel(boxes[i], &range);
            if (boxes[i].size() > 1 && range > widestRange) {
                widestRange = range;
                widest = i;
            }
        }
        if (widest == boxes.size())
            break;
        Box &box = boxes[widest];
        int range = 0;
        const int c = widestChannel(box, &range);
        std::sort(box.begin(), box.end(),
            [c](const Colour &a, const Colour &b) { return a.channel[c] < b.channel[c]; });
        // Halves by distinct colours, not by pixels: five colours split into two and three, and
        // only boxes with two or more are split, so neither half is empty.
        const std::size_t half = box.size() / 2;
        Box upper(box.begin() + static_cast<std::ptrdiff_t>(half), box.end());
        box.resize(half);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgba> palette;
    for (const Box &box : boxes)
        palette.push_back(average(box));
    return palette;
}

} // namespace

PaletteImage reduceToPalette(const RgbaImage &image)
{
    std::map<std::array<int, 3>, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba &p = image.at(x, y);
            if (p.a >= 128)
                ++counts[{p.r, p.g, p.b}];
        }
    }
    Box colours;
    for (const auto &[rgb, count] : counts)
        colours.push_back({{rgb[0], rgb[1], rgb[2]}, count});

    // Entry 0 and any entries left over stay black.
    PaletteImage result;
    // Entry 0 is held back, so the cut may fill every other entry.
    const std::vector<Rgba> chosen = medianCut(std::move(colours), result.palette.size() - 1);
    std::copy(chosen.begin(), chosen.end(), result.palette.begin() + 1);

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba &p = image.at(x, y);
            const bool clear = p.a < 128;
            result.transparent.push_back(clear);
            std::uint8_t nearest = 0;
            if (!clear) {
                int bestDistance = std::numeric_limits<int>::max();
                // Only the chosen entries are searched; the strict < lets the lowest index win a
                // tie, and the largest distance, 3 × 255², fits an int.
                for (std::size_t i = 1; i <= chosen.size(); ++i) {
                    const Rgba &q = result.palette[i];
                    const int dr = p.r - q.r;
                    const int dg = p.g - q.g;
                    const int db = p.b - q.b;
                    const int distance = dr * dr + dg * dg + db * db;
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        nearest = static_cast<std::uint8_t>(i);
                    }
                }
            }
            result.indices.push_back(nearest);
        }
    }
    return result;
}

} // namespace Assets
