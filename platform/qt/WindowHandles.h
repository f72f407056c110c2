#pragma once

#include <cstdint>

class QWidget;

namespace Platform {

// Window handles as the dialog records and the shell carry them: 32-bit
// values. A widget gets its handle on first request and keeps it for its
// life; a destroyed widget's handle resolves to no widget. 0 is never a
// handle ("no owner").
class WindowHandles
{
public:
    static std::int32_t handleOf(QWidget *widget);
    // The widget behind a handle, or nullptr for 0, -1, unknown handles and
    // handles of widgets that are gone.
    static QWidget *widgetOf(std::int32_t handle);
};

} // namespace Platform
