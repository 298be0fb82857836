#include "design/format/design_json.h"

#include "design/model/construction.h"
#include "design/format/design_keys.h"
#include "design/text/json_scanner.h"
#include "design/text/json_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace coil {
namespace {

using keys::InputKey;
using keys::kInputKeys;
using keys::kSectionNames;
using keys::Section;

std::string_view SectionName(Section s) { return kSectionNames[static_cast<std::size_t>(s)]; }

std::string KeyPath(const InputKey& f) { return std::string(SectionName(f.section)) + "." + std::string(f.name); }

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
    for (const InputKey& f : kInputKeys)
        if (f.section == s)
            names.push_back(f.name);
    return names;
}

template<class T> bool Targets(const InputKey& f) { return std::holds_alternative<T DesignInputs::*>(f.target); }

std::string Expected(const InputKey& f)
{
    std::string text;
    if (Targets<std::string>(f) || Targets<std::optional<std::string>>(f))
        return "文本或数字";
    if (Targets<std::optional<TopLoadWay>>(f))
        text = "\"" + std::string(keys::kSphere) + "\"、\"" + std::string(keys::kArea) + "\"";
    else
        text = std::to_string(f.lowest) + " 到 " + std::to_string(f.highest) + " 的整数";
    if (!f.nullMeans.empty())
        text += "，或 null（" + std::string(f.nullMeans) + "）";
    return text;
}

template<class T> void AssignNumberText(T value, std::string& text)
{
    text.clear();
    AppendNumberText(value, text);
}

// The SAX events of one design: a top object of three sections, each an
// object of scalars. Anything else stops the parse with a message.
class Reader {
public:
    Reader(std::string_view text, DesignInputs& in)
        : m_text(text)
        , m_in(in)
    {
        // Every input has its key; clearing keeps the texts' storage.
        for (const InputKey& f : kInputKeys)
            std::visit([this](auto member) { Clear(m_in.*member); }, f.target);
        m_in.construction.reset();
    }

    const std::string& message() const { return m_message; }
    bool finished() const { return m_finished; }

    bool null()
    {
        if (AtFileKey())
            return FileKey({}, {}, "null");
        if (InConstructionValue())
            return ConstructionValue("null");
        return Scalar([] { return std::string("null"); }, [&](const InputKey& f) { return SetNull(f); });
    }
    bool boolean(bool b)
    {
        const std::string_view shown = b ? "true" : "false";
        if (AtFileKey())
            return FileKey({}, {}, std::string(shown));
        if (InConstructionValue()) {
            if (m_slot == Slot::Primary) {
                m_construction.primary = b;
                return true;
            }
            return ConstructionValue(std::string(shown));
        }
        return Scalar([&] { return std::string(shown); }, [&](const InputKey& f) { return WrongType(f, shown); });
    }
    bool number_integer(std::int64_t n) { return Number(n); }
    bool number_unsigned(std::uint64_t n) { return Number(n); }
    bool number_float(double x) { return Number(x); }
    // Valid JSON, but no double holds it.
    bool number_beyond_range()
    {
        if (m_depth < 2)
            return Fail("输入中有一个超出 JSON 数的范围的数。");
        const std::string path = m_inConstruction ? ConstructionPath() : KeyPath(kInputKeys[m_field]);
        return Fail(path + " 的数超出了 JSON 数的范围；要照原样使用它，请写成文本，例如 \"1e400\"。");
    }
    bool string(std::string_view s)
    {
        if (AtFileKey())
            return FileKey(s, {}, "文本 " + QuotedForMessage(s));
        if (InConstructionValue()) {
            if (m_slot == Slot::Text) {
                m_construction.*(m_constructionKey->text) = s;
                return true;
            }
            if (m_slot == Slot::Shape) {
                const auto& names = keys::kFieldTopLoadNames;
                const auto it = std::find(names.begin(), names.end(), s);
                if (it == names.end())
                    return Fail(ConstructionPath() + "（顶端电极的形状）应为 " + QuotedList(names) + "，"
                        + Joined("实际是", "文本 " + QuotedForMessage(s)) + "。");
                m_construction.topLoad = static_cast<FieldTopLoad>(it - names.begin());
                return true;
            }
            return ConstructionValue("文本 " + QuotedForMessage(s));
        }
        return Scalar(
            [&] { return "文本 " + QuotedForMessage(s); }, [&](const InputKey& f) { return SetString(f, s); });
    }
    bool start_object()
    {
        if (m_depth == 0) {
            m_depth = 1;
            return true;
        }
        if (AtFileKey())
            return FileKey({}, {}, "对象");
        if (m_depth == 1) {
            m_depth = 2;
            if (m_inConstruction) {
                m_construction = ConstructionInputs {};
                m_constructionKeysSeen = 0;
            }
            return true;
        }
        if (InConstructionValue()) {
            if (m_slot != Slot::TopLoad)
                return ConstructionValue("对象");
            m_depth = 3;
            m_slot = Slot::None;
            m_topLoadKeysSeen = 0;
            return true;
        }
        return WrongType(kInputKeys[m_field], "对象");
    }
    bool end_object()
    {
        if (m_depth == 3) {
            m_depth = 2;
            return TopLoadComplete();
        }
        if (m_depth == 2) {
            m_depth = 1;
            if (m_inConstruction) {
                m_inConstruction = false;
                return ConstructionComplete();
            }
            return SectionComplete(m_section);
        }
        m_depth = 0;
        for (std::size_t s = 0; s < kSectionNames.size(); ++s)
            if (!(m_sectionsSeen & (1u << s)))
                return Fail("缺少必需的键 " + std::string(kSectionNames[s]) + "。");
        m_finished = true;
        return true;
    }
    bool start_array()
    {
        if (AtFileKey())
            return FileKey({}, {}, "数组");
        if (InConstructionValue())
            return ConstructionValue("数组");
        return Scalar([] { return std::string("数组"); }, [&](const InputKey& f) { return WrongType(f, "数组"); });
    }
    bool end_array() { return true; }

    bool key(std::string_view name)
    {
        if (m_depth == 1 && name == keys::kConstruction) {
            if (m_constructionSeen)
                return Fail("键 " + std::string(name) + " 出现了两次。");
            m_constructionSeen = true;
            m_inConstruction = true;
            m_fileKey = FileKeyKind::None;
            return true;
        }
        if (m_depth == 1)
            m_inConstruction = false;
        if (m_depth >= 2 && m_inConstruction)
            return ConstructionKeyNamed(name);
        if (m_depth == 1) {
            m_fileKey = FileKeyOf(name);
            if (m_fileKey != FileKeyKind::None) {
                const unsigned seen = 1u << static_cast<unsigned>(m_fileKey);
                if (m_fileKeysSeen & seen)
                    return Fail("键 " + std::string(name) + " 出现了两次。");
                m_fileKeysSeen |= seen;
                return true;
            }
            const auto it = std::find(kSectionNames.begin(), kSectionNames.end(), name);
            if (it == kSectionNames.end()) {
                std::vector<std::string_view> top(kSectionNames.begin(), kSectionNames.end());
                top.push_back(keys::kConstruction);
                top.push_back(keys::kFormat);
                top.push_back(keys::kVersion);
                return Fail("不认识的键 " + QuotedForMessage(name) + Suggestion(name, top) + "；顶层可用的键："
                    + Listed(top) + "。");
            }
            const auto s = static_cast<std::size_t>(it - kSectionNames.begin());
            if (m_sectionsSeen & (1u << s))
                return Fail("键 " + std::string(name) + " 出现了两次。");
            m_sectionsSeen |= 1u << s;
            m_section = static_cast<Section>(s);
            return true;
        }
        for (std::size_t i = 0; i < kInputKeys.size(); ++i) {
            if (kInputKeys[i].section != m_section || kInputKeys[i].name != name)
                continue;
            if (m_keysSeen & (1u << i))
                return Fail("键 " + KeyPath(kInputKeys[i]) + " 出现了两次。");
            m_keysSeen |= 1u << i;
            m_field = i;
            return true;
        }
        const auto names = KeysOf(m_section);
        return Fail("不认识的键 " + std::string(SectionName(m_section)) + "." + CutForMessage(name)
            + Suggestion(name, names) + "；" + std::string(SectionName(m_section)) + " 中可用的键：" + Listed(names)
            + "。");
    }

    bool syntax_error(std::size_t position, std::string_view what)
    {
        return Fail("输入不是有效的 JSON：" + Where(position) + "有误（" + std::string(what) + "）。");
    }

private:
    enum class FileKeyKind { None, Format, Version };

    static FileKeyKind FileKeyOf(std::string_view name)
    {
        if (name == keys::kFormat)
            return FileKeyKind::Format;
        if (name == keys::kVersion)
            return FileKeyKind::Version;
        return FileKeyKind::None;
    }

    // The value of "format" or "version" is next.
    bool AtFileKey() const { return m_depth == 1 && m_fileKey != FileKeyKind::None; }

    // A design file names its format and version; one this program does not
    // know is refused, named by its key.
    bool FileKey(std::optional<std::string_view> text, std::optional<double> number, const std::string& shown)
    {
        const FileKeyKind kind = m_fileKey;
        m_fileKey = FileKeyKind::None;
        if (kind == FileKeyKind::Format) {
            if (text == keys::kFormatName)
                return true;
            return Fail(std::string(keys::kFormat) + "（文件格式）应为 \"" + std::string(keys::kFormatName) + "\"，"
                + Joined("实际是", shown) + "：这不是 coilwizard 的设计文件。");
        }
        if (number == keys::kVersionNumber)
            return true;
        if (number && *number > keys::kVersionNumber)
            return Fail(std::string(keys::kVersion) + "（文件版本）为 " + shown.substr(shown.find(' ') + 1)
                + "：这个版本的 coilwizard 只能读取第 " + std::to_string(keys::kVersionNumber)
                + " 版的设计文件，请用更新的 coilwizard 打开。");
        return Fail(std::string(keys::kVersion) + "（文件版本）应为 " + std::to_string(keys::kVersionNumber) + "，"
            + Joined("实际是", shown) + "。");
    }

    // "第 3 行第 5 个字符": where in the text the byte at `position` stands.
    std::string Where(std::size_t position) const
    {
        const std::string_view before = m_text.substr(0, std::min(position, m_text.size()));
        const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        // Characters, not bytes: the continuation bytes of UTF-8 do not count.
        std::size_t column = 0;
        for (std::size_t i = lineStart; i < before.size(); ++i)
            column += (static_cast<unsigned char>(before[i]) & 0xC0) != 0x80 ? 1 : 0;
        return "第 " + std::to_string(line) + " 行第 " + std::to_string(std::max<std::size_t>(column, 1)) + " 个字符处";
    }

    static void Clear(std::string& text) { text.clear(); }
    template<class T> static void Clear(std::optional<T>& value) { value.reset(); }

    // A scalar (or an array, refused as one) where the current depth expects
    // a value: at the top, for a section, or for a key. `shown` describes the
    // value for a message.
    template<class Shown, class SetKey> bool Scalar(Shown shown, SetKey set)
    {
        if (m_depth == 0)
            return Fail("输入应为一个 JSON 对象 {\"secondary\": {…}, \"top_load\": {…}, \"bank\": {…}}，"
                + Joined("实际是", shown()) + "。");
        if (m_depth == 1) {
            const std::string_view section = m_inConstruction ? keys::kConstruction : SectionName(m_section);
            return Fail("键 " + std::string(section) + " 应为对象，" + Joined("实际是", shown()) + "。");
        }
        return set(kInputKeys[m_field]);
    }

    template<class T> static std::string ShownNumber(T value)
    {
        std::string text;
        AssignNumberText(value, text);
        return "数 " + text;
    }

    template<class T> bool Number(T value)
    {
        if (AtFileKey())
            return FileKey({}, static_cast<double>(value), ShownNumber(value));
        if (InConstructionValue()) {
            if (m_slot == Slot::Text) {
                AssignNumberText(value, m_construction.*(m_constructionKey->text));
                return true;
            }
            return ConstructionValue(ShownNumber(value));
        }
        return Scalar([&] { return ShownNumber(value); }, [&](const InputKey& f) { return SetNumber(f, value); });
    }

    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    bool WrongType(const InputKey& f, std::string_view shown)
    {
        return Fail(KeyPath(f) + "（" + std::string(f.meaning) + "）" + Joined("应为", Expected(f)) + "，"
            + Joined("实际是", shown) + "。");
    }

    bool OutOfRange(const InputKey& f, std::string_view shown)
    {
        return Fail(KeyPath(f) + "（" + std::string(f.meaning) + "）超出范围：" + Joined("应为", Expected(f)) + "，"
            + Joined("实际是", shown) + "。");
    }

    // The text a key's value becomes; none when the key takes no text.
    std::string* TextOf(const InputKey& f)
    {
        if (const auto* member = std::get_if<std::string DesignInputs::*>(&f.target))
            return &(m_in.**member);
        if (const auto* member = std::get_if<std::optional<std::string> DesignInputs::*>(&f.target))
            return &(m_in.**member).emplace();
        return nullptr;
    }

    bool SetString(const InputKey& f, std::string_view s)
    {
        if (std::string* text = TextOf(f)) {
            text->assign(s);
            return true;
        }
        if (const auto* way = std::get_if<std::optional<TopLoadWay> DesignInputs::*>(&f.target)) {
            if (s == keys::kSphere)
                m_in.** way = TopLoadWay::Sphere;
            else if (s == keys::kArea)
                m_in.** way = TopLoadWay::Area;
            else
                return OutOfRange(f, "文本 " + QuotedForMessage(s));
            return true;
        }
        return WrongType(f, "文本 " + QuotedForMessage(s));
    }

    bool SetNull(const InputKey& f)
    {
        if (f.nullMeans.empty())
            return WrongType(f, "null");
        std::visit([this](auto member) { Clear(m_in.*member); }, f.target);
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

    template<class T> bool SetNumber(const InputKey& f, T value)
    {
        if (std::string* text = TextOf(f)) {
            AssignNumberText(value, *text);
            return true;
        }
        if (const auto* choice = std::get_if<std::optional<int> DesignInputs::*>(&f.target)) {
            if (const auto whole = WholeIn(value, f.lowest, f.highest)) {
                m_in.** choice = *whole;
                return true;
            }
            return OutOfRange(f, ShownNumber(value));
        }
        return WrongType(f, ShownNumber(value));
    }

    bool SectionComplete(Section s)
    {
        for (std::size_t i = 0; i < kInputKeys.size(); ++i)
            if (kInputKeys[i].section == s && kInputKeys[i].required && !(m_keysSeen & (1u << i)))
                return Fail("缺少必需的键 " + KeyPath(kInputKeys[i]) + "（" + std::string(kInputKeys[i].meaning) + "，"
                    + Expected(kInputKeys[i]) + "）。");
        // Typing into one of these fields empties the other.
        if (s == Section::Secondary && !m_in.turns.empty() && !m_in.height.empty())
            return Fail("secondary.turns 与 secondary.height 只能填一个：向导中填写其中一个会清空另一个。");
        return true;
    }

    // The construction: lengths as texts, the top load as an object of its
    // own, whether the primary stands in place as true or false.
    enum class Slot { None, Text, TopLoad, Primary, Shape };

    // The value of a key of the construction is next.
    bool InConstructionValue() const { return m_inConstruction && m_depth >= 2; }

    std::string ConstructionPath() const
    {
        std::string path = std::string(keys::kConstruction) + ".";
        if (m_depth == 3)
            path += std::string(keys::kConstructionTopLoad) + ".";
        return path + std::string(m_slotName);
    }

    static std::string QuotedList(const std::array<std::string_view, 3>& names)
    {
        std::string list;
        for (std::string_view name : names)
            list += (list.empty() ? "\"" : "、\"") + std::string(name) + "\"";
        return list;
    }

    // A value of the wrong kind for the construction key it follows.
    bool ConstructionValue(const std::string& shown)
    {
        std::string expected;
        switch (m_slot) {
        case Slot::Text:
            expected = std::string(m_constructionKey->meaning) + "）应为文本或数字";
            break;
        case Slot::TopLoad:
            expected = std::string(keys::kConstructionTopLoadMeaning) + "）应为对象，例如 {\"shape\": \"sphere\"}";
            break;
        case Slot::Primary:
            expected = std::string(keys::kConstructionPrimaryMeaning) + "）应为 true 或 false";
            break;
        case Slot::Shape:
            expected = "顶端电极的形状）应为 " + QuotedList(keys::kFieldTopLoadNames);
            break;
        case Slot::None:
            return Fail("输入无法读取。");
        }
        return Fail(ConstructionPath() + "（" + expected + "，" + Joined("实际是", shown) + "。");
    }

    bool ConstructionKeyNamed(std::string_view name)
    {
        m_slotName = name;
        const auto seen = [this](unsigned& keysSeen, unsigned bit) {
            if (keysSeen & bit)
                return Fail("键 " + ConstructionPath() + " 出现了两次。");
            keysSeen |= bit;
            return true;
        };
        if (m_depth == 3) {
            const std::array<std::string_view, 4> names {keys::kTopLoadShape, keys::kMajorDiameter.name,
                keys::kMinorDiameter.name, keys::kFittedSphereDiameter.name};
            const auto it = std::find(names.begin(), names.end(), name);
            if (it == names.end())
                return Fail("不认识的键 " + ConstructionPath() + Suggestion(name, names) + "；"
                    + std::string(keys::kConstruction) + "." + std::string(keys::kConstructionTopLoad) + " 中可用的键："
                    + Listed(names) + "。");
            const auto index = static_cast<unsigned>(it - names.begin());
            static constexpr std::array<const keys::ConstructionKey*, 4> kDiameters {
                nullptr, &keys::kMajorDiameter, &keys::kMinorDiameter, &keys::kFittedSphereDiameter};
            m_slot = index == 0 ? Slot::Shape : Slot::Text;
            m_constructionKey = kDiameters[index];
            return seen(m_topLoadKeysSeen, 1u << index);
        }
        const std::array<std::string_view, 6> names {keys::kBaseHeight.name, keys::kConstructionTopLoad,
            keys::kTopLoadGap.name, keys::kPrimaryHeight.name, keys::kConstructionPrimary,
            keys::kPrimaryConductorDiameter.name};
        const auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end())
            return Fail("不认识的键 " + std::string(keys::kConstruction) + "." + CutForMessage(name)
                + Suggestion(name, names) + "；" + std::string(keys::kConstruction) + " 中可用的键：" + Listed(names)
                + "。");
        const auto index = static_cast<unsigned>(it - names.begin());
        static constexpr std::array<const keys::ConstructionKey*, 6> kTexts {&keys::kBaseHeight, nullptr,
            &keys::kTopLoadGap, &keys::kPrimaryHeight, nullptr, &keys::kPrimaryConductorDiameter};
        m_constructionKey = kTexts[index];
        m_slot = index == 1 ? Slot::TopLoad : index == 4 ? Slot::Primary : Slot::Text;
        return seen(m_constructionKeysSeen, 1u << index);
    }

    // A shape takes only its own diameters: a toroid its two, a sphere its
    // one. A toroid's left out is an empty text, a value the analysis says
    // is missing, as an emptied field would be.
    bool TopLoadComplete()
    {
        m_slotName = keys::kConstructionTopLoad;
        const std::string path = std::string(keys::kConstruction) + "." + std::string(keys::kConstructionTopLoad);
        if (!(m_topLoadKeysSeen & 1u))
            return Fail("缺少必需的键 " + path + "." + std::string(keys::kTopLoadShape) + "（顶端电极的形状："
                + QuotedList(keys::kFieldTopLoadNames) + "）。");
        for (const auto& [bit, key, shape] : {std::tuple {2u, &keys::kMajorDiameter, FieldTopLoad::Toroid},
                 std::tuple {4u, &keys::kMinorDiameter, FieldTopLoad::Toroid},
                 std::tuple {8u, &keys::kFittedSphereDiameter, FieldTopLoad::Sphere}}) {
            if ((m_topLoadKeysSeen & bit) && m_construction.topLoad != shape)
                return Fail("键 " + path + "." + std::string(key->name) + " 只用于"
                    + (shape == FieldTopLoad::Toroid ? "环形顶端（\"toroid\"）" : "金属球（\"sphere\"）")
                    + "，这里的形状是 \""
                    + std::string(keys::kFieldTopLoadNames[static_cast<std::size_t>(m_construction.topLoad)]) + "\"。");
        }
        return true;
    }

    // Keys left out keep their defaults. The values are kept as they were
    // typed, as every field's text is, whether the analysis can use them or
    // not: the analysis says what is wrong with one, and the command line
    // refuses the design (ConstructionOf).
    bool ConstructionComplete()
    {
        m_in.construction = m_construction;
        return true;
    }

    std::string_view m_text;
    DesignInputs& m_in;
    std::string m_message;
    bool m_constructionSeen = false;
    bool m_inConstruction = false;
    ConstructionInputs m_construction;
    unsigned m_constructionKeysSeen = 0;
    unsigned m_topLoadKeysSeen = 0;
    Slot m_slot = Slot::None;
    std::string m_slotName;
    const keys::ConstructionKey* m_constructionKey = nullptr;
    FileKeyKind m_fileKey = FileKeyKind::None;
    unsigned m_fileKeysSeen = 0;
    int m_depth = 0;
    Section m_section = Section::Secondary;
    std::size_t m_field = 0;
    unsigned m_sectionsSeen = 0;
    unsigned m_keysSeen = 0;
    bool m_finished = false;
};

} // namespace

bool ReadDesign(std::string_view text, DesignInputs& in, std::string& message)
{
    Reader reader(text, in);
    const bool parsed = JsonScanner(text, reader).Scan();
    if (parsed && reader.finished())
        return true;
    message = reader.message().empty() ? std::string("输入无法读取。") : reader.message();
    return false;
}

} // namespace coil
