#pragma once

#include "design/text/charconv_fallback.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Texts as a JSON string holds them, numbers as JSON writes them, and the
// user's texts as our messages quote them.
namespace coil {

// Appends to a string through a buffer of its own: a character or a short
// piece goes in without a call to the string's members, which a JSON result
// of thousands of them otherwise spends a tenth of its time in. What is
// buffered goes to the string when the buffer is full, when a long piece
// comes, and when the writer goes.
class JsonOut {
public:
    explicit JsonOut(std::string& out)
        : m_out(out)
    {
    }
    ~JsonOut() { Flush(); }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    // The length written so far, the string's and the buffer's.
    std::size_t size() const { return m_out.size() + m_used; }
    void Put(char c)
    {
        if (m_used == kRoom)
            Flush();
        m_buffer[m_used++] = c;
    }
    void Add(std::string_view text)
    {
        if (text.size() > kRoom - m_used) {
            Flush();
            if (text.size() > kRoom / 4) {
                m_out.append(text);
                return;
            }
        }
        std::memcpy(m_buffer + m_used, text.data(), text.size());
        m_used += text.size();
    }
    // The `count` bytes written from `begin` on, written again.
    void Repeat(std::size_t begin, std::size_t count)
    {
        Flush();
        m_out.append(m_out, begin, count);
    }
    void PopBack()
    {
        if (m_used > 0)
            --m_used;
        else
            m_out.pop_back();
    }
    // Room for `count` bytes (at most a quarter of the buffer) at the end, to
    // be written there and kept by Keep.
    char* Open(std::size_t count)
    {
        if (count > kRoom - m_used)
            Flush();
        return m_buffer + m_used;
    }
    void Keep(std::size_t count) { m_used += count; }
    void Flush()
    {
        if (m_used == 0)
            return;
        m_out.append(m_buffer, m_used);
        m_used = 0;
    }

private:
    static constexpr std::size_t kRoom = 4096;
    std::string& m_out;
    std::size_t m_used = 0;
    char m_buffer[kRoom];
};

// Appends `text` as a JSON string; anything that is not UTF-8 becomes U+FFFD.
void AppendJsonString(std::string_view text, std::string& out);
void AppendJsonString(std::string_view text, JsonOut& out);

// A text the user gave, for a message: a long one cut at a character
// boundary (with "…"), line breaks and other control characters written as
// JSON writes them, so that the message stays on one line.
std::string CutForMessage(std::string_view text, std::size_t most = 40);

// The same in quotes.
std::string QuotedForMessage(std::string_view text);

// A number as a JSON number and as the text it stands for: the shortest text
// that reads back as the same value (10 → "10", 0.3 → "0.3"), written at
// `room` (kShortestRoom bytes); its length.
template<class T> std::size_t WriteNumberText(T value, char* room)
{
    const auto [end, ec] = [&] {
        if constexpr (std::is_same_v<T, double>)
            return ShortestChars(room, room + kShortestRoom, value);
        else
            return std::to_chars(room, room + kShortestRoom, value);
    }();
    return ec == std::errc() ? static_cast<std::size_t>(end - room) : 0;
}

template<class T> void AppendNumberText(T value, JsonOut& out)
{
    out.Keep(WriteNumberText(value, out.Open(kShortestRoom)));
}

template<class T> void AppendNumberText(T value, std::string& out)
{
    char room[kShortestRoom];
    out.append(room, WriteNumberText(value, room));
}

} // namespace coil
