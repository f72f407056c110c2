#pragma once

#include "Currency.h"
#include "TruthValue.h"

#include <cstdint>
#include <functional>
#include <string>

class QFont;

namespace Platform {

// The standard font object that callers hand to the font dialog: a name, a
// size in points with four decimals, a weight and three styles. Bold is a
// view on the weight: setting it makes the weight 700 or 400, and it reads
// true from 600 (semi-bold) up. Texts are in the locale's encoding.
//
// Every property access can be watched, in order, through an observer that
// runs before the access takes effect; an observer that throws (for example
// a Runtime::RuntimeError) makes that access fail and leaves the font as it
// was.
class StdFont
{
public:
    enum class Property { Name, Size, Bold, Italic, Underline, Strikethrough, Weight };
    enum class Access { Read, Write };
    using Observer = std::function<void(Access access, Property property)>;

    static constexpr std::int16_t NormalWeight = 400;
    static constexpr std::int16_t BoldWeight = 700;

    StdFont() = default;
    StdFont(std::string name, Runtime::Currency size);

    std::string Name() const;
    void setName(const std::string &value);

    Runtime::Currency Size() const;
    void setSize(Runtime::Currency value);

    Runtime::TruthValue Bold() const;
    // Any non-zero value is true.
    void setBold(Runtime::TruthValue value);

    Runtime::TruthValue Italic() const;
    void setItalic(Runtime::TruthValue value);

    Runtime::TruthValue Underline() const;
    void setUnderline(Runtime::TruthValue value);

    Runtime::TruthValue Strikethrough() const;
    void setStrikethrough(Runtime::TruthValue value);

    std::int16_t Weight() const;
    void setWeight(std::int16_t value);

    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // The adapter to Qt. Both go through the properties, so an observer sees
    // them. A weight outside Qt's 1..1000 (0 means "any") becomes normal; a
    // size of 0 or less keeps the QFont's default size.
    QFont toQFont() const;
    void assignFrom(const QFont &font);

private:
    void notify(Access access, Property property) const;

    std::string m_name;
    Runtime::Currency m_size;
    std::int16_t m_weight = NormalWeight;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    Observer m_observer;
};

} // namespace Platform
