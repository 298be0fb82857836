#pragma once

#include <string>
#include <utility>
#include <variant>

namespace coil {

// A calculation that cannot finish says why in a message for the user
// (Chinese, naming the field to fix) instead of ending the program.
struct Fault {
    std::string message;
};

template<class T> class Outcome {
public:
    Outcome(T value)
        : m_state(std::move(value))
    {
    }
    Outcome(Fault fault)
        : m_state(std::move(fault))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    const T& value() const { return std::get<T>(m_state); }
    const Fault& fault() const { return std::get<Fault>(m_state); }

private:
    std::variant<T, Fault> m_state;
};

} // namespace coil
