/*
 * Keeps the process's single map from context handles to owned QPrinters: adopt stores a printer
 * under a fresh handle, printerOf looks one up, and DeleteDC erases the entry, destroying its
 * printer.
 */
#include "PrinterDeviceContexts.h"

#include <QPrinter>

#include <unordered_map>

namespace Platform {

namespace {

struct Registry
{
    std::unordered_map<std::int32_t, std::unique_ptr<QPrinter>> printers;
    // Its own range, apart from window handles and global memory handles.
    std::int32_t next = 0x02000000;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::int32_t PrinterDeviceContexts::adopt(std::unique_ptr<QPrinter> printer)
{
    Registry &r = registry();
    const std::int32_t handle = r.next;
    // Handles step by 4 and are never handed out twice: the first is 0x02000000, the second
    // 0x02000004.
    r.next += 4;
    r.printers.emplace(handle, std::move(printer));
    return handle;
}

QPrinter *PrinterDeviceContexts::printerOf(std::int32_t handle)
{
    const auto it = registry().printers.find(handle);
    return it == registry().printers.end() ? nullptr : it->second.get();
}

std::size_t PrinterDeviceContexts::liveCount()
{
    return registry().printers.size();
}

bool DeleteDC(std::int32_t handle)
{
    // erase counts removed entries, so 0 means unknown or already deleted.
    return registry().printers.erase(handle) > 0;
}

} // namespace Platform
