#include "UpdateCRC32.h"

#include <isa-l/crc.h>

void UpdateCRC32(std::uint32_t *crcRegister, const std::uint8_t *firstByte,
    const std::uint32_t * /*table*/, std::size_t count)
{
    // ISA-L complements the register on entry and on exit (it takes and
    // gives finished checksums); the engine's register is not complemented.
    const std::uint32_t start = *crcRegister;
    *crcRegister = ~crc32_gzip_refl(~start, firstByte, count);
}

void UpdateCRC32ByTable(std::uint32_t *crcRegister, const std::uint8_t *firstByte,
    const std::uint32_t *table, std::size_t count)
{
    std::uint32_t value = *crcRegister;
    for (std::size_t i = 0; i < count; ++i)
        value = (value >> 8) ^ table[(value ^ firstByte[i]) & 0xFFu];
    *crcRegister = value;
}
