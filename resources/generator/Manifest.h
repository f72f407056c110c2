#pragma once

#include <string>

namespace Assets {

// The application manifest: asks for version 6 of the common controls,
// which gives the windows the desktop's visual style. UTF-8 without a
// byte-order mark, lines joined by CR LF, no line break after the last.
std::string manifestText();

} // namespace Assets
