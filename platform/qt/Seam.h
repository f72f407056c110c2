#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace Platform {

// Ends the process with a message naming the seam when it is used off the
// application's main thread. A seam's handler is a plain variable that tests
// swap while the entry point may be answering; the real implementations are
// Qt widgets and palettes, which live on that thread too. Without an
// application there is no main thread to hold a caller to.
void requireMainThread(const char *seamName);

// The test seam of one platform entry point: while a handler is set, the
// entry point answers through it instead of its real implementation; an
// empty function puts the real one back. `Handler` is the std::function
// type the entry point's public setter takes.
template<typename Handler> class Seam;

template<typename Result, typename... Args> class Seam<std::function<Result(Args...)>>
{
public:
    using Handler = std::function<Result(Args...)>;

    // `name` names the seam in the thread check's message.
    constexpr explicit Seam(const char *name)
        : m_name(name)
    {
    }
    Seam(const Seam &) = delete;
    Seam &operator=(const Seam &) = delete;

    void set(Handler handler)
    {
        requireMainThread(m_name);
        if (handler)
            m_handler = std::move(handler);
        else
            m_handler.reset();
    }

    // The handler's answer while one is set, otherwise `real`'s.
    template<typename Real> Result callOr(Real &&real, Args... args) const
    {
        requireMainThread(m_name);
        if (m_handler)
            return (*m_handler)(std::forward<Args>(args)...);
        return std::forward<Real>(real)(std::forward<Args>(args)...);
    }

private:
    const char *m_name;
    // Optional, so that the seam is constant-initialised: an entry point may
    // be reached at any time in the program's life, before or after main.
    std::optional<Handler> m_handler;
};

} // namespace Platform

// Defines, inside namespace Platform, the seam `object` of one entry point
// and the entry point's public setter `setter(Handler)`, which callers and
// tests know by name.
#define PLATFORM_SEAM(object, setter, Handler)                                                     \
    static constinit Seam<Handler> object(#setter);                                                \
    void setter(Handler handler)                                                                   \
    {                                                                                              \
        object.set(std::move(handler));                                                            \
    }                                                                                              \
    static_assert(true, "a seam's definition ends with a semicolon")
