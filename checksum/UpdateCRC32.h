#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The byte loop of the CRC-32 engine and the call that runs it.
//
// Every routine here keeps one contract: it reads the register through its
// first argument once, feeds `count` bytes from `firstByte` on in ascending
// address order, writes the new register back once, and changes nothing
// else. The register is the plain running register, not complemented. The
// engine never calls a routine with a count of 0.

// The reflected CRC-32 lookup table of polynomial 0xEDB88320: entry n is n
// put through eight one-bit steps.
constexpr std::array<std::uint32_t, 256> crc32TableConstants()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t value = n;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[n] = value;
    }
    return table;
}

using UpdateCRC32Routine = void (*)(std::uint32_t *crcRegister, const std::uint8_t *firstByte,
    const std::uint32_t *table, std::size_t count);

// The routine the engine runs: the CPU's carry-less multiply kernel through
// ISA-L, which picks the widest one the processor offers. Identical in result
// to the table step for every length, alignment and starting register; it
// does not need the table.
void UpdateCRC32(std::uint32_t *crcRegister, const std::uint8_t *firstByte,
    const std::uint32_t *table, std::size_t count);

// The per-byte table step, one lookup, one shift and two exclusive-ors per
// byte: the reference the fast routine is held to.
void UpdateCRC32ByTable(std::uint32_t *crcRegister, const std::uint8_t *firstByte,
    const std::uint32_t *table, std::size_t count);

// Runs a byte-loop routine with its four arguments, in order. The engine
// calls its routine only through here, so this is the one place where the
// routine's arguments meet it; nothing comes back that it would use.
inline void CallWindowProcA(UpdateCRC32Routine routine, std::uint32_t *crcRegister,
    const std::uint8_t *firstByte, const std::uint32_t *table, std::size_t count)
{
    routine(crcRegister, firstByte, table, count);
}
