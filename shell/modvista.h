#pragma once

#include "TruthValue.h"

namespace modvista {

// Prepares the platform's common controls so that the windows created
// afterwards take the desktop's visual style. True when the call into the
// platform raised no run-time error, false when it did; the outcome of the
// preparation itself plays no part.
Runtime::TruthValue InitVisualStyles();

} // namespace modvista
