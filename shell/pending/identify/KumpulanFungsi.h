#pragma once
// TEMPORARY stand-in until identification lands; removed before merge.
#include <string>
namespace KumpulanFungsi {
std::string DetectPacker(const std::string &FilePath);
std::string DetectCompiler(const std::string &FilePath);
std::string GetFileTypeDescription(const std::string &FilePath);
} // namespace KumpulanFungsi
