#include "design/format/design_json.h"

#include "design/format/design_keys.h"
#include "design/model/construction.h"
#include "design/text/concat.h"
#include "design/text/json_scanner.h"
#include "design/text/json_text.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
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

Section SectionNamed(std::string_view name)
{
    for (const Section s : {Section::Secondary, Section::TopLoad, Section::Bank})
        if (SectionName(s) == name)
            return s;
    return Section::Secondary;
}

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

// A number as a message shows it: "数 12.5".
template<class T> std::string ShownNumber(T value)
{
    std::string text;
    AssignNumberText(value, text);
    return "数 " + text;
}

void ClearInput(std::string& text) { text.clear(); }
template<class T> void ClearInput(std::optional<T>& value) { value.reset(); }

// The keys of an object seen so far, to refuse one given twice.
template<class Key, std::size_t N> class SeenKeys {
public:
    void Clear() { m_count = 0; }
    bool Has(const Key& key) const
    {
        return std::find(m_keys.begin(), m_keys.begin() + m_count, &key) != m_keys.begin() + m_count;
    }
    // False when it was seen before.
    bool Add(const Key& key)
    {
        if (Has(key))
            return false;
        m_keys[m_count++] = &key;
        return true;
    }

private:
    std::array<const Key*, N> m_keys {};
    std::size_t m_count = 0;
};

// The same for keys that are all of one table, a bit each by its place.
template<class Key, std::size_t N> class SeenInTable {
public:
    explicit SeenInTable(const std::array<Key, N>& table)
        : m_table(table.data())
    {
    }
    void Clear() { m_seen.reset(); }
    bool Has(const Key& key) const { return m_seen.test(Place(key)); }
    // False when it was seen before.
    bool Add(const Key& key)
    {
        const std::size_t place = Place(key);
        if (m_seen.test(place))
            return false;
        m_seen.set(place);
        return true;
    }

private:
    std::size_t Place(const Key& key) const { return static_cast<std::size_t>(&key - m_table); }

    const Key* m_table;
    std::bitset<N> m_seen;
};

template<class Key, std::size_t N> const Key* Named(const std::array<Key, N>& keys, std::string_view name)
{
    for (const Key& key : keys)
        if (key.name == name)
            return &key;
    return nullptr;
}

template<class Key, std::size_t N> std::vector<std::string_view> NamesOf(const std::array<Key, N>& keys)
{
    std::vector<std::string_view> names;
    for (const Key& key : keys)
        names.push_back(key.name);
    return names;
}

// "construction.base_height（次级下端离地面的高度(cm)）应为文本或数字，实际是 …。":
// a value of the wrong kind, named by its key and its meaning.
std::string WrongKind(
    std::string_view path, std::string_view meaning, std::string_view expected, std::string_view shown)
{
    return Concat(path, "（", meaning, "）", expected, "，", Joined("实际是", shown), "。");
}

std::string QuotedShapeNames()
{
    std::string list;
    for (const keys::TopLoadShapeName& shape : keys::kTopLoadShapeNames)
        list += (list.empty() ? "\"" : "、\"") + std::string(shape.name) + "\"";
    return list;
}

// The construction's section: its lengths as texts, the top load as an
// object of its own, whether the primary stands in place as true or false.
// Keys left out keep their defaults; the values are kept as they were
// typed, as every field's text is, whether the analysis can use them or
// not: the model says what is wrong with one, and the command line refuses
// the design.
class ConstructionReader {
public:
    explicit ConstructionReader(std::string& message)
        : m_message(message)
    {
    }

    // The section's object opens.
    void Start()
    {
        m_values = ConstructionInputs {};
        m_seen.Clear();
        m_inTopLoad = false;
        m_key = nullptr;
    }

    const ConstructionInputs& values() const { return m_values; }
    bool inTopLoad() const { return m_inTopLoad; }

    // "construction.top_load.shape": the key whose value is next.
    std::string Path() const
    {
        std::string path = std::string(keys::kConstruction) + ".";
        if (m_inTopLoad)
            path += std::string(keys::kConstructionTopLoad.name) + ".";
        return path + m_keyName;
    }

    bool Key(std::string_view name) { return m_inTopLoad ? TopLoadKey(name) : SectionKey(name); }

    bool Text(std::string_view s)
    {
        if (Is(keys::ConstructionSlot::Length)) {
            m_values.*ValueOf(m_key->input).text = s;
            return true;
        }
        if (Is(keys::ConstructionSlot::Shape))
            return Shape(s);
        return WrongValue("文本 " + QuotedForMessage(s));
    }

    template<class T> bool Number(T value)
    {
        if (!Is(keys::ConstructionSlot::Length))
            return WrongValue(ShownNumber(value));
        AssignNumberText(value, m_values.*ValueOf(m_key->input).text);
        return true;
    }

    bool Boolean(bool b)
    {
        if (!Is(keys::ConstructionSlot::Primary))
            return WrongValue(b ? "true" : "false");
        m_values.primary = b;
        return true;
    }

    // An object: only the top load is one.
    bool StartObject()
    {
        if (!Is(keys::ConstructionSlot::TopLoad))
            return WrongValue("对象");
        m_inTopLoad = true;
        m_key = nullptr;
        m_topLoadSeen.Clear();
        return true;
    }

    // A value of the wrong kind for the key it follows.
    bool WrongValue(const std::string& shown)
    {
        if (!m_key)
            return Fail("输入无法读取。");
        std::string expected;
        switch (m_key->slot) {
        case keys::ConstructionSlot::Length:
            expected = "应为文本或数字";
            break;
        case keys::ConstructionSlot::TopLoad:
            expected = "应为对象，例如 {\"shape\": \"sphere\"}";
            break;
        case keys::ConstructionSlot::Primary:
            expected = "应为 true 或 false";
            break;
        case keys::ConstructionSlot::Shape:
            expected = "应为 " + QuotedShapeNames();
            break;
        }
        return Fail(WrongKind(Path(), keys::MeaningOf(*m_key), expected, shown));
    }

    // A shape takes only its own diameters: a toroid its two, a sphere its
    // one. A toroid's left out is an empty text, a value the analysis says
    // is missing, as an emptied field would be.
    bool EndTopLoad()
    {
        m_inTopLoad = false;
        m_keyName = keys::kConstructionTopLoad.name;
        const std::string path = std::string(keys::kConstruction) + "." + std::string(keys::kConstructionTopLoad.name);
        if (!m_topLoadSeen.Has(keys::kTopLoadShape))
            return Fail("缺少必需的键 " + path + "." + std::string(keys::kTopLoadShape.name) + "（"
                + std::string(keys::kTopLoadShape.meaning) + "：" + QuotedShapeNames() + "）。");
        for (const keys::ConstructionKey& key : keys::kConstructionTopLoadKeys) {
            if (!key.onlyFor || !m_topLoadSeen.Has(key) || m_values.topLoad == *key.onlyFor)
                continue;
            return Fail("键 " + path + "." + std::string(key.name) + " 只用于"
                + (*key.onlyFor == TopLoadShape::Toroid ? "环形顶端（\"toroid\"）" : "金属球（\"sphere\"）")
                + "，这里的形状是 \"" + std::string(keys::NameOf(m_values.topLoad)) + "\"。");
        }
        return true;
    }

private:
    bool Is(keys::ConstructionSlot slot) const { return m_key && m_key->slot == slot; }

    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    bool Twice() { return Fail("键 " + Path() + " 出现了两次。"); }

    bool SectionKey(std::string_view name)
    {
        m_keyName = name;
        m_key = Named(keys::kConstructionKeys, name);
        if (!m_key) {
            const auto names = NamesOf(keys::kConstructionKeys);
            return Fail("不认识的键 " + std::string(keys::kConstruction) + "." + CutForMessage(name)
                + Suggestion(name, names) + "；" + std::string(keys::kConstruction) + " 中可用的键：" + Listed(names)
                + "。");
        }
        return m_seen.Add(*m_key) || Twice();
    }

    bool TopLoadKey(std::string_view name)
    {
        m_keyName = name;
        m_key = Named(keys::kConstructionTopLoadKeys, name);
        if (!m_key) {
            const auto names = NamesOf(keys::kConstructionTopLoadKeys);
            return Fail("不认识的键 " + Path() + Suggestion(name, names) + "；" + std::string(keys::kConstruction) + "."
                + std::string(keys::kConstructionTopLoad.name) + " 中可用的键：" + Listed(names) + "。");
        }
        return m_topLoadSeen.Add(*m_key) || Twice();
    }

    bool Shape(std::string_view s)
    {
        for (const keys::TopLoadShapeName& shape : keys::kTopLoadShapeNames)
            if (shape.name == s) {
                m_values.topLoad = shape.shape;
                return true;
            }
        return Fail(Path() + "（" + std::string(keys::kTopLoadShape.meaning) + "）应为 " + QuotedShapeNames() + "，"
            + Joined("实际是", "文本 " + QuotedForMessage(s)) + "。");
    }

    std::string& m_message;
    ConstructionInputs m_values;
    SeenInTable<keys::ConstructionKey, keys::kConstructionKeys.size()> m_seen {keys::kConstructionKeys};
    SeenInTable<keys::ConstructionKey, keys::kConstructionTopLoadKeys.size()> m_topLoadSeen {
        keys::kConstructionTopLoadKeys};
    bool m_inTopLoad = false;
    const keys::ConstructionKey* m_key = nullptr;
    std::string m_keyName;
};

// The operation's section: its values as texts (or numbers, written as
// their shortest text), the transformer and the gap as choices by name. Keys
// left out keep their defaults; the values are kept as typed, and the
// command line refuses one that cannot be used.
class OperationReader {
public:
    explicit OperationReader(std::string& message)
        : m_message(message)
    {
    }

    void Start()
    {
        m_values = OperationInputs {};
        m_seen.Clear();
        m_key = nullptr;
    }

    const OperationInputs& values() const { return m_values; }

    // "operation.gap": the key whose value is next.
    std::string Path() const { return std::string(keys::kOperation) + "." + m_keyName; }

    bool Key(std::string_view name)
    {
        m_keyName = name;
        m_key = Named(keys::kOperationKeys, name);
        if (!m_key) {
            const auto names = NamesOf(keys::kOperationKeys);
            return Fail("不认识的键 " + std::string(keys::kOperation) + "." + CutForMessage(name)
                + Suggestion(name, names) + "；" + std::string(keys::kOperation) + " 中可用的键：" + Listed(names)
                + "。");
        }
        return m_seen.Add(*m_key) || Fail("键 " + Path() + " 出现了两次。");
    }

    bool Text(std::string_view s)
    {
        if (!m_key)
            return WrongValue("文本 " + QuotedForMessage(s));
        switch (m_key->slot) {
        case keys::OperationSlot::Text:
            m_values.*ValueOf(m_key->input).text = s;
            return true;
        case keys::OperationSlot::Transformer:
            return Choose(s, keys::kTransformerKeyNames, m_values.transformer);
        case keys::OperationSlot::Gap:
            return Choose(s, keys::kGapKeyNames, m_values.gap);
        }
        return false;
    }

    template<class T> bool Number(T value)
    {
        if (!m_key || m_key->slot != keys::OperationSlot::Text)
            return WrongValue(ShownNumber(value));
        AssignNumberText(value, m_values.*ValueOf(m_key->input).text);
        return true;
    }

    // A value of the wrong kind for the key it follows.
    bool WrongValue(const std::string& shown)
    {
        if (!m_key)
            return Fail("输入无法读取。");
        std::string expected;
        switch (m_key->slot) {
        case keys::OperationSlot::Text:
            expected = "应为文本或数字";
            break;
        case keys::OperationSlot::Transformer:
            expected = "应为 " + QuotedNames(keys::kTransformerKeyNames);
            break;
        case keys::OperationSlot::Gap:
            expected = "应为 " + QuotedNames(keys::kGapKeyNames);
            break;
        }
        return Fail(WrongKind(Path(), keys::MeaningOf(*m_key), expected, shown));
    }

private:
    template<std::size_t N> static std::string QuotedNames(const std::array<std::string_view, N>& names)
    {
        std::string list;
        for (std::string_view name : names)
            list += (list.empty() ? "\"" : "、\"") + std::string(name) + "\"";
        return list;
    }

    template<class Enum, std::size_t N>
    bool Choose(std::string_view s, const std::array<std::string_view, N>& names, Enum& choice)
    {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == s) {
                choice = static_cast<Enum>(i);
                return true;
            }
        return WrongValue("文本 " + QuotedForMessage(s));
    }

    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    std::string& m_message;
    OperationInputs m_values;
    SeenInTable<keys::OperationKey, keys::kOperationKeys.size()> m_seen {keys::kOperationKeys};
    const keys::OperationKey* m_key = nullptr;
    std::string m_keyName;
};

// A step's section: {"diameter": …, …}, each key a field's text, a choice
// by number or the top load's way.
class StepSectionReader {
public:
    StepSectionReader(DesignInputs& in, std::string& message)
        : m_in(in)
        , m_message(message)
    {
    }

    void Start(Section s) { m_section = s; }
    Section section() const { return m_section; }

    // "secondary.diameter": the key whose value is next.
    std::string Path() const { return KeyPath(*m_field); }

    bool Key(std::string_view name)
    {
        for (const InputKey& f : kInputKeys) {
            if (f.section != m_section || f.name != name)
                continue;
            if (!m_seen.Add(f))
                return Fail("键 " + KeyPath(f) + " 出现了两次。");
            m_field = &f;
            return true;
        }
        const auto names = KeysOf(m_section);
        return Fail("不认识的键 " + std::string(SectionName(m_section)) + "." + CutForMessage(name)
            + Suggestion(name, names) + "；" + std::string(SectionName(m_section)) + " 中可用的键：" + Listed(names)
            + "。");
    }

    bool Text(std::string_view s)
    {
        const InputKey& f = *m_field;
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
                return OutOfRange("文本 " + QuotedForMessage(s));
            return true;
        }
        return WrongValue("文本 " + QuotedForMessage(s));
    }

    template<class T> bool Number(T value)
    {
        const InputKey& f = *m_field;
        if (std::string* text = TextOf(f)) {
            AssignNumberText(value, *text);
            return true;
        }
        if (const auto* choice = std::get_if<std::optional<int> DesignInputs::*>(&f.target)) {
            if (const auto whole = WholeIn(value, f.lowest, f.highest)) {
                m_in.** choice = *whole;
                return true;
            }
            return OutOfRange(ShownNumber(value));
        }
        return WrongValue(ShownNumber(value));
    }

    bool Null()
    {
        if (m_field->nullMeans.empty())
            return WrongValue("null");
        std::visit([this](auto member) { ClearInput(m_in.*member); }, m_field->target);
        return true;
    }

    // A value of the wrong JSON type for its key.
    bool WrongValue(std::string_view shown)
    {
        const InputKey& f = *m_field;
        return Fail(KeyPath(f) + "（" + std::string(f.meaning) + "）" + Joined("应为", Expected(f)) + "，"
            + Joined("实际是", shown) + "。");
    }

    // The bank's capacitor (its rating, capacitance and kind) may be left
    // out: the design assistant chooses one to buy.
    void LeaveCapacitorOptional() { m_capacitorOptional = true; }
    static bool IsCapacitorKey(const InputKey& f)
    {
        return f.section == Section::Bank
            && (f.name == "cap_rating" || f.name == "cap_capacitance" || f.name == "kind");
    }

    // The section's object closes: every required key given, and turns and
    // height not both, as typing into one of these fields empties the other.
    bool Complete()
    {
        for (const InputKey& f : kInputKeys)
            if (f.section == m_section && f.required && !m_seen.Has(f) && !(m_capacitorOptional && IsCapacitorKey(f)))
                return Fail("缺少必需的键 " + KeyPath(f) + "（" + std::string(f.meaning) + "，" + Expected(f) + "）。");
        if (m_section == Section::Secondary && !m_in.turns.empty() && !m_in.height.empty())
            return Fail("secondary.turns 与 secondary.height 只能填一个：向导中填写其中一个会清空另一个。");
        return true;
    }

private:
    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    bool OutOfRange(std::string_view shown)
    {
        const InputKey& f = *m_field;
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

    DesignInputs& m_in;
    std::string& m_message;
    Section m_section = Section::Secondary;
    const InputKey* m_field = &kInputKeys[0];
    SeenInTable<InputKey, kInputKeys.size()> m_seen {kInputKeys};
    bool m_capacitorOptional = false;
};

// The keys a design file has beside the sections: "format" and "version",
// which one this program does not know is refused by, and "reached", the step
// the design had been carried to. A value of the wrong kind is refused, named
// by its key.
class FileKeysReader {
public:
    FileKeysReader(std::optional<DesignStep>& reached, std::string& message)
        : m_reached(reached)
        , m_message(message)
    {
    }

    // The value of one of these keys is next.
    bool Expecting() const { return m_key != nullptr; }

    // False when `name` is no file key; otherwise whether it may stand here.
    bool Key(std::string_view name, bool& ok)
    {
        m_key = nullptr;
        for (const std::string_view* key : {&keys::kFormat, &keys::kVersion, &keys::kReached})
            if (name == *key)
                m_key = key;
        if (!m_key)
            return false;
        ok = m_seen.Add(*m_key) || Fail("键 " + std::string(name) + " 出现了两次。");
        return true;
    }

    // Another key of the top object: none of these.
    void Leave() { m_key = nullptr; }

    bool Value(std::optional<std::string_view> text, std::optional<double> number, const std::string& shown)
    {
        const std::string_view* key = m_key;
        m_key = nullptr;
        if (key == &keys::kFormat) {
            if (text == keys::kFormatName)
                return true;
            return Fail(std::string(keys::kFormat) + "（文件格式）应为 \"" + std::string(keys::kFormatName) + "\"，"
                + Joined("实际是", shown) + "：这不是 coilwizard 的设计文件。");
        }
        if (key == &keys::kReached)
            return Reached(text, shown);
        if (number == keys::kVersionNumber)
            return true;
        if (number && *number > keys::kVersionNumber)
            return Fail(std::string(keys::kVersion) + "（文件版本）为 " + shown.substr(shown.find(' ') + 1)
                + "：这个版本的 coilwizard 只能读取第 " + std::to_string(keys::kVersionNumber)
                + " 版的设计文件，请用更新的 coilwizard 打开。");
        return Fail(std::string(keys::kVersion) + "（文件版本）应为 " + std::to_string(keys::kVersionNumber) + "，"
            + Joined("实际是", shown) + "。");
    }

private:
    // One of the steps' names.
    bool Reached(std::optional<std::string_view> text, const std::string& shown)
    {
        for (const keys::StepKeyName& step : keys::kReachedNames)
            if (text == step.name) {
                m_reached = step.step;
                return true;
            }
        std::string names;
        for (const keys::StepKeyName& step : keys::kReachedNames)
            names += (names.empty() ? "\"" : "、\"") + std::string(step.name) + "\"";
        return Fail(WrongKind(keys::kReached, keys::kReachedMeaning, "应为 " + names, shown));
    }

    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    std::optional<DesignStep>& m_reached;
    std::string& m_message;
    const std::string_view* m_key = nullptr;
    SeenKeys<std::string_view, 3> m_seen;
};

// The SAX events of one design: a top object of the steps' sections, the
// construction and the file's keys, each read by its own reader above.
// Anything else stops the parse with a message.
class Reader {
public:
    void LeaveCapacitorOptional() { m_step.LeaveCapacitorOptional(); }

    // `supplySide`: only the bank (required) and the operation are design
    // keys here; the values of `others` are skipped for their own reader.
    Reader(
        std::string_view text, DesignInputs& in, bool supplySide = false, std::span<const std::string_view> others = {})
        : m_text(text)
        , m_in(in)
        , m_supplySide(supplySide)
        , m_others(others)
        , m_step(in, m_message)
        , m_file(in.reached, m_message)
    {
        // Every input has its key; clearing keeps the texts' storage.
        for (const InputKey& f : kInputKeys)
            std::visit([&in](auto member) { ClearInput(in.*member); }, f.target);
        m_in.construction.reset();
        m_in.operation.reset();
        m_in.reached.reset();
    }

    const std::string& message() const { return m_message; }
    bool finished() const { return m_finished; }

    bool null()
    {
        if (m_skipping)
            return SkipScalar();
        if (AtFileKey())
            return m_file.Value({}, {}, "null");
        if (InConstructionValue())
            return m_construction->WrongValue("null");
        if (InOperationValue())
            return m_operation->WrongValue("null");
        return Scalar([] { return std::string("null"); }, [&] { return m_step.Null(); });
    }
    bool boolean(bool b)
    {
        if (m_skipping)
            return SkipScalar();
        const std::string_view shown = b ? "true" : "false";
        if (AtFileKey())
            return m_file.Value({}, {}, std::string(shown));
        if (InConstructionValue())
            return m_construction->Boolean(b);
        if (InOperationValue())
            return m_operation->WrongValue(std::string(shown));
        return Scalar([&] { return std::string(shown); }, [&] { return m_step.WrongValue(shown); });
    }
    bool number_integer(std::int64_t n) { return Number(n); }
    bool number_unsigned(std::uint64_t n) { return Number(n); }
    bool number_float(double x) { return Number(x); }
    // Valid JSON, but no double holds it.
    bool number_beyond_range()
    {
        if (m_skipping)
            return SkipScalar();
        if (m_depth < 2)
            return Fail("输入中有一个超出 JSON 数的范围的数。");
        const std::string path = m_inConstruction ? m_construction->Path()
            : m_inOperation                       ? m_operation->Path()
                                                  : m_step.Path();
        return Fail(path + " 的数超出了 JSON 数的范围；要照原样使用它，请写成文本，例如 \"1e400\"。");
    }
    bool string(std::string_view s)
    {
        if (m_skipping)
            return SkipScalar();
        if (AtFileKey())
            return m_file.Value(s, {}, "文本 " + QuotedForMessage(s));
        if (InConstructionValue())
            return m_construction->Text(s);
        if (InOperationValue())
            return m_operation->Text(s);
        return Scalar([&] { return "文本 " + QuotedForMessage(s); }, [&] { return m_step.Text(s); });
    }
    bool start_object()
    {
        if (m_skipping)
            return SkipOpen();
        if (m_depth == 0) {
            m_depth = 1;
            return true;
        }
        if (AtFileKey())
            return m_file.Value({}, {}, "对象");
        if (m_depth == 1) {
            m_depth = 2;
            if (m_inConstruction)
                m_construction->Start();
            if (m_inOperation)
                m_operation->Start();
            return true;
        }
        if (InOperationValue())
            return m_operation->WrongValue("对象");
        if (InConstructionValue()) {
            if (!m_construction->StartObject())
                return false;
            m_depth = 3;
            return true;
        }
        return m_step.WrongValue("对象");
    }
    bool end_object()
    {
        if (m_skipping)
            return SkipClose();
        if (m_depth == 3) {
            m_depth = 2;
            return m_construction->EndTopLoad();
        }
        if (m_depth == 2) {
            m_depth = 1;
            if (m_inConstruction) {
                m_inConstruction = false;
                m_in.construction = m_construction->values();
                return true;
            }
            if (m_inOperation) {
                m_inOperation = false;
                m_in.operation = m_operation->values();
                return true;
            }
            return m_step.Complete();
        }
        m_depth = 0;
        for (const std::string_view& section : kSectionNames)
            if ((!m_supplySide || section == keys::kBank) && !m_sectionsSeen.Has(section))
                return Fail("缺少必需的键 " + std::string(section) + "。");
        m_finished = true;
        return true;
    }
    bool start_array()
    {
        if (m_skipping)
            return SkipOpen();
        if (AtFileKey())
            return m_file.Value({}, {}, "数组");
        if (InConstructionValue())
            return m_construction->WrongValue("数组");
        if (InOperationValue())
            return m_operation->WrongValue("数组");
        return Scalar([] { return std::string("数组"); }, [&] { return m_step.WrongValue("数组"); });
    }
    bool end_array() { return m_skipping ? SkipClose() : true; }

    bool key(std::string_view name)
    {
        if (m_skipping)
            return true;
        if (m_depth >= 2)
            return m_inConstruction ? m_construction->Key(name)
                : m_inOperation     ? m_operation->Key(name)
                                    : m_step.Key(name);
        return TopKey(name);
    }

    bool syntax_error(std::size_t position, std::string_view what)
    {
        return Fail("输入不是有效的 JSON：" + Where(position) + "有误（" + std::string(what) + "）。");
    }

private:
    // A key of the top object: the construction, a file key or a step's
    // section.
    bool TopKey(std::string_view name)
    {
        m_inConstruction = false;
        m_inOperation = false;
        m_file.Leave();
        if (m_supplySide)
            return SupplySideKey(name);
        if (name == keys::kConstruction) {
            if (m_construction)
                return Fail("键 " + std::string(name) + " 出现了两次。");
            m_inConstruction = true;
            m_construction.emplace(m_message);
            return true;
        }
        if (name == keys::kOperation)
            return StartOperation();
        bool ok = true;
        if (m_file.Key(name, ok))
            return ok;
        const auto it = std::find(kSectionNames.begin(), kSectionNames.end(), name);
        if (it == kSectionNames.end()) {
            std::vector<std::string_view> top(kSectionNames.begin(), kSectionNames.end());
            top.push_back(keys::kConstruction);
            top.push_back(keys::kOperation);
            top.push_back(keys::kFormat);
            top.push_back(keys::kVersion);
            top.push_back(keys::kReached);
            return Fail("不认识的键 " + QuotedForMessage(name) + Suggestion(name, top) + "；顶层可用的键："
                + Listed(top) + "。");
        }
        if (!m_sectionsSeen.Add(*it))
            return Fail("键 " + std::string(name) + " 出现了两次。");
        m_step.Start(SectionNamed(*it));
        return true;
    }

    // The operation's section begins: read by its own reader, once.
    bool StartOperation()
    {
        if (m_operation)
            return Fail("键 " + std::string(keys::kOperation) + " 出现了两次。");
        m_inOperation = true;
        m_operation.emplace(m_message);
        return true;
    }

    // A key of the top object of the supply side: the bank, the operation,
    // or one of the others, whose value is skipped.
    bool SupplySideKey(std::string_view name)
    {
        if (std::find(m_others.begin(), m_others.end(), name) != m_others.end()) {
            if (std::count(m_othersSeen.begin(), m_othersSeen.end(), name) > 0)
                return Fail("键 " + std::string(name) + " 出现了两次。");
            m_othersSeen.push_back(name);
            m_skipping = true;
            m_skipDepth = 0;
            return true;
        }
        if (name == keys::kOperation)
            return StartOperation();
        if (name == keys::kBank) {
            // The table's own entry: seen keys are marked by their place in it.
            if (!m_sectionsSeen.Add(kSectionNames[static_cast<std::size_t>(Section::Bank)]))
                return Fail("键 " + std::string(name) + " 出现了两次。");
            m_step.Start(Section::Bank);
            return true;
        }
        std::vector<std::string_view> top {keys::kBank, keys::kOperation};
        top.insert(top.end(), m_others.begin(), m_others.end());
        return Fail(
            "不认识的键 " + QuotedForMessage(name) + Suggestion(name, top) + "；顶层可用的键：" + Listed(top) + "。");
    }

    // A skipped value: a scalar ends it at its own level, the close of the
    // object or array it opened ends it.
    bool SkipScalar()
    {
        if (m_skipDepth == 0)
            m_skipping = false;
        return true;
    }
    bool SkipOpen()
    {
        ++m_skipDepth;
        return true;
    }
    bool SkipClose()
    {
        if (--m_skipDepth == 0)
            m_skipping = false;
        return true;
    }

    bool AtFileKey() const { return m_depth == 1 && m_file.Expecting(); }

    // The value of a key of the construction is next.
    bool InConstructionValue() const { return m_inConstruction && m_depth >= 2; }
    // The value of a key of the operation is next.
    bool InOperationValue() const { return m_inOperation && m_depth >= 2; }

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

    // A scalar (or an array, refused as one) where the current depth expects
    // a value: at the top, for a section, or for a step's key. `shown`
    // describes the value for a message.
    template<class Shown, class SetKey> bool Scalar(Shown shown, SetKey set)
    {
        if (m_depth == 0)
            return Fail("输入应为一个 JSON 对象 {\"secondary\": {…}, \"top_load\": {…}, \"bank\": {…}}，"
                + Joined("实际是", shown()) + "。");
        if (m_depth == 1) {
            const std::string_view section = m_inConstruction ? keys::kConstruction
                : m_inOperation                               ? keys::kOperation
                                                              : SectionName(m_step.section());
            return Fail("键 " + std::string(section) + " 应为对象，" + Joined("实际是", shown()) + "。");
        }
        return set();
    }

    template<class T> bool Number(T value)
    {
        if (m_skipping)
            return SkipScalar();
        if (AtFileKey())
            return m_file.Value({}, static_cast<double>(value), ShownNumber(value));
        if (InConstructionValue())
            return m_construction->Number(value);
        if (InOperationValue())
            return m_operation->Number(value);
        return Scalar([&] { return ShownNumber(value); }, [&] { return m_step.Number(value); });
    }

    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    std::string_view m_text;
    DesignInputs& m_in;
    bool m_supplySide = false;
    std::span<const std::string_view> m_others;
    std::string m_message;
    StepSectionReader m_step;
    // Made when their section comes: most designs have neither, and each
    // holds a whole section's texts.
    std::optional<ConstructionReader> m_construction;
    std::optional<OperationReader> m_operation;
    FileKeysReader m_file;
    bool m_inConstruction = false;
    bool m_inOperation = false;
    int m_depth = 0;
    SeenInTable<std::string_view, kSectionNames.size()> m_sectionsSeen {kSectionNames};
    bool m_finished = false;
    std::vector<std::string_view> m_othersSeen;
    bool m_skipping = false;
    int m_skipDepth = 0;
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

bool ReadSupplySide(std::string_view text, std::span<const std::string_view> others, DesignInputs& in,
    std::string& message, bool capacitorOptional)
{
    Reader reader(text, in, true, others);
    if (capacitorOptional)
        reader.LeaveCapacitorOptional();
    const bool parsed = JsonScanner(text, reader).Scan();
    if (parsed && reader.finished())
        return true;
    message = reader.message().empty() ? std::string("输入无法读取。") : reader.message();
    return false;
}

} // namespace coil
