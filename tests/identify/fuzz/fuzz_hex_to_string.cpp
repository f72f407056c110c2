// Checks HexToString on any text against a plain reading of its rule: one
// byte per two characters, the value of the hexadecimal digits that begin
// the pair, and never a failure.
#include "StringSignature.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::string bytes = StringSignature::HexToString(text);
    check(bytes.size() == (size + 1) / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string pair = text.substr(2 * i, 2);
        std::size_t digits = 0;
        while (digits < pair.size() && isHexDigit(pair[digits]))
            ++digits;
        const unsigned long value
            = digits == 0 ? 0 : std::stoul(pair.substr(0, digits), nullptr, 16);
        check(static_cast<std::uint8_t>(bytes[i]) == value);
    }
    return 0;
}
