#include "IconArtwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Assets {

namespace {

struct Point
{
    double x;
    double y;
};

// Premultiplied colour, channels 0..1.
struct Paint
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

Paint opaque(std::uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

Paint mix(const Paint &from, const Paint &to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
        from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Paint over(const Paint &top, const Paint &below)
{
    const double rest = 1.0 - top.a;
    return {top.r + below.r * rest, top.g + below.g * rest, top.b + below.b * rest,
        top.a + below.a * rest};
}

// Signed distance in pixels to a convex polygon whose corners run clockwise
// on screen (y down): negative inside. Exact along the edges, which is all
// the outlines need.
double convexDistance(const std::vector<Point> &corners, Point p)
{
    double distance = -1e9;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % corners.size()];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        distance = std::max(distance, ((p.x - a.x) * dy - (p.y - a.y) * dx) / length);
    }
    return distance;
}

double segmentDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t
        = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

const Paint PageTop = opaque(0xFFFFFF);
const Paint PageBottom = opaque(0xDCE5F0);
const Paint PageEdge = opaque(0x34445A);
const Paint Flap = opaque(0xBCCADC);
const Paint TextLine = opaque(0x7D93B0);
const Paint BadgeTop = opaque(0x63D172);
const Paint BadgeBottom = opaque(0x1F8C36);
const Paint BadgeEdge = opaque(0x135E25);
const Paint Tick = opaque(0xFFFFFF);

// The design lives on a 16 x 16 grid; `unit` is one grid step in pixels.
// Straight edges are rounded to whole pixels so that small sizes stay crisp.
// Used from 32 x 32 up; at 16 x 16 antialiased geometry turns the tick into
// mush, so that size is drawn pixel by pixel below.
class Scene
{
public:
    explicit Scene(int size)
        : m_unit(size / 16.0)
        , m_edge(std::max(1.0, std::round(size / 40.0)))
    {
        const double left = snap(2);
        const double right = snap(13);
        const double top = snap(1);
        const double bottom = snap(15);
        const double fold = snap(4);
        m_page = {
            {left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}};
        m_flap = {{right - fold, top}, {right, top + fold}, {right - fold, top + fold}};
        m_pageTop = top;
        m_pageBottom = bottom;

        m_badgeCentre = {11.5 * m_unit, 11.5 * m_unit};
        m_badgeRadius = 4.4 * m_unit;
        m_gap = std::max(1.0, 0.7 * m_unit);
        m_tick = {Point {9.5 * m_unit, 11.7 * m_unit}, Point {11.0 * m_unit, 13.2 * m_unit},
            Point {13.6 * m_unit, 9.9 * m_unit}};
        m_tickHalfWidth = 0.8 * m_unit;

        // Lines of "text" with square ends, stopping short of the fold and
        // of the badge.
        const double thickness = std::max(1.0, std::round(0.55 * m_unit));
        const std::array<double, 5> lengths = {0.55, 1.0, 0.8, 1.0, 0.7};
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const double y = snap(4 + 2.0 * static_cast<double>(i));
            const double start = left + snap(2);
            double end = start + std::round((right - left - snap(4)) * lengths[i]);
            if (y < top + fold + m_unit)
                end = std::min(end, right - fold - snap(1));
            end = std::min(end, std::floor(badgeLeftWithin(y, y + thickness)));
            if (end - start >= 1)
                m_lines.push_back({start, y, end, y + thickness});
        }
        m_shadow = size >= 48;
    }

    Paint sample(Point p) const
    {
        Paint result;
        if (m_shadow) {
            // A soft shadow just below the page lifts it off the desktop.
            const double d = convexDistance(m_page, {p.x, p.y - 0.35 * m_unit});
            const double blur = 0.6 * m_unit;
            const double strength = 0.3 * std::clamp(0.5 - d / (2 * blur), 0.0, 1.0);
            result = over({0, 0, 0, strength}, result);
        }

        const double page = convexDistance(m_page, p);
        const double badge
            = std::hypot(p.x - m_badgeCentre.x, p.y - m_badgeCentre.y) - m_badgeRadius;
        if (page <= 0) {
            const double t = (p.y - m_pageTop) / (m_pageBottom - m_pageTop);
            result = over(page > -m_edge ? PageEdge : mix(PageTop, PageBottom, t), result);
            const double flap = convexDistance(m_flap, p);
            if (flap <= 0)
                result = over(flap > -m_edge ? PageEdge : Flap, result);
            for (const auto &line : m_lines) {
                if (p.x >= line[0] && p.y >= line[1] && p.x < line[2] && p.y < line[3])
                    result = over(TextLine, result);
            }
        }
        if (badge <= 0) {
            const double t = (p.y - (m_badgeCentre.y - m_badgeRadius)) / (2 * m_badgeRadius);
            result = over(badge > -m_edge ? BadgeEdge : mix(BadgeTop, BadgeBottom, t), result);
            const double tick = std::min(
                segmentDistance(p, m_tick[0], m_tick[1]), segmentDistance(p, m_tick[1], m_tick[2]));
            if (tick <= m_tickHalfWidth)
                result = over(Tick, result);
        }
        return result;
    }

private:
    double snap(double gridSteps) const { return std::round(gridSteps * m_unit); }

    // Leftmost x that the badge, widened by the gap around it, reaches
    // between two heights.
    double badgeLeftWithin(double y0, double y1) const
    {
        const double reach = m_badgeRadius + m_gap;
        const double nearest = std::clamp(m_badgeCentre.y, y0, y1);
        const double dy = nearest - m_badgeCentre.y;
        if (std::abs(dy) >= reach)
            return 1e9;
        return m_badgeCentre.x - std::sqrt(reach * reach - dy * dy);
    }

    double m_unit;
    double m_edge;
    std::vector<Point> m_page;
    std::vector<Point> m_flap;
    double m_pageTop = 0;
    double m_pageBottom = 0;
    std::vector<std::array<double, 4>> m_lines;
    Point m_badgeCentre {};
    double m_badgeRadius = 0;
    double m_gap = 0;
    std::array<Point, 3> m_tick {};
    double m_tickHalfWidth = 0;
    bool m_shadow = false;
};

std::uint8_t toByte(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

Rgba toRgba(const Paint &paint)
{
    if (paint.a <= 0)
        return {};
    return {toByte(paint.r / paint.a), toByte(paint.g / paint.a), toByte(paint.b / paint.a),
        toByte(paint.a)};
}

// The same picture at 16 x 16, by hand. The page, then the badge laid over
// it. O page edge, w page, f fold, L text, G badge rim, h badge rim partly
// covering, g badge, W tick, . nothing.
constexpr std::array<const char *, 16> SmallPage = {
    "................", //
    "..OOOOOOOO......", //
    "..OwwwwwOfO.....", //
    "..OwLLLwOffO....", //
    "..OwwwwwOfffO...", //
    "..OwLLLwOOOOO...", //
    "..OwwwwwwwwwO...", //
    "..OwLLLLLLLwO...", //
    "..OwwwwwwwwwO...", //
    "..OwLLLwwwwwO...", //
    "..OwwwwwwwwwO...", //
    "..OwLLwwwwwwO...", //
    "..OwwwwwwwwwO...", //
    "..OwLLLwwwwwO...", //
    "..OOOOOOOOOOO...", //
    "................", //
};
constexpr int SmallBadgeAt = 8;
constexpr std::array<const char *, 8> SmallBadge = {
    ".hGGGGh.", //
    "hGggggGh", //
    "GgggggWG", //
    "GWgggWWG", //
    "GWWgWWgG", //
    "GgWWWggG", //
    "hGgWggGh", //
    ".hGGGGh.", //
};

Paint smallPaint(char key, double t)
{
    switch (key) {
    case 'O':
        return PageEdge;
    case 'w':
        return mix(PageTop, PageBottom, t);
    case 'f':
        return Flap;
    case 'L':
        return TextLine;
    case 'G':
        return BadgeEdge;
    case 'h': // under half, so that the 8-bit mask leaves the badge round
        return {BadgeEdge.r * 0.4, BadgeEdge.g * 0.4, BadgeEdge.b * 0.4, 0.4};
    case 'g':
        return mix(BadgeTop, BadgeBottom, t);
    case 'W':
        return Tick;
    default:
        return {};
    }
}

RgbaImage drawSmall()
{
    RgbaImage image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            Paint paint = smallPaint(SmallPage[static_cast<std::size_t>(y)][x], (y - 1) / 13.0);
            const int bx = x - SmallBadgeAt;
            const int by = y - SmallBadgeAt;
            if (bx >= 0 && by >= 0)
                paint = over(
                    smallPaint(SmallBadge[static_cast<std::size_t>(by)][bx], by / 7.0), paint);
            image.at(x, y) = toRgba(paint);
        }
    }
    return image;
}

} // namespace

RgbaImage drawApplicationIcon(int size)
{
    if (size == 16)
        return drawSmall();
    const Scene scene(size);
    // Supersampling on a regular grid: enough levels for smooth edges, and
    // the small sizes, where every pixel counts, get the finer grid.
    const int samples = size <= 48 ? 8 : 4;
    RgbaImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Paint sum;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Paint p
                        = scene.sample({x + (sx + 0.5) / samples, y + (sy + 0.5) / samples});
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            const double n = samples * samples;
            image.at(x, y) = toRgba({sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    }
    return image;
}

} // namespace Assets
