/*
 * Gives each widget a lasting 32-bit handle on first request, recorded both in a registry keyed by
 * handle and as a property on the widget. Later requests read the property; widgetOf resolves
 * through guarded pointers; destruction removes the entry.
 */
#include "WindowHandles.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace Platform {

namespace {

struct Registry
{
    QHash<std::int32_t, QPointer<QWidget>> widgets;
    // Starts away from small numbers so a handle is never mistaken for a
    // count, an index or -1.
    std::int32_t next = 0x10000;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

const char *const HandleProperty = "veridaneWindowHandle";

} // namespace

std::int32_t WindowHandles::handleOf(QWidget *widget)
{
    if (!widget)
        return 0;
    const QVariant known = widget->property(HandleProperty);
    // A widget that already carries the property returns it without touching the registry.
    if (known.isValid())
        return known.toInt();
    Registry &r = registry();
    const std::int32_t handle = r.next;
    // Handles advance by 4 from 0x10000 (0x10000, then 0x10004) and are never reused.
    r.next += 4;
    r.widgets.insert(handle, widget);
    widget->setProperty(HandleProperty, handle);
    QObject::connect(widget, &QObject::destroyed, [handle] { registry().widgets.remove(handle); });
    return handle;
}

QWidget *WindowHandles::widgetOf(std::int32_t handle)
{
    const auto it = registry().widgets.constFind(handle);
    // QPointer yields nullptr once the widget is gone, even before the destroyed handler removes
    // its entry.
    return it == registry().widgets.constEnd() ? nullptr : it.value().data();
}

} // namespace Platform
