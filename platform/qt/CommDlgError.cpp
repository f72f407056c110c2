#include "CommDlgError.h"

namespace Platform {

namespace {
std::uint32_t lastCode = 0;
}

std::uint32_t CommDlgExtendedError()
{
    return lastCode;
}

void setCommDlgExtendedError(std::uint32_t code)
{
    lastCode = code;
}

} // namespace Platform
