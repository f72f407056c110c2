#pragma once

#include <cstdint>

namespace Runtime {

// A two-state value held in 16 bits: true is -1 (all bits set), so that a
// bitwise Not of true is false; false is 0. Any non-zero value reads as true.
using TruthValue = std::int16_t;

inline constexpr TruthValue True = -1;
inline constexpr TruthValue False = 0;

constexpr TruthValue toTruthValue(bool value) noexcept
{
    return value ? True : False;
}

} // namespace Runtime
