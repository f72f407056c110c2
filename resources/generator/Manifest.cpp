/*
 * Joins a fixed list of manifest lines into one string, with CR LF between them.
 */
#include "Manifest.h"

#include <array>

namespace Assets {

namespace {

// The description keeps its trailing blanks; loaders and tools that
// compare manifests byte for byte see them.
constexpr std::array<const char *, 16> Lines = {
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
    R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)",
    R"(<assemblyIdentity)",
    R"(   type="win32")",
    R"(   processorArchitecture="*")",
    R"(   version="6.0.0.0")",
    R"(   name="name"/>)",
    R"(<description>XP Manifest           </description>)",
    R"(<dependency>)",
    R"(   <dependentAssembly>)",
    R"(      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls")",
    R"(                        version="6.0.0.0" language="*")",
    R"(                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df"/>)",
    R"(   </dependentAssembly>)",
    R"(</dependency>)",
    R"(</assembly>)",
};

} // namespace

std::string manifestText()
{
    std::string text;
    // Lines are copied verbatim, including their leading spaces and the trailing blanks inside the
    // description.
    for (const char *line : Lines) {
        // The separator goes before every line but the first, so the text ends without a line
        // break; sixteen lines give fifteen separators.
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

} // namespace Assets
