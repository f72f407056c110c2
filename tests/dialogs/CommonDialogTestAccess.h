#pragma once

#include "cCommonDialog.h"

#include "DevMode.h"

#include <cstdint>
#include <string>

// Reads what the class keeps to itself. The class names this one friend, so
// every test program that looks inside shares this one definition.
class CommonDialogTestAccess
{
public:
    static const Platform::DEVMODE &lastPrinterDevMode(const cCommonDialog &dialog)
    {
        return dialog.LastPrinterDevMode;
    }
    static std::string TrimAtNull(const std::string &s) { return cCommonDialog::TrimAtNull(s); }
    static std::string FilterPairAt(const std::string &filters, std::int32_t index)
    {
        return cCommonDialog::FilterPairAt(filters, index);
    }
};
