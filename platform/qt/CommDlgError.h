#pragma once

#include <cstdint>

namespace Platform {

// The extended error code of the last common-dialog call: 0 after a call
// that was accepted or cancelled, a code such as 0x3003 (the file name buffer
// is too small) after one that failed. Every dialog entry point sets it.
std::uint32_t CommDlgExtendedError();
void setCommDlgExtendedError(std::uint32_t code);

} // namespace Platform
