#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// A printer object whose properties are set by name, so that the dialogs can
// hand their settings to any printer object a caller supplies. The dialogs
// pass on "Copies", "Orientation" (1 portrait, 2 landscape), "PaperSize" (the
// platform's paper numbers) and "PrintQuality" (dots per inch, or -1 draft
// to -4 high), each as a 16-bit value.
class PrinterObject
{
public:
    virtual ~PrinterObject() = default;

    // Sets the property and returns true; returns false, changing nothing,
    // when the object has no such property or refuses the value. An
    // implementation may also fail by throwing; callers that skip failing
    // sets treat both alike.
    virtual bool setProperty(std::string_view name, std::int16_t value) = 0;
};

} // namespace Platform
