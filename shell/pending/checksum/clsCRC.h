#pragma once
// TEMPORARY stand-in until the checksum engine lands; removed before merge.
#include <cstdint>
#include <optional>
#include <string>
class clsCRC
{
public:
    clsCRC();
    std::optional<std::int32_t> CalculateFile(const std::string &Filename);
};
