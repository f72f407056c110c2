#pragma once

#include "RuntimeError.h"

// The number of the run-time error a call raises, 0 when it raises none.
// Any other exception passes through to the test.
template<typename F> int errorOf(F &&call)
{
    try {
        call();
    } catch (const Runtime::RuntimeError &error) {
        return error.number();
    }
    return 0;
}
