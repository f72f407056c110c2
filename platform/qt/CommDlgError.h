#pragma once

#include "Seam.h"

#include <cstdint>
#include <utility>

namespace Platform {

// The extended error code of the last common-dialog call: 0 after a call
// that was accepted or cancelled, a code such as 0x3003 (the file name buffer
// is too small) after one that failed. Every dialog entry point sets it.
std::uint32_t CommDlgExtendedError();
void setCommDlgExtendedError(std::uint32_t code);

// Extended error codes every dialog may report: a record of a size the
// entry point does not know, no dialog to be had (no QApplication), no
// memory for what the dialog hands out.
inline constexpr std::uint32_t CDERR_STRUCTSIZE = 0x0001;
inline constexpr std::uint32_t CDERR_INITIALIZATION = 0x0002;
inline constexpr std::uint32_t CDERR_MEMALLOCFAILURE = 0x0009;

// What every entry point checks before it shows its dialog: the record's
// stated size must be the one it knows (else CDERR_STRUCTSIZE), and a
// QApplication must run (else CDERR_INITIALIZATION). True, with the extended
// error cleared and Qt's saved dialog state out of reach (disableQtSettings),
// when both hold.
bool startDialogCall(std::uint32_t statedSize, std::uint32_t knownSize);

// One common-dialog call: the start above, then the seam's handler while one
// is set, else `real`. A scripted dialog so meets the record and the extended
// error exactly as the real dialog would, and is never asked where the real
// one could not be shown.
template<typename Record, typename Real>
std::int32_t callDialog(const Seam<std::function<std::int32_t(Record &)>> &seam, Real &&real,
    Record &record, std::uint32_t knownSize)
{
    if (!startDialogCall(record.lStructSize, knownSize))
        return 0;
    return seam.callOr(std::forward<Real>(real), record);
}

} // namespace Platform
