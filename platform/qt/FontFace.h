#pragma once

#include <QString>

#include <optional>

namespace Platform {

// One face of an installed font family, named as Qt lists it: the family
// entry, which carries the foundry in brackets ("Nimbus Sans [urw]") where a
// family is installed from more than one foundry, and the style.
struct FontFace
{
    QString family;
    QString style;

    // The installed face of the family `name` nearest to a weight (1..1000)
    // and slant: a face of the right slant first ("Oblique" faces count as
    // slanted, though Qt calls only "Italic" ones italic), then the nearest
    // weight, then the shorter style name ("Book" rather than "Condensed").
    // The faces of every entry Qt lists for the name are candidates: the
    // family from any foundry, or the one entry when the name carries its
    // foundry. Letter case counts only where it tells two installed
    // families apart. nullopt when no such family is installed.
    static std::optional<FontFace> nearest(const QString &name, int weight, bool slanted);

    // The family's own name, without the foundry that Qt may add in
    // brackets: "Nimbus Sans [urw]" gives "Nimbus Sans".
    static QString plainFamily(const QString &entry);
};

} // namespace Platform
