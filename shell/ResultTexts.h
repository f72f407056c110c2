#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ResultTexts {

// A checksum as shown: its 32 bits as unsigned upper-case hexadecimal without
// prefix or leading zeros; "0" for the empty result (an empty or unreadable
// file) and for a checksum of zero.
QString checksumText(std::optional<std::int32_t> checksum);

// A length in bytes as shown: length / 1024 rounded to two decimals, an exact
// half to the even neighbour, with the given decimal separator, no thousands
// separators and no trailing zeros, then " Kb.". Exact for every 64-bit
// length: the rounding is done on whole numbers, never on a binary fraction.
QString sizeText(std::int64_t length, const QString &decimalSeparator);

// The same with the user's decimal separator.
QString sizeText(std::int64_t length);

} // namespace ResultTexts
