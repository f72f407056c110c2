/*
 * Holds the standard font's properties as plain members and sends every read and write through
 * notify first, so an observer sees each access before it takes effect. Bold and Weight share the
 * one weight member. toQFont and assignFrom convert through the public accessors, so a conversion
 * shows up as a run of observed accesses, and an observer that throws midway ends it with the
 * earlier writes already made.
 */
#include "StdFont.h"

#include "AnsiText.h"

#include <QByteArray>
#include <QFont>
#include <QString>

namespace Platform {

using Runtime::TruthValue;

StdFont::StdFont(std::string name, Runtime::Currency size)
    : m_name(std::move(name))
    , m_size(size)
{
}

void StdFont::notify(Access access, Property property) const
{
    // An empty observer is skipped; since notify runs before the member is touched, a throw here
    // leaves that property unchanged.
    if (m_observer)
        m_observer(access, property);
}

std::string StdFont::Name() const
{
    notify(Access::Read, Property::Name);
    return m_name;
}

void StdFont::setName(const std::string &value)
{
    notify(Access::Write, Property::Name);
    m_name = value;
}

Runtime::Currency StdFont::Size() const
{
    notify(Access::Read, Property::Size);
    return m_size;
}

void StdFont::setSize(Runtime::Currency value)
{
    notify(Access::Write, Property::Size);
    m_size = value;
}

TruthValue StdFont::Bold() const
{
    notify(Access::Read, Property::Bold);
    // Bold is derived from the weight, so a weight of 650 reads as bold even though setBold(true)
    // would store 700.
    return Runtime::toTruthValue(m_weight >= 600);
}

void StdFont::setBold(TruthValue value)
{
    notify(Access::Write, Property::Bold);
    // Setting Bold replaces the whole weight: a font at 900 set bold becomes 700, and set not bold
    // becomes 400.
    m_weight = value != 0 ? BoldWeight : NormalWeight;
}

TruthValue StdFont::Italic() const
{
    notify(Access::Read, Property::Italic);
    return Runtime::toTruthValue(m_italic);
}

void StdFont::setItalic(TruthValue value)
{
    notify(Access::Write, Property::Italic);
    m_italic = value != 0;
}

TruthValue StdFont::Underline() const
{
    notify(Access::Read, Property::Underline);
    return Runtime::toTruthValue(m_underline);
}

void StdFont::setUnderline(TruthValue value)
{
    notify(Access::Write, Property::Underline);
    m_underline = value != 0;
}

TruthValue StdFont::Strikethrough() const
{
    notify(Access::Read, Property::Strikethrough);
    return Runtime::toTruthValue(m_strikethrough);
}

void StdFont::setStrikethrough(TruthValue value)
{
    notify(Access::Write, Property::Strikethrough);
    m_strikethrough = value != 0;
}

std::int16_t StdFont::Weight() const
{
    notify(Access::Read, Property::Weight);
    return m_weight;
}

void StdFont::setWeight(std::int16_t value)
{
    notify(Access::Write, Property::Weight);
    m_weight = value;
}

QFont StdFont::toQFont() const
{
    QFont font;
    const std::string name = Name();
    font.setFamily(fromAnsi(name));
    const double points = Size().toDouble();
    // Point sizes come from the four-decimal size, so 10.5 stays 10.5 rather than being rounded to
    // a whole point.
    if (points > 0)
        font.setPointSizeF(points);
    // The weight is widened to int before the range check so the cast to QFont::Weight only ever
    // sees 1..1000.
    const int weight = Weight();
    font.setWeight(weight >= 1 && weight <= 1000 ? QFont::Weight(weight) : QFont::Normal);
    font.setItalic(Italic() != 0);
    font.setUnderline(Underline() != 0);
    font.setStrikeOut(Strikethrough() != 0);
    return font;
}

void StdFont::assignFrom(const QFont &font)
{
    const QByteArray family = toAnsi(font.family());
    // The bytes are copied by length, so the name keeps any zero bytes the local encoding
    // produced.
    setName(std::string(family.constData(), std::size_t(family.size())));
    // A font sized in pixels has no point size (-1); it keeps the old size.
    if (font.pointSizeF() > 0)
        setSize(Runtime::Currency::fromDouble(font.pointSizeF()));
    // Qt's weight is stored as it is, so afterwards Bold reads true for any Qt weight of 600 or
    // more.
    setWeight(std::int16_t(font.weight()));
    setItalic(Runtime::toTruthValue(font.italic()));
    setUnderline(Runtime::toTruthValue(font.underline()));
    setStrikethrough(Runtime::toTruthValue(font.strikeOut()));
}

} // namespace Platform
