#pragma once

#include <type_traits>
#include <utility>

// Puts a handler on a platform seam (a setXxxHandler entry point) for as long
// as the guard lives, and the real implementation back however the test
// ends: a failed ASSERT returns early, and a handler left behind would
// answer for the tests that follow.
template<typename Handler> class SeamGuard
{
public:
    using Setter = void (*)(Handler);

    SeamGuard(Setter set, std::type_identity_t<Handler> handler)
        : m_set(set)
    {
        m_set(std::move(handler));
    }
    ~SeamGuard() { m_set({}); }
    SeamGuard(const SeamGuard &) = delete;
    SeamGuard &operator=(const SeamGuard &) = delete;

private:
    Setter m_set;
};
