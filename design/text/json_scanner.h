#pragma once

#include "design/text/charconv_fallback.h"
#include "design/text/utf8.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

// Why this file is fast machinery: a design file, and each line of the
// command line's --jsonl input, is read by it, and a document tree would cost
// more than the design it holds. Pinned by the design-file tests
// (tests/cli_test.cpp, tests/files_test.cpp) and by fuzz/fuzz_design_file.cpp,
// which holds it against a well-kept JSON parser on every input it finds.
//
// JSON (RFC 8259) read once, front to back, as a series of events for a
// handler, without building a document: the strings and keys handed over
// point into the text itself where it has no escapes, and into one buffer
// otherwise. The handler stops the reading by returning false; a text that
// is no JSON stops it with the place and what is wrong there.
namespace coil {

// The handler's events, as JsonScanner calls them:
//   bool null(); bool boolean(bool); bool number_integer(std::int64_t);
//   bool number_unsigned(std::uint64_t); bool number_float(double);
//   bool number_beyond_range();            (a number no double holds)
//   bool string(std::string_view); bool key(std::string_view);
//   bool start_object(); bool end_object(); bool start_array(); bool end_array();
//   bool syntax_error(std::size_t position, std::string_view what);
template<class Handler> class JsonScanner {
public:
    JsonScanner(std::string_view text, Handler& handler)
        : m_text(text)
        , m_handler(handler)
    {
    }

    // True when the text was one JSON value and the handler took all of it.
    bool Scan()
    {
        SkipBlanks();
        if (!Value(0))
            return false;
        SkipBlanks();
        if (m_at != m_text.size())
            return Error("JSON 值之后还有多余的内容");
        return true;
    }

private:
    // Deeper than this is no design; it is refused rather than followed.
    static constexpr int kDeepest = 64;

    bool Error(std::string_view what) { return m_handler.syntax_error(m_at, what); }

    // Kept inline: it is called between every two tokens, and the command
    // line's input mostly has no blank to skip.
    [[gnu::always_inline]] void SkipBlanks()
    {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_at;
        }
    }

    bool Value(int depth)
    {
        if (m_at == m_text.size())
            return Error("输入在这里就结束了，缺少一个值");
        switch (m_text[m_at]) {
        case '{':
            return Object(depth);
        case '[':
            return Array(depth);
        case '"': {
            std::string_view s;
            return String(s) && m_handler.string(s);
        }
        case 't':
            return Word("true") && m_handler.boolean(true);
        case 'f':
            return Word("false") && m_handler.boolean(false);
        case 'n':
            return Word("null") && m_handler.null();
        default:
            return Number();
        }
    }

    bool Word(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return Error("无法识别的值（应为对象、数组、文本、数字、true、false 或 null）");
        m_at += word.size();
        return true;
    }

    bool At(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }

    bool Object(int depth)
    {
        if (depth >= kDeepest)
            return Error("嵌套太深");
        ++m_at;
        if (!m_handler.start_object())
            return false;
        return Members(
            '}', "这里应为逗号 , 或对象的结尾 }", [&] { return Member(depth); },
            [&] { return m_handler.end_object(); });
    }

    // "key": value
    bool Member(int depth)
    {
        if (!At('"'))
            return Error("这里应为用引号括起来的键");
        std::string_view name;
        if (!String(name) || !m_handler.key(name))
            return false;
        SkipBlanks();
        if (!At(':'))
            return Error("键之后应为冒号 :");
        ++m_at;
        SkipBlanks();
        return Value(depth + 1);
    }

    bool Array(int depth)
    {
        if (depth >= kDeepest)
            return Error("嵌套太深");
        ++m_at;
        if (!m_handler.start_array())
            return false;
        return Members(
            ']', "这里应为逗号 , 或数组的结尾 ]", [&] { return Value(depth + 1); },
            [&] { return m_handler.end_array(); });
    }

    // The members of an object or the elements of an array, each read by
    // `read`, a comma apart, up to `close`.
    template<class Read, class End> bool Members(char close, std::string_view fault, Read read, End end)
    {
        SkipBlanks();
        if (At(close)) {
            ++m_at;
            return end();
        }
        for (;;) {
            SkipBlanks();
            if (!read())
                return false;
            SkipBlanks();
            if (At(',')) {
                ++m_at;
                continue;
            }
            if (At(close)) {
                ++m_at;
                return end();
            }
            return Error(fault);
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number()
    {
        const std::size_t start = m_at;
        const auto digits = [this] {
            const std::size_t from = m_at;
            while (m_at < m_text.size() && IsDigit(m_text[m_at]))
                ++m_at;
            return m_at > from;
        };
        bool whole = true;
        if (m_at < m_text.size() && m_text[m_at] == '-')
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == '0') {
            ++m_at;
        } else if (!digits()) {
            m_at = start;
            return Error("无法识别的值（应为对象、数组、文本、数字、true、false 或 null）");
        }
        if (m_at < m_text.size() && m_text[m_at] == '.') {
            ++m_at;
            whole = false;
            if (!digits())
                return Error("小数点之后应有数字");
        }
        if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            whole = false;
            if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (!digits())
                return Error("指数之后应有数字");
        }
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        // A whole number as the integer it is where one holds it.
        if (whole) {
            if (*first == '-') {
                std::int64_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc())
                    return m_handler.number_integer(n);
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc())
                    return m_handler.number_unsigned(n);
            }
        }
        double x = 0;
        if (DoubleFromChars(first, last, x).ec == std::errc())
            return m_handler.number_float(x);
        // Beyond what from_chars reports: a number too small reads as C reads
        // it (zero or a subnormal), one too large is no number at all.
        const std::string copy(first, last);
        errno = 0;
        x = std::strtod(copy.c_str(), nullptr);
        if (!std::isfinite(x))
            return m_handler.number_beyond_range();
        return m_handler.number_float(x);
    }

    static void AppendUtf8(std::uint32_t c, std::string& out)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Four hexadecimal digits after "\u".
    bool Hex4(std::uint32_t& value)
    {
        if (m_text.size() - m_at < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at + static_cast<std::size_t>(i)];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        m_at += 4;
        return true;
    }

    // A string at m_at (its opening quote) into `s`: the text itself when it
    // has no escapes, else the buffer with them decoded.
    bool String(std::string_view& s)
    {
        ++m_at;
        const std::size_t start = m_at;
        bool escaped = false;
        for (;;) {
            if (m_at == m_text.size())
                return Error("文本没有结束，缺少右引号");
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"')
                break;
            if (c < 0x20)
                return Error("文本中有控制字符，要写成转义形式（如 \\n）");
            if (c == '\\') {
                if (!escaped) {
                    m_buffer.assign(m_text.substr(start, m_at - start));
                    escaped = true;
                }
                if (!Escape())
                    return false;
                continue;
            }
            std::size_t length = 1;
            if (c >= 0x80
                && (length
                       = Utf8Length(reinterpret_cast<const unsigned char*>(m_text.data() + m_at), m_text.size() - m_at))
                    == 0)
                return Error("文本不是有效的 UTF-8");
            if (escaped)
                m_buffer.append(m_text.substr(m_at, length));
            m_at += length;
        }
        s = escaped ? std::string_view(m_buffer) : m_text.substr(start, m_at - start);
        ++m_at;
        return true;
    }

    bool Escape()
    {
        ++m_at;
        if (m_at == m_text.size())
            return Error("文本没有结束，缺少右引号");
        const char c = m_text[m_at++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            m_buffer += c;
            return true;
        case 'b':
            m_buffer += '\b';
            return true;
        case 'f':
            m_buffer += '\f';
            return true;
        case 'n':
            m_buffer += '\n';
            return true;
        case 'r':
            m_buffer += '\r';
            return true;
        case 't':
            m_buffer += '\t';
            return true;
        case 'u':
            break;
        default:
            --m_at;
            return Error("无效的转义（\\ 之后只能是 \" \\ / b f n r t u）");
        }
        std::uint32_t code = 0;
        if (!Hex4(code))
            return Error("\\u 之后应为四位十六进制数");
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Error("\\u 转义中有单独的低位代理");
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (m_text.substr(m_at, 2) != "\\u")
                return Error("\\u 转义中的高位代理之后应为低位代理");
            m_at += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return Error("\\u 转义中的高位代理之后应为低位代理");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code, m_buffer);
        return true;
    }

    std::string_view m_text;
    Handler& m_handler;
    std::size_t m_at = 0;
    std::string m_buffer;
};

} // namespace coil
