#include "clsCRC.h"

#include "FileTable.h"
#include "Rounding.h"
#include "RuntimeError.h"

#include <exception>
#include <span>

namespace {

constexpr std::array<std::uint32_t, 256> TableConstants = crc32TableConstants();
constexpr std::uint32_t ClearedRegister = 0xFFFFFFFFu;

} // namespace

clsCRC::clsCRC()
{
    Class_Initialize();
}

void clsCRC::Class_Initialize()
{
    setAlgorithm(0);
}

std::int32_t clsCRC::AddBytes(const Runtime::ByteArray &ByteArray)
{
    std::size_t ByteSize = 0;
    try {
        ByteSize = static_cast<std::size_t>(
            std::int64_t(ByteArray.upperBound()) - std::int64_t(ByteArray.lowerBound()) + 1);
    } catch (const Runtime::RuntimeError &) {
        // A never-sized array has no bounds: there is nothing to feed.
        return Value();
    }
    // Raises error 9 for an array with bounds but no elements, before the
    // routine could be asked to feed 0 bytes.
    const std::uint8_t *const firstByte = ByteArray.elementAddress(ByteArray.lowerBound());
    CallWindowProcA(m_Code, &m_Register, firstByte, m_Table.data(), ByteSize);
    return Value();
}

std::int32_t clsCRC::Algorithm() const
{
    return m_Algorithm;
}

void clsCRC::setAlgorithm(std::int32_t New_Value)
{
    m_Algorithm = Runtime::toTruthValue(New_Value != 0);
    if (!m_Ready)
        PrepareCRC32();
    Clear();
}

std::int32_t clsCRC::CalculateBytes(const Runtime::ByteArray &ByteArray)
{
    Clear();
    return AddBytes(ByteArray);
}

std::optional<std::int32_t> clsCRC::CalculateFile(const std::string &Filename)
{
    using Runtime::FileTable;
    try {
        if (FileTable::fileLength(Filename) == 0)
            return std::nullopt;

        FileTable &files = FileTable::instance();
        const int number = files.freeFile();
        files.openForBinaryRead(number, Filename);
        FileTable::CloseGuard guard(number);
        if (files.lengthOf(number) == 0)
            return std::nullopt;

        // The file streams through a register of its own, so that a file that
        // cannot be read to its end leaves the engine's register as it was.
        std::uint32_t fileRegister = ClearedRegister;
        files.readWhole(number, [&](std::span<std::uint8_t> piece) {
            CallWindowProcA(m_Code, &fileRegister, piece.data(), m_Table.data(), piece.size());
            return true;
        });
        files.close(number);

        m_Register = fileRegister;
        return Value();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::int32_t clsCRC::Value() const
{
    return static_cast<std::int32_t>(~m_Register);
}

void clsCRC::setValue(double New_Value)
{
    m_Register = static_cast<std::uint32_t>(Runtime::toLong(New_Value));
}

void clsCRC::Clear()
{
    m_Register = ClearedRegister;
}

void clsCRC::PrepareCRC32()
{
    for (std::size_t index = 0; index < m_Table.size(); ++index)
        m_Table[index] = TableConstants[index];
    m_Code = &UpdateCRC32;
    m_Ready = Runtime::True;
}
