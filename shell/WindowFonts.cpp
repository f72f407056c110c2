/*
 * Builds each window font through fontOf from a face, point size and weight, always clearing
 * italic, underline and strike-out.
 */
#include "WindowFonts.h"

namespace WindowFonts {

namespace {

QFont fontOf(const char *face, qreal points, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(face));
    // The sans-serif hint steers substitution when the named face is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

QFont buttonFont()
{
    // setPointSizeF keeps 8.25 points as a fraction instead of a whole size.
    return fontOf("MS Sans Serif", 8.25, QFont::Bold);
}

QFont frameFont()
{
    return fontOf("Tahoma", 9, QFont::Bold);
}

QFont pathFont()
{
    return fontOf("Tahoma", 9, QFont::Normal);
}

QFont largeChecksumFont()
{
    return fontOf("MS Sans Serif", 12, QFont::Bold);
}

QFont titleFont()
{
    return fontOf("MS Sans Serif", 13.5, QFont::Normal);
}

QFont creditsFont()
{
    return fontOf("Tahoma", 9, QFont::Bold);
}

} // namespace WindowFonts
