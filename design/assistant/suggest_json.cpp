/*
 * Reads the assistant's JSON input into SuggestInputs and writes the search's answer back as one
 * JSON object. ReadSuggestInputs first lets the design file's reader take the bank and operation.
 * It then scans the same text with Reader, an event handler that skips those sections and fills in
 * the assistant's own keys, checking each value's type, range and repeats, and naming where it
 * stands in a Chinese message. A capacitor at hand is then checked by a second, full read of the
 * supply side. AppendSuggestions writes the proposals, their trade-offs in display units, the bank
 * note and the drop counts, with null for any figure that is not finite.
 */
#include "design/assistant/suggest.h"

#include "design/format/design_json.h"
#include "design/text/concat.h"
#include "design/text/json_scanner.h"
#include "design/text/json_text.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace coil::assistant {
namespace {

using namespace units;

// The assistant's own keys beside a design file's bank and operation.
constexpr std::string_view kWires = "wires";
constexpr std::string_view kFormers = "formers";
constexpr std::string_view kRoom = "room";
constexpr std::string_view kFavour = "favour";
constexpr std::string_view kBuy = "buy";
// These are handed to the design file's reader along with the text, since that reader checks every
// key beside the bank and operation.
constexpr std::array<std::string_view, 5> kOwnKeys {kWires, kFormers, kRoom, kFavour, kBuy};

constexpr std::string_view kRoomHeight = "height";
constexpr std::string_view kRoomDiameter = "diameter";
constexpr std::string_view kFavourFrequency = "frequency";
constexpr std::string_view kSpark = "spark";
constexpr std::string_view kCopper = "copper";

// A former larger than this (cm) is no pipe a coil is wound on; it is
// refused as a typing slip rather than searched.
constexpr double kLargestFormerCm = 100;
// A builder chooses among the pipes at hand; more than this many sizes would
// only make the search long (each size is a whole grid of candidates).
constexpr std::size_t kMostFormers = 20;

// Prefixes a number's text with 数, so a message reads, for example, 实际是数 -5.
template<class T> std::string Shown(T value)
{
    std::string text = "数 ";
    AppendNumberText(value, text);
    return text;
}

// The events of the assistant's keys; the bank and the operation, already
// read by the design file's reader, are passed over.
class Reader {
public:
    // Fed the events of one text once; its place in the text (m_top, m_depth, m_index, m_key)
    // follows the scanner, and it writes straight into the caller's inputs and message.
    Reader(SuggestInputs& in, std::string& message)
        : m_in(in)
        , m_message(message)
    {
    }

    bool null() { return Scalar("null", std::nullopt); }
    bool boolean(bool b)
    {
        // Only a top-level "buy" takes a boolean. Anywhere else the word goes to Scalar, which has
        // no number for it and so refuses it unless the section is passed.
        if (m_top == Top::Buy && m_depth == 1) {
            m_in.buyCapacitors = b;
            return true;
        }
        return Scalar(b ? "true" : "false", std::nullopt);
    }
    // Every number reaches Scalar as a double along with its shown text, so 3 and 3.0 are checked
    // alike, and the wires' whole-number test is made on the double.
    bool number_integer(std::int64_t n) { return Scalar(Shown(n), static_cast<double>(n)); }
    bool number_unsigned(std::uint64_t n) { return Scalar(Shown(n), static_cast<double>(n)); }
    bool number_float(double x) { return Scalar(Shown(x), x); }
    bool number_beyond_range() { return Scalar("超出 JSON 数的范围的数", std::nullopt); }
    bool string(std::string_view s)
    {
        if (Passing())
            return PassScalar();
        // A string is a value only for "favour" itself; anywhere else it is refused as 文本, with
        // the string quoted.
        if (m_top == Top::Favour && m_depth == 1) {
            if (s == kSpark)
                m_in.favour.kind = FavourKind::Spark;
            else if (s == kCopper)
                m_in.favour.kind = FavourKind::Copper;
            else
                return Wrong("文本 " + QuotedForMessage(s));
            return true;
        }
        return Scalar("文本 " + QuotedForMessage(s), std::nullopt);
    }
    bool start_object()
    {
        ++m_depth;
        // Depth 1 is the top object itself. Objects inside the bank, the operation or any other
        // passed key are let through unread.
        if (m_depth == 1 || Passing())
            return true;
        if (m_depth == 2 && (m_top == Top::Room || m_top == Top::Favour)) {
            // Cleared on opening room's or favour's object, so end_object can tell whether this
            // favour object held a band.
            m_favourBand = false;
            return true;
        }
        return Wrong("对象");
    }
    bool end_object()
    {
        --m_depth;
        // Favour's object has just closed (depth back to 1) without a band being read, as with {}:
        // refused.
        if (m_depth == 1 && m_top == Top::Favour) {
            if (!m_favourBand)
                return Fail(Concat(kFavour, " 应为 \"spark\"、\"copper\" 或 {\"frequency\": [下限 kHz, 上限 kHz]}。"));
        }
        // m_roomEmpty is set again at each top-level key and cleared by a room value, so "room":
        // {} is refused.
        if (m_depth == 1 && m_top == Top::Room && m_roomEmpty)
            return Fail(Concat(kRoom, "（房间能容下的线圈）中至少要有 height 或 diameter。"));
        return true;
    }
    bool start_array()
    {
        ++m_depth;
        if (Passing())
            return true;
        // m_index counts the accepted elements of the array being read, and Path names the
        // offending one from it, e.g. formers[2].
        m_index = 0;
        if (m_depth == 2 && (m_top == Top::Wires || m_top == Top::Formers))
            return true;
        // The band is the only array at depth 3: inside the top object, then favour's object.
        if (m_depth == 3 && m_top == Top::Favour && m_key == kFavourFrequency)
            return true;
        return Wrong("数组");
    }
    bool end_array()
    {
        --m_depth;
        if (Passing())
            return true;
        // An empty list is refused, where omitting the key gives the defaults.
        if (m_depth == 1 && m_top == Top::Formers && m_in.formersM.empty())
            return Fail(Concat(kFormers, "（骨架外径，cm）不能是空的数组：省略这个键就用常见的 PVC 管。"));
        if (m_depth == 1 && m_top == Top::Wires && m_in.wires.empty())
            return Fail(Concat(kWires, "（漆包线规格）不能是空的数组：省略这个键就用全部标准漆包线。"));
        if (m_depth == 2 && m_top == Top::Favour) {
            // A third value was already refused in Scalar, so m_index != 2 catches too few, e.g.
            // [50]. The comparison also refuses equal bounds.
            if (m_index != 2 || !(m_band[0] < m_band[1]))
                return Fail(Concat(kFavour, ".", kFavourFrequency,
                    "（所要的谐振频率范围）应为两个正数 [下限 kHz, 上限 kHz]，下限小于上限。"));
            // The band is read in kHz and kept in Hz: [50, 120] becomes 50000 to 120000.
            m_in.favour = {FavourKind::Frequency, FromKilo(m_band[0]), FromKilo(m_band[1])};
            m_favourBand = true;
        }
        return true;
    }
    bool key(std::string_view name)
    {
        if (m_depth == 1) {
            // Any other top-level key, the bank and operation among them, becomes Passed, and
            // every event under it is skipped.
            m_top = Top::Passed;
            if (name == kWires)
                m_top = Top::Wires;
            else if (name == kFormers)
                m_top = Top::Formers;
            else if (name == kRoom)
                m_top = Top::Room;
            else if (name == kFavour)
                m_top = Top::Favour;
            else if (name == kBuy)
                m_top = Top::Buy;
            m_roomEmpty = true;
            return true;
        }
        if (Passing())
            return true;
        m_key = std::string(name);
        // Kept for Path's message and for Scalar's choice between height and diameter.
        if (m_top == Top::Room && name != kRoomHeight && name != kRoomDiameter)
            return Fail(
                Concat("不认识的键 ", kRoom, ".", CutForMessage(name), "；", kRoom, " 中可用的键：height、diameter。"));
        if (m_top == Top::Favour && name != kFavourFrequency)
            return Fail(
                Concat("不认识的键 ", kFavour, ".", CutForMessage(name), "；", kFavour, " 中可用的键：frequency。"));
        // A repeated height or diameter shows as its optional already being set; this holds
        // because ReadSuggestInputs starts from empty inputs.
        if (m_top == Top::Room
            && ((name == kRoomHeight && m_in.roomHeightM) || (name == kRoomDiameter && m_in.roomDiameterM)))
            return Fail(Concat("键 ", kRoom, ".", name, " 出现了两次。"));
        return true;
    }
    bool syntax_error(std::size_t, std::string_view) { return Fail("输入不是有效的 JSON。"); }

private:
    // Which of the assistant's keys the current events are under; Passed for any other key.
    enum class Top { Passed, Wires, Formers, Room, Favour, Buy };

    // Under a passed key, at any depth from the top object down.
    bool Passing() const { return m_top == Top::Passed && m_depth >= 1; }
    bool PassScalar() { return true; }

    // "formers[2]", "room.height": where the value stands.
    std::string Path() const
    {
        // Builds the place the way the input writes it; m_depth decides how deep into room or
        // favour to name.
        switch (m_top) {
        case Top::Wires:
            return Concat(kWires, "[", std::to_string(m_index), "]");
        case Top::Formers:
            return Concat(kFormers, "[", std::to_string(m_index), "]");
        case Top::Room:
            return m_depth >= 2 ? Concat(kRoom, ".", m_key) : std::string(kRoom);
        case Top::Favour:
            return m_depth >= 3 ? Concat(kFavour, ".", kFavourFrequency, "[", std::to_string(m_index), "]")
                : m_depth == 2  ? Concat(kFavour, ".", m_key)
                                : std::string(kFavour);
        case Top::Buy:
            return std::string(kBuy);
        case Top::Passed:
            break;
        }
        return {};
    }

    // The Chinese text for what the current place takes, which Wrong sets after the path.
    std::string Expected() const
    {
        switch (m_top) {
        case Top::Wires:
            return Concat("（漆包线规格）应为 0 到 ", std::to_string(kCustomWire - 1), " 的整数（向导的标准漆包线）");
        case Top::Formers:
            return Concat("（骨架外径，cm）应为大于 0、不大于 ", ReadingOf(kLargestFormerCm), " 的数");
        case Top::Room:
            return m_depth >= 2 ? "（房间能容下的线圈，cm）应为正数"
                                : "（房间能容下的线圈）应为对象 {\"height\": cm, \"diameter\": cm}";
        case Top::Favour:
            if (m_depth >= 3)
                return "（谐振频率，kHz）应为正数";
            if (m_depth == 2)
                return "（所要的谐振频率范围）应为 [下限 kHz, 上限 kHz]";
            return "应为 \"spark\"、\"copper\" 或 {\"frequency\": [下限 kHz, 上限 kHz]}";
        case Top::Buy:
            return "（买常见的 MMC 电容）应为 true 或 false";
        case Top::Passed:
            break;
        }
        return {};
    }

    // The message reads path, expectation, 实际是, then the value. room.height given as -5 gives
    // "room.height（房间能容下的线圈，cm）应为正数，实际是数 -5。"
    bool Wrong(const std::string& shown)
    {
        // Chinese text and a word in Latin letters stand a blank apart, as
        // the design file's messages write them.
        const bool latin = !shown.empty() && static_cast<unsigned char>(shown[0]) < 0x80;
        return Fail(Concat(Path(), Expected(), "，实际是", latin ? " " : "", shown, "。"));
    }

    bool Scalar(const std::string& shown, std::optional<double> number)
    {
        if (Passing())
            return PassScalar();
        // A scalar standing where the wires or formers array belongs gets a message of its own,
        // since Path would name an element index.
        if (m_depth == 1 && (m_top == Top::Wires || m_top == Top::Formers))
            return Fail(Concat(m_top == Top::Wires ? kWires : kFormers, " 应为数组，实际是",
                static_cast<unsigned char>(shown[0]) < 0x80 ? " " : "", shown, "。"));
        // Strings, booleans, null, numbers out of JSON's range and non-finite numbers all fail
        // here.
        if (!number || !std::isfinite(*number))
            return Wrong(shown);
        const double x = *number;
        switch (m_top) {
        case Top::Wires:
            // Whole numbers from 0 below kCustomWire, inside the array: 12 passes, while 12.5 and
            // -1 fail.
            if (m_depth != 2 || !(x >= 0 && x < kCustomWire && x == std::floor(x)))
                return Wrong(shown);
            if (std::find(m_in.wires.begin(), m_in.wires.end(), static_cast<int>(x)) != m_in.wires.end())
                return Fail(Concat(Path(), "（漆包线规格）", ReadingOf(x), " 出现了两次。"));
            m_in.wires.push_back(static_cast<int>(x));
            break;
        case Top::Formers:
            if (m_depth != 2 || !(x > 0 && x <= kLargestFormerCm))
                return Wrong(shown);
            // Repeats are compared after conversion to metres, the form the sizes are kept in, by
            // exact equality of the doubles.
            if (std::find(m_in.formersM.begin(), m_in.formersM.end(), x * units::kMPerCm) != m_in.formersM.end())
                return Fail(Concat(Path(), "（骨架外径，cm）", ReadingOf(x), " 出现了两次。"));
            // The limit is checked before appending, so the 21st size fails.
            if (m_in.formersM.size() == kMostFormers)
                return Fail(Concat(kFormers, "（骨架外径，cm）最多 ", std::to_string(kMostFormers), " 个。"));
            m_in.formersM.push_back(x * units::kMPerCm);
            break;
        case Top::Room:
            if (m_depth != 2 || !(x > 0))
                return Wrong(shown);
            (m_key == kRoomHeight ? m_in.roomHeightM : m_in.roomDiameterM) = x * units::kMPerCm;
            m_roomEmpty = false;
            break;
        case Top::Favour:
            // Only inside the band, positive, and at most two values; a third fails as
            // favour.frequency[2].
            if (m_depth != 3 || !(x > 0) || m_index >= 2)
                return Wrong(shown);
            m_band[m_index] = x;
            break;
        // Numbers are refused for buy; its booleans are taken in boolean().
        case Top::Buy:
            return Wrong(shown);
        case Top::Passed:
            break;
        }
        // Each accepted value advances the index, so a failing element is named by its own
        // position.
        ++m_index;
        return true;
    }

    // Only the first failure's message is kept; each failure returns false to the scanner.
    bool Fail(std::string message)
    {
        if (m_message.empty())
            m_message = std::move(message);
        return false;
    }

    SuggestInputs& m_in;
    std::string& m_message;
    Top m_top = Top::Passed;
    // 1 inside the top object, 2 inside a top key's object or array, 3 inside favour's band.
    int m_depth = 0;
    std::size_t m_index = 0;
    std::string m_key;
    // Filled by index, and read only when the band's array closes.
    std::array<double, 2> m_band {};
    bool m_favourBand = false;
    // Set again at each top-level key, and cleared once a room value is read.
    bool m_roomEmpty = true;
};

void Key(std::string_view name, std::string& out)
{
    AppendJsonString(name, out);
    out += ':';
}

// A non-finite value is written as null, since JSON has no NaN or infinity. A comma follows unless
// this is the last figure of its object.
void Figure(std::string_view name, double value, std::string& out, bool last = false)
{
    Key(name, out);
    if (std::isfinite(value))
        AppendNumberText(value, out);
    else
        out += "null";
    if (!last)
        out += ',';
}

} // namespace

bool ReadSuggestInputs(std::string_view text, SuggestInputs& in, std::string& message)
{
    in = SuggestInputs {};
    // Starting from empty inputs keeps values from an earlier call out; the repeat checks rely on
    // it.
    message.clear();
    // The bank and the operation as a design file has them, and every key
    // checked; then the assistant's own keys.
    if (!ReadSupplySide(text, kOwnKeys, in.supply, message, true))
        return false;
    // The same text is scanned again, this time for the assistant's keys only.
    Reader reader(in, message);
    if (!JsonScanner(text, reader).Scan()) {
        // A scan that failed without a message from Reader gets a general one.
        if (message.empty())
            message = "输入无法读取。";
        return false;
    }
    // A capacitor at hand must be given whole, as a design file gives it;
    // one to buy is chosen, and what was given of one is not read.
    if (!in.buyCapacitors) {
        // Read into a throwaway DesignInputs, without the last argument, so the capacitor is
        // checked in full; in.supply keeps the first read.
        DesignInputs supply;
        if (!ReadSupplySide(text, kOwnKeys, supply, message))
            return false;
    }
    return true;
}

void AppendSuggestions(const Suggestions& s, std::string& out)
{
    // The designs are written as whole design-file texts, side by side in one array.
    out += "{\"designs\":[";
    for (std::size_t i = 0; i < s.proposals.size(); ++i) {
        if (i > 0)
            out += ',';
        std::string file = DesignFileText(s.proposals[i].design);
        // Trailing newlines are trimmed, so each text sits in the array like any other element.
        while (!file.empty() && file.back() == '\n')
            file.pop_back();
        out += file;
    }
    out += "],\"trade_offs\":[";
    for (std::size_t i = 0; i < s.proposals.size(); ++i) {
        const TradeOffs& t = s.proposals[i].tradeOffs;
        // Metres become cm, Hz kHz and V kV, and bangsPerSecond is written as breaks_per_second.
        out += i > 0 ? ",{" : "{";
        Figure("spark_length_cm", MToCm(t.sparkLengthM), out);
        Figure("spark_length_low_cm", MToCm(t.sparkLengthLowM), out);
        Figure("spark_length_high_cm", MToCm(t.sparkLengthHighM), out);
        Figure("frequency_kHz", ToKilo(t.frequencyHz), out);
        Figure("coupling", t.coupling, out);
        Figure("secondary_wire_length_m", t.secondaryWireM, out);
        Figure("primary_wire_length_m", t.primaryWireM, out);
        Figure("winding_height_cm", MToCm(t.windingHeightM), out);
        Figure("coil_height_cm", MToCm(t.coilHeightM), out);
        Figure("coil_diameter_cm", MToCm(t.coilDiameterM), out);
        Figure("top_load_breakout_kV", ToKilo(t.breakoutVoltageV), out);
        Figure("top_voltage_bound_kV", ToKilo(t.topVoltageBoundV), out);
        Figure("firing_voltage_kV", ToKilo(t.firingVoltageV), out);
        Figure("breaks_per_second", t.bangsPerSecond, out);
        Key("reason", out);
        AppendJsonString(s.proposals[i].reason, out);
        out += '}';
    }
    out += "],\"bank\":{";
    Figure("bank_as_built_nF", ToNano(s.bank.bankAsBuiltF), out);
    Figure("resonant_nF", ToNano(s.bank.resonantF), out);
    Figure("ratio_to_resonant", s.bank.ratio, out);
    Key("advice", out);
    if (s.bank.advice)
        AppendJsonString(*s.bank.advice, out);
    else
        out += "null";
    // Written only when a part was chosen to buy.
    if (s.bank.part) {
        // The capacitor to buy and how many, as the designs' bank section
        // gives the part's figures to step 3.
        out += ",\"bought\":{";
        Key("part", out);
        AppendJsonString(kCommonMmcParts[*s.bank.part].name, out);
        out += ',';
        Figure("series", s.bank.series, out);
        Figure("parallel", s.bank.parallel, out);
        // The bank's whole count, e.g. 16 in series and 12 strings gives 192.
        Figure("count", s.bank.series * s.bank.parallel, out);
        Key("purchase", out);
        // An empty string when no purchase text was set.
        AppendJsonString(s.bank.purchase.value_or(""), out);
        out += '}';
    }
    out += "},";
    Figure("candidates", static_cast<double>(s.candidates), out);
    out += "\"dropped\":{";
    // One count for each rule, named by RuleKey in Rule's order. The last gets no comma, so the
    // object closes as valid JSON.
    for (std::size_t r = 0; r < kRuleCount; ++r)
        Figure(RuleKey(static_cast<Rule>(r)), static_cast<double>(s.dropped[r]), out, r + 1 == kRuleCount);
    out += "}}";
}

} // namespace coil::assistant
