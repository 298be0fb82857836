#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace coil {

// A calculation that cannot finish says why in a message for the user
// (Chinese, naming the field to fix) instead of ending the program.
struct Fault {
    std::string message;
};

// A value, or why there is none: a message (Fault), or what a caller needs
// to say it in its own words.
template<class T, class F = Fault> class Outcome {
public:
    Outcome(T value)
        : m_state(std::move(value))
    {
    }
    Outcome(F fault)
        : m_state(std::move(fault))
    {
    }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const F& fault() const { return std::get<F>(m_state); }

private:
    std::variant<T, F> m_state;
};

// What every message about a value too large (or too small) to calculate
// with says of it.
inline constexpr std::string_view kOutOfRange = "超出了可计算的范围";

// “field”的数值超出了可计算的范围，请检查后重新输入。
inline Fault OutOfRangeFault(std::string_view field)
{
    std::string message = "“";
    message += field;
    message += "”的数值";
    message += kOutOfRange;
    message += "，请检查后重新输入。";
    return Fault {std::move(message)};
}

} // namespace coil
