#pragma once

#include "UpdateCRC32.h"

#include "ByteArray.h"
#include "TruthValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The CRC-32 engine: reflected polynomial 0xEDB88320, register preset to
// 0xFFFFFFFF, checksum = complemented register (check value 0xCBF43926 for
// "123456789"). An engine holds its own table, its routine and a running
// register; it can be fed one array at once, several in turn, or a whole
// file. Checksums come back as the 32 bits in a signed 32-bit integer.
//
// One engine serves one computation at a time; engines share nothing.
class clsCRC
{
public:
    clsCRC();

    // Feeds every element of the array, lower bound to upper bound, and
    // returns the new Value. A never-sized array feeds nothing and is no
    // failure; an array with bounds but no elements raises error 9 with the
    // register untouched.
    std::int32_t AddBytes(const Runtime::ByteArray &ByteArray);

    // A flag, 0 or -1; it selects nothing. Writing it also clears the register.
    std::int32_t Algorithm() const;
    void setAlgorithm(std::int32_t New_Value);

    // Clear, then AddBytes; a failure leaves the register cleared.
    std::int32_t CalculateBytes(const Runtime::ByteArray &ByteArray);

    // The CRC-32 of the whole file, or nothing when the file is empty, is
    // not a regular file, cannot be read whole, or no file number is free.
    // Never raises. The register changes only when a checksum comes back,
    // and then holds that file's register.
    std::optional<std::int32_t> CalculateFile(const std::string &Filename);

    // The complement of the register.
    std::int32_t Value() const;
    // Stores the number (half to even) into the register as it is, not
    // complemented; error 6 outside the signed 32-bit range, register kept.
    void setValue(double New_Value);

    void Clear();

private:
    void PrepareCRC32();
    void Class_Initialize();

    Runtime::TruthValue m_Algorithm = Runtime::False;
    std::uint32_t m_Register = 0;
    // The byte-loop routine this engine runs, set when it is prepared.
    UpdateCRC32Routine m_Code = nullptr;
    Runtime::TruthValue m_Ready = Runtime::False;
    std::array<std::uint32_t, 256> m_Table {};
};
