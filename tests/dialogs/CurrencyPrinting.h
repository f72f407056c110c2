#pragma once

#include "Currency.h"

#include <ostream>

namespace Runtime {

// Lets test failures show sizes as numbers, not as raw bytes.
inline void PrintTo(const Currency &value, std::ostream *out)
{
    *out << value.toDouble();
}

} // namespace Runtime
