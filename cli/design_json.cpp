#include "cli/design_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace coil::cli {
namespace {

using Json = nlohmann::json;

enum class Section { Secondary, TopLoad, Bank };
constexpr std::array<std::string_view, 3> kSectionNames {"secondary", "top_load", "bank"};

enum class Kind {
    Text, // a text typed into a field; a JSON number stands for its shortest text
    Wire, // 0 to 7, or null
    Shape, // "sphere", "area", or null
    CapKind, // 1 to 5
};

struct Field {
    Section section;
    std::string_view name;
    Kind kind;
    bool required;
    std::string_view meaning; // for the messages
};

constexpr std::array<Field, 13> kFields {{
    {Section::Secondary, "diameter", Kind::Text, true, "次级直径(cm)"},
    {Section::Secondary, "turns", Kind::Text, false, "绕的匝数"},
    {Section::Secondary, "height", Kind::Text, false, "绕的高度(cm)"},
    {Section::Secondary, "wire", Kind::Wire, true, "漆包线规格"},
    {Section::Secondary, "custom_wire", Kind::Text, false, "自定义漆包线外径(mm)"},
    {Section::TopLoad, "shape", Kind::Shape, true, "顶端形状"},
    {Section::TopLoad, "diameter", Kind::Text, false, "球体直径(cm)"},
    {Section::TopLoad, "area", Kind::Text, false, "表面积(cm²)"},
    {Section::Bank, "supply_voltage", Kind::Text, true, "电源电压(V)"},
    {Section::Bank, "supply_current", Kind::Text, true, "电源电流(mA)"},
    {Section::Bank, "cap_rating", Kind::Text, true, "电容耐压(V)"},
    {Section::Bank, "cap_capacitance", Kind::Text, true, "电容容量(pF)"},
    {Section::Bank, "kind", Kind::CapKind, true, "电容类型"},
}};

// Index of each field in kFields, to name the targets below.
enum FieldIndex : std::size_t {
    kDiameter,
    kTurns,
    kHeight,
    kWire,
    kCustomWire,
    kShape,
    kSphereDiameter,
    kArea,
    kSupplyVoltage,
    kSupplyCurrent,
    kCapRating,
    kCapCapacitance,
    kCapKind,
};

std::string_view SectionName(Section s) { return kSectionNames[static_cast<std::size_t>(s)]; }

std::string KeyPath(const Field& f) { return std::string(SectionName(f.section)) + "." + std::string(f.name); }

// What a byte is to a JSON string: a character that stands as it is, one
// that needs escaping, the lead byte of a UTF-8 sequence of 2, 3 or 4 bytes,
// or a byte that starts no UTF-8 at all.
enum ByteKind : unsigned char { kPlain, kEscaped, kLead2, kLead3, kLead4, kNoUtf8 };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds {};
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20 || b == '"' || b == '\\')
            kinds[b] = kEscaped;
        else if (b < 0x80)
            kinds[b] = kPlain;
        else if (b >= 0xC2 && b <= 0xDF)
            kinds[b] = kLead2;
        else if (b >= 0xE0 && b <= 0xEF)
            kinds[b] = kLead3;
        else if (b >= 0xF0 && b <= 0xF4)
            kinds[b] = kLead4;
        else
            kinds[b] = kNoUtf8;
    }
    return kinds;
}();

bool Continues(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the UTF-8 sequence at `s` (with `left` bytes left) whose lead
// byte is of `kind`; 0 for an overlong form, a surrogate, a value beyond
// U+10FFFF or a sequence cut short.
std::size_t Utf8Length(const unsigned char* s, std::size_t left, ByteKind kind)
{
    switch (kind) {
    case kLead2:
        return left >= 2 && Continues(s[1]) ? 2 : 0;
    case kLead3:
        if (left < 3 || !Continues(s[1]) || !Continues(s[2]))
            return 0;
        if ((s[0] == 0xE0 && s[1] < 0xA0) || (s[0] == 0xED && s[1] >= 0xA0))
            return 0;
        return 3;
    case kLead4:
        if (left < 4 || !Continues(s[1]) || !Continues(s[2]) || !Continues(s[3]))
            return 0;
        if ((s[0] == 0xF0 && s[1] < 0x90) || (s[0] == 0xF4 && s[1] >= 0x90))
            return 0;
        return 4;
    default:
        return 0;
    }
}

// Appends `text` with the control characters written as JSON writes them (and
// the quote and the backslash too when `json`); a byte that is no UTF-8
// becomes U+FFFD.
void AppendEscaped(std::string_view text, bool json, std::string& out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Runs of bytes that stand as they are go out in one piece.
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = bytes[i];
        const ByteKind kind = kByteKinds[c];
        if (kind == kPlain || (!json && (c == '"' || c == '\\'))) {
            ++i;
            continue;
        }
        if (kind != kEscaped) {
            if (const std::size_t n = Utf8Length(bytes + i, size - i, kind)) {
                i += n;
                continue;
            }
        }
        out.append(text.data() + run, i - run);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += "\xEF\xBF\xBD"; // U+FFFD for a byte that is no UTF-8
            }
        }
        run = ++i;
    }
    out.append(text.data() + run, size - run);
}

// A text the user gave, for a message: a long one cut at a character
// boundary, line breaks and other control characters written as JSON writes
// them, so that the message stays on one line.
std::string Cut(std::string_view text, std::size_t most = 40)
{
    std::size_t cut = text.size();
    if (cut > most) {
        cut = most;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string shown;
    AppendEscaped(text.substr(0, cut), false, shown);
    if (cut < text.size())
        shown += "…";
    return shown;
}

std::string Shown(std::string_view text) { return "\"" + Cut(text) + "\""; }

// Chinese text and a word in Latin letters or digits stand a blank apart.
std::string Joined(std::string_view chinese, std::string_view rest)
{
    std::string text(chinese);
    if (!rest.empty() && static_cast<unsigned char>(rest[0]) < 0x80)
        text += ' ';
    text += rest;
    return text;
}

std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "，是不是 diameter？" for a key one or two letters away from a known one.
template<class Names> std::string Suggestion(std::string_view key, const Names& names)
{
    for (std::string_view name : names)
        if (EditDistance(key, name) <= 2)
            return "（是不是 " + std::string(name) + "？）";
    return {};
}

template<class Names> std::string Listed(const Names& names)
{
    std::string list;
    for (std::string_view name : names) {
        if (!list.empty())
            list += "、";
        list += name;
    }
    return list;
}

std::vector<std::string_view> KeysOf(Section s)
{
    std::vector<std::string_view> names;
    for (const Field& f : kFields)
        if (f.section == s)
            names.push_back(f.name);
    return names;
}

std::string_view Expected(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return "文本或数字";
    case Kind::Wire:
        return "0 到 7 的整数，或 null（没有选择漆包线）";
    case Kind::Shape:
        return "\"sphere\"、\"area\"，或 null（没有选择顶端形状）";
    case Kind::CapKind:
        return "1 到 5 的整数";
    }
    return {};
}

// Shortest text that reads back as the same double: 10 → "10", 0.3 → "0.3".
template<class T> void AssignNumberText(T value, std::string& text)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(buffer, ec == std::errc() ? end : buffer);
}

// The SAX events of one design: a top object of three sections, each an
// object of scalars. Anything else stops the parse with a message.
class Reader {
public:
    explicit Reader(DesignInputs& in)
        : m_in(in)
    {
        m_in.diameter.clear();
        m_in.turns.clear();
        m_in.height.clear();
        m_in.wire.reset();
        m_in.customWire.reset();
        m_in.shape.reset();
        m_in.sphereDiameter.reset();
        m_in.area.reset();
        m_in.supplyVoltage.clear();
        m_in.supplyCurrent.clear();
        m_in.capRating.clear();
        m_in.capCapacitance.clear();
        m_in.kind = 0;
    }

    const std::string& message() const { return m_message; }
    bool finished() const { return m_finished; }

    bool null()
    {
        return Scalar([] { return std::string("null"); }, [&](const Field& f) { return SetNull(f); });
    }
    bool boolean(bool b)
    {
        const std::string_view shown = b ? "true" : "false";
        return Scalar([&] { return std::string(shown); }, [&](const Field& f) { return WrongType(f, shown); });
    }
    bool number_integer(Json::number_integer_t n) { return Number(n); }
    bool number_unsigned(Json::number_unsigned_t n) { return Number(n); }
    bool number_float(Json::number_float_t x, const Json::string_t&) { return Number(x); }
    bool string(Json::string_t& s)
    {
        return Scalar([&] { return "文本 " + Shown(s); }, [&](const Field& f) { return SetString(f, s); });
    }
    bool binary(Json::binary_t&) { return Fail("输入中有二进制数据，需要 JSON 文本。"); }

    bool start_object(std::size_t)
    {
        if (m_depth == 0) {
            m_depth = 1;
            return true;
        }
        if (m_depth == 1) {
            m_depth = 2;
            return true;
        }
        return WrongType(kFields[m_field], "对象");
    }
    bool end_object()
    {
        if (m_depth == 2) {
            m_depth = 1;
            return SectionComplete(m_section);
        }
        m_depth = 0;
        for (std::size_t s = 0; s < kSectionNames.size(); ++s)
            if (!(m_sectionsSeen & (1u << s)))
                return Fail("缺少必需的键 " + std::string(kSectionNames[s]) + "。");
        m_finished = true;
        return true;
    }
    bool start_array(std::size_t)
    {
        return Scalar([] { return std::string("数组"); }, [&](const Field& f) { return WrongType(f, "数组"); });
    }
    bool end_array() { return true; }

    bool key(Json::string_t& name)
    {
        if (m_depth == 1) {
            const auto it = std::find(kSectionNames.begin(), kSectionNames.end(), name);
            if (it == kSectionNames.end())
                return Fail("不认识的键 " + Shown(name) + Suggestion(name, kSectionNames) + "；顶层可用的键："
                    + Listed(kSectionNames) + "。");
            const auto s = static_cast<std::size_t>(it - kSectionNames.begin());
            if (m_sectionsSeen & (1u << s))
                return Fail("键 " + name + " 出现了两次。");
            m_sectionsSeen |= 1u << s;
            m_section = static_cast<Section>(s);
            return true;
        }
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (kFields[i].section != m_section || kFields[i].name != name)
                continue;
            if (m_fieldsSeen & (1u << i))
                return Fail("键 " + KeyPath(kFields[i]) + " 出现了两次。");
            m_fieldsSeen |= 1u << i;
            m_field = i;
            return true;
        }
        const auto names = KeysOf(m_section);
        return Fail("不认识的键 " + std::string(SectionName(m_section)) + "." + Cut(name) + Suggestion(name, names)
            + "；" + std::string(SectionName(m_section)) + " 中可用的键：" + Listed(names) + "。");
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        // A number beyond the double range is valid JSON that no double holds.
        if (e.id == 406 && m_depth == 2) {
            const Field& f = kFields[m_field];
            return Fail(KeyPath(f) + " 的数超出了 JSON 数的范围；要照原样使用它，请写成文本，例如 \"1e400\"。");
        }
        std::string what = e.what();
        if (const auto close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        return Fail("输入不是有效的 JSON（" + Cut(what, 300) + "）。");
    }

private:
    // A scalar (or an array, refused as one) where the current depth expects
    // a value: at the top, for a section, or for a field. `shown` describes
    // the value for a message.
    template<class Shown, class SetField> bool Scalar(Shown shown, SetField set)
    {
        if (m_depth == 0)
            return Fail("输入应为一个 JSON 对象 {\"secondary\": {…}, \"top_load\": {…}, \"bank\": {…}}，"
                + Joined("实际是", shown()) + "。");
        if (m_depth == 1)
            return Fail("键 " + std::string(SectionName(m_section)) + " 应为对象，" + Joined("实际是", shown()) + "。");
        return set(kFields[m_field]);
    }

    template<class T> static std::string ShownNumber(T value)
    {
        std::string text;
        AssignNumberText(value, text);
        return "数 " + text;
    }

    template<class T> bool Number(T value)
    {
        return Scalar([&] { return ShownNumber(value); }, [&](const Field& f) { return SetNumber(f, value); });
    }

    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    bool WrongType(const Field& f, std::string_view shown)
    {
        return Fail(KeyPath(f) + "（" + std::string(f.meaning) + "）" + Joined("应为", Expected(f.kind)) + "，"
            + Joined("实际是", shown) + "。");
    }

    bool OutOfRange(const Field& f, std::string_view shown)
    {
        return Fail(KeyPath(f) + "（" + std::string(f.meaning) + "）超出范围：" + Joined("应为", Expected(f.kind))
            + "，" + Joined("实际是", shown) + "。");
    }

    std::string& TextOf(std::size_t field)
    {
        switch (field) {
        case kDiameter:
            return m_in.diameter;
        case kTurns:
            return m_in.turns;
        case kHeight:
            return m_in.height;
        case kCustomWire:
            return m_in.customWire.emplace();
        case kSphereDiameter:
            return m_in.sphereDiameter.emplace();
        case kArea:
            return m_in.area.emplace();
        case kSupplyVoltage:
            return m_in.supplyVoltage;
        case kSupplyCurrent:
            return m_in.supplyCurrent;
        case kCapRating:
            return m_in.capRating;
        default:
            return m_in.capCapacitance;
        }
    }

    bool SetString(const Field& f, const std::string& s)
    {
        switch (f.kind) {
        case Kind::Text:
            TextOf(m_field).assign(s);
            return true;
        case Kind::Shape:
            if (s == "sphere")
                m_in.shape = TopLoadShape::Sphere;
            else if (s == "area")
                m_in.shape = TopLoadShape::Area;
            else
                return OutOfRange(f, "文本 " + Shown(s));
            return true;
        default:
            return WrongType(f, "文本 " + Shown(s));
        }
    }

    bool SetNull(const Field& f)
    {
        if (f.kind == Kind::Wire)
            m_in.wire.reset();
        else if (f.kind == Kind::Shape)
            m_in.shape.reset();
        else
            return WrongType(f, "null");
        return true;
    }

    // A whole number in [low, high]; a JSON 2.0 counts as 2.
    template<class T> static std::optional<int> WholeIn(T value, int low, int high)
    {
        if (!(value >= static_cast<T>(low) && value <= static_cast<T>(high)))
            return std::nullopt;
        if constexpr (std::is_floating_point_v<T>) {
            if (value != std::floor(value))
                return std::nullopt;
        }
        return static_cast<int>(value);
    }

    template<class T> bool SetNumber(const Field& f, T value)
    {
        switch (f.kind) {
        case Kind::Text:
            AssignNumberText(value, TextOf(m_field));
            return true;
        case Kind::Wire:
            if (const auto wire = WholeIn(value, 0, 7)) {
                m_in.wire = *wire;
                return true;
            }
            return OutOfRange(f, ShownNumber(value));
        case Kind::CapKind:
            if (const auto kind = WholeIn(value, 1, 5)) {
                m_in.kind = *kind;
                return true;
            }
            return OutOfRange(f, ShownNumber(value));
        case Kind::Shape:
            break;
        }
        return WrongType(f, ShownNumber(value));
    }

    bool SectionComplete(Section s)
    {
        for (std::size_t i = 0; i < kFields.size(); ++i)
            if (kFields[i].section == s && kFields[i].required && !(m_fieldsSeen & (1u << i)))
                return Fail("缺少必需的键 " + KeyPath(kFields[i]) + "（" + std::string(kFields[i].meaning) + "，"
                    + std::string(Expected(kFields[i].kind)) + "）。");
        // Typing into one of these fields empties the other.
        if (s == Section::Secondary && !m_in.turns.empty() && !m_in.height.empty())
            return Fail("secondary.turns 与 secondary.height 只能填一个：向导中填写其中一个会清空另一个。");
        return true;
    }

    DesignInputs& m_in;
    std::string m_message;
    int m_depth = 0;
    Section m_section = Section::Secondary;
    std::size_t m_field = 0;
    unsigned m_sectionsSeen = 0;
    unsigned m_fieldsSeen = 0;
    bool m_finished = false;
};

void AppendMember(std::string_view key, std::string_view value, std::string& out)
{
    out += '"';
    out += key;
    out += "\":";
    AppendJsonString(value, out);
}

// {"a":"…","b":"…"} from pairs of key and text.
void AppendObject(std::initializer_list<std::pair<std::string_view, std::string_view>> members, std::string& out)
{
    out += '{';
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first)
            out += ',';
        first = false;
        AppendMember(key, value, out);
    }
    out += '}';
}

} // namespace

bool ReadDesign(std::string_view text, DesignInputs& in, std::string& message)
{
    Reader reader(in);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
    if (parsed && reader.finished())
        return true;
    message = reader.message().empty() ? std::string("输入无法读取。") : reader.message();
    return false;
}

void AppendJsonString(std::string_view text, std::string& out)
{
    out += '"';
    AppendEscaped(text, true, out);
    out += '"';
}

void AppendResult(const DesignResult& r, std::string& out)
{
    out += "{\"secondary\":";
    AppendObject({{"L1", r.secondary.inductance}, {"height_in", r.secondary.heightInches}}, out);
    if (r.Reached(DesignStep::TopLoad)) {
        out += ",\"top_load\":";
        AppendObject({{"C1", r.c1}}, out);
    }
    if (r.Reached(DesignStep::Bank)) {
        out += ",\"bank\":";
        const BankTexts& b = r.bank;
        AppendObject({{"derated_voltage", b.bzny}, {"C2", b.drzrl}, {"bank_voltage", b.drzny}, {"series", b.drzcgs},
                         {"parallel", b.drzbgs}},
            out);
    }
    if (r.Reached(DesignStep::Sheet)) {
        out += ",\"sheet\":";
        const SheetTexts& s = r.sheet;
        AppendObject(
            {{"L1", s.pl1}, {"C1", s.pc1}, {"L2", s.pl2}, {"C2", s.pc2}, {"series", s.text1}, {"parallel", s.text2}},
            out);
    }
    if (r.Reached(DesignStep::Primary)) {
        out += ",\"primary\":";
        const DrawingTexts& d = r.drawing;
        AppendObject(
            {{"L1", d.pl1}, {"C1", d.pc1}, {"L2", d.pl2}, {"C2", d.pc2}, {"outer_limit", d.text1}, {"inner", d.text4},
                {"gap", d.text2}, {"turns", d.text5}, {"outer", d.text7}, {"candidates", d.zjv}, {"message", d.text6}},
            out);
    }
    if (r.error) {
        out += ",\"error\":";
        AppendObject({{"step", StepName(r.error->step)}, {"message", r.error->message}}, out);
    }
    out += '}';
}

void AppendInputError(std::string_view message, std::string& out)
{
    out += "{\"error\":";
    AppendObject({{"step", "input"}, {"message", message}}, out);
    out += '}';
}

} // namespace coil::cli
