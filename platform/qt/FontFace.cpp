/*
 * Finds installed faces through QFontDatabase. nearest collects the family entries matching a
 * name, trying exact letter case before any case, then ranks every style of each entry and keeps
 * the lowest rank. plainFamily strips a bracketed foundry, so a name given without one matches
 * each foundry's entry.
 */
#include "FontFace.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <cstdlib>
#include <tuple>

namespace Platform {

namespace {

// A style counts as slanted when Qt calls it italic, when the face Qt builds for it at size 12 is
// not upright, or when its name contains Oblique in any case.
bool isSlanted(const QString &family, const QString &style)
{
    return QFontDatabase::italic(family, style)
        || QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal
        || style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive);
}

// The entries Qt's font dialog lists for a name: the private families are
// hidden there.
QStringList entriesFor(const QString &name, Qt::CaseSensitivity letterCase)
{
    QStringList entries;
    for (const QString &listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed))
            continue;
        // An entry equal to the whole name, foundry included, is returned alone, and plain-family
        // matches gathered before it are dropped.
        if (listed.compare(name, letterCase) == 0)
            return {listed};
        if (FontFace::plainFamily(listed).compare(name, letterCase) == 0)
            entries << listed;
    }
    return entries;
}

} // namespace

QString FontFace::plainFamily(const QString &entry)
{
    const qsizetype open = entry.indexOf(u'[');
    if (open <= 0 || !entry.endsWith(u']'))
        return entry;
    // "Nimbus Sans [urw]" has its bracket at 12 and a blank at 11, so the first 11 characters
    // remain; a bracket at position 0 leaves the entry whole.
    return entry.left(entry[open - 1] == u' ' ? open - 1 : open);
}

std::optional<FontFace> FontFace::nearest(const QString &name, int weight, bool slanted)
{
    QStringList entries = entriesFor(name, Qt::CaseSensitive);
    if (entries.isEmpty())
        entries = entriesFor(name, Qt::CaseInsensitive);
    std::optional<FontFace> best;
    std::tuple<bool, int, qsizetype> bestRank;
    for (const QString &entry : entries) {
        for (const QString &style : QFontDatabase::styles(entry)) {
            // Tuples compare field by field, so a wrong slant (true) loses to any right one, then
            // weight distance decides, then style-name length; wanting 700 against faces at 600
            // and 800 ties at 100, and the shorter style wins.
            const std::tuple<bool, int, qsizetype> rank {isSlanted(entry, style) != slanted,
                std::abs(QFontDatabase::weight(entry, style) - weight), style.size()};
            // bestRank is only read once best holds a face, so its default value never decides;
            // full ties keep the face found first.
            if (!best || rank < bestRank) {
                best = FontFace {entry, style};
                bestRank = rank;
            }
        }
    }
    return best;
}

} // namespace Platform
