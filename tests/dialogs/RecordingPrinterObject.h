#pragma once

#include "PrinterObject.h"
#include "RuntimeError.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A printer object that records every set tried on it, in order, and
// refuses the names it is told to: by returning false, or by throwing as a
// late-bound call that cannot find its property does.
class RecordingPrinterObject : public Platform::PrinterObject
{
public:
    struct Set
    {
        std::string name;
        std::int16_t value;
        bool operator==(const Set &) const = default;
    };

    enum class Refusal { ReturnFalse, Throw };

    explicit RecordingPrinterObject(
        std::set<std::string> refused = {}, Refusal refusal = Refusal::ReturnFalse)
        : m_refused(std::move(refused))
        , m_refusal(refusal)
    {
    }

    bool setProperty(std::string_view name, std::int16_t value) override
    {
        tried.push_back({std::string(name), value});
        if (m_refused.count(std::string(name))) {
            if (m_refusal == Refusal::Throw)
                Runtime::raiseError(438, "object does not support this property");
            return false;
        }
        applied.push_back({std::string(name), value});
        return true;
    }

    std::vector<Set> tried;
    std::vector<Set> applied;

private:
    std::set<std::string> m_refused;
    Refusal m_refusal;
};
