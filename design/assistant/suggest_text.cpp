#include "design/assistant/suggest_text.h"

#include "design/steps/bank.h"
#include "design/steps/secondary.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/typed_value.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace coil::assistant {
namespace {

using namespace units;

// A former larger than this (cm) is no pipe a coil is wound on, as the
// assistant's input file holds too.
constexpr double kLargestFormerCm = 100;

using Read = Outcome<double, SuggestFieldFault>;

SuggestFieldFault FaultOf(SuggestField field, std::string_view reason)
{
    return {field, Concat(SuggestFieldName(field), reason, "。")};
}

// A number typed into `field`, which must be above zero.
Read Positive(SuggestField field, std::string_view text)
{
    const Outcome<double, std::string> number = TypedNumber(text);
    if (!number.ok())
        return FaultOf(field, number.fault());
    if (!(number.value() > 0))
        return FaultOf(field, ShouldBe("大于 0", number.value()));
    return number.value();
}

// A blank field is no limit; anything else a positive number.
Outcome<std::optional<double>, SuggestFieldFault> Limit(SuggestField field, std::string_view text)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return std::optional<double>();
    Read value = Positive(field, text);
    if (!value.ok())
        return value.fault();
    return std::optional<double>(value.value());
}

// The texts between blanks and commas, ASCII or full-width.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == ';') {
            flush();
            ++i;
            continue;
        }
        bool apart = false;
        for (std::string_view wide : {"，", "、", "　", "；"})
            if (text.substr(i, wide.size()) == wide) {
                flush();
                i += wide.size();
                apart = true;
                break;
            }
        if (!apart)
            word += text[i++];
    }
    flush();
    return words;
}

} // namespace

std::string_view SuggestFieldName(SuggestField field)
{
    switch (field) {
    case SuggestField::SupplyVoltage:
        return "电源电压(V)";
    case SuggestField::SupplyCurrent:
        return "电源电流(mA)";
    case SuggestField::CapacitorRating:
        return "电容耐压(V)";
    case SuggestField::CapacitorCapacitance:
        return "电容容量(pF)";
    case SuggestField::Wires:
        return "漆包线";
    case SuggestField::Formers:
        return "骨架外径(cm)";
    case SuggestField::RoomHeight:
        return "房间能容下的高度(cm)";
    case SuggestField::RoomDiameter:
        return "房间能容下的直径(cm)";
    case SuggestField::LowFrequency:
        return "频率下限(kHz)";
    case SuggestField::HighFrequency:
        return "频率上限(kHz)";
    }
    return {};
}

std::string_view SuggestFieldHint(SuggestField field)
{
    switch (field) {
    case SuggestField::Formers:
        return "空着：常见的 PVC 管；多个外径用空格或逗号隔开";
    case SuggestField::RoomHeight:
    case SuggestField::RoomDiameter:
        return "空着：不限";
    default:
        return {};
    }
}

std::string_view FavourName(FavourKind kind)
{
    switch (kind) {
    case FavourKind::Spark:
        return "最长的火花";
    case FavourKind::Copper:
        return "最少的铜线";
    case FavourKind::Frequency:
        return "频率范围";
    }
    return {};
}

std::string_view RuleName(Rule rule)
{
    static constexpr std::array<std::string_view, kRuleCount> kNames {
        "某一步出错或图纸没有合适的蚊香",
        "蚊香超出图纸的外径上限",
        "高径比不合经验",
        "匝数不在 800 到 1000 之间",
        "谐振频率不在 100 到 400 kHz 之间",
        "放不进房间",
        "耦合系数不合适",
        "不在所要的频率范围内",
        "火花隙放电不够快",
    };
    return kNames[static_cast<std::size_t>(rule)];
}

TypedSuggestInputs TypedSuggestInputsFrom(const DesignInputs& design)
{
    TypedSuggestInputs typed;
    if (!design.supplyVoltage.empty() && !design.supplyCurrent.empty() && !design.capacitorRating.empty()
        && !design.capacitorCapacitance.empty()) {
        typed.supplyVoltage = design.supplyVoltage;
        typed.supplyCurrent = design.supplyCurrent;
        typed.capacitorRating = design.capacitorRating;
        typed.capacitorCapacitance = design.capacitorCapacitance;
        if (design.capacitorKind)
            typed.capacitorKind = *design.capacitorKind;
    }
    for (int wire = 0; wire < kCustomWire; ++wire)
        typed.wires.push_back(wire);
    return typed;
}

Outcome<SuggestInputs, SuggestFieldFault> ReadTypedSuggestInputs(const TypedSuggestInputs& typed)
{
    SuggestInputs in;
    DesignInputs& supply = in.supply;
    in.buyCapacitors = typed.buy;
    for (const auto& [field, text, into] : {
             std::tuple {SuggestField::SupplyVoltage, &typed.supplyVoltage, &supply.supplyVoltage},
             std::tuple {SuggestField::SupplyCurrent, &typed.supplyCurrent, &supply.supplyCurrent},
             std::tuple {SuggestField::CapacitorRating, &typed.capacitorRating, &supply.capacitorRating},
             std::tuple {SuggestField::CapacitorCapacitance, &typed.capacitorCapacitance, &supply.capacitorCapacitance},
         }) {
        // A capacitor to buy is chosen by the search: the fields of the one
        // at hand are not read.
        const bool capacitor = field == SuggestField::CapacitorRating || field == SuggestField::CapacitorCapacitance;
        if (capacitor && typed.buy)
            continue;
        const Read value = Positive(field, *text);
        if (!value.ok())
            return value.fault();
        *into = *text;
    }
    if (!typed.buy) {
        if (typed.capacitorKind < kFirstCapacitorKind || typed.capacitorKind > kLastCapacitorKind)
            return SuggestFieldFault {SuggestField::CapacitorCapacitance, "请选择电容的种类。"};
        supply.capacitorKind = typed.capacitorKind;
    }

    if (typed.wires.empty())
        return SuggestFieldFault {SuggestField::Wires, "漆包线：至少要选一种。"};
    for (int wire : typed.wires)
        if (wire < 0 || wire >= kCustomWire)
            return FaultOf(
                SuggestField::Wires, Concat("应为向导的标准漆包线（0 到 ", std::to_string(kCustomWire - 1), "）"));
    in.wires = typed.wires;

    for (const std::string& word : Words(typed.formers)) {
        const Read cm = Positive(SuggestField::Formers, word);
        if (!cm.ok())
            return cm.fault();
        if (cm.value() > kLargestFormerCm)
            return FaultOf(SuggestField::Formers, ShouldBe(Concat("不大于 ", ReadingOf(kLargestFormerCm)), cm.value()));
        in.formersM.push_back(cm.value() * kMPerCm);
    }

    for (const auto& [field, text, into] : {
             std::tuple {SuggestField::RoomHeight, &typed.roomHeight, &in.roomHeightM},
             std::tuple {SuggestField::RoomDiameter, &typed.roomDiameter, &in.roomDiameterM},
         }) {
        const auto cm = Limit(field, *text);
        if (!cm.ok())
            return cm.fault();
        if (cm.value())
            *into = *cm.value() * kMPerCm;
    }

    in.favour.kind = typed.favour;
    if (typed.favour == FavourKind::Frequency) {
        const Read low = Positive(SuggestField::LowFrequency, typed.lowKHz);
        if (!low.ok())
            return low.fault();
        const Read high = Positive(SuggestField::HighFrequency, typed.highKHz);
        if (!high.ok())
            return high.fault();
        if (!(low.value() < high.value()))
            return FaultOf(SuggestField::HighFrequency,
                Concat("应大于", SuggestFieldName(SuggestField::LowFrequency), " ", ReadingOf(low.value()), "，实际是 ",
                    ReadingOf(high.value())));
        in.favour.lowHz = FromKilo(low.value());
        in.favour.highHz = FromKilo(high.value());
    }
    return in;
}

const std::array<std::string_view, kTradeOffColumns>& TradeOffHeadings()
{
    static constexpr std::array<std::string_view, kTradeOffColumns> kHeadings {
        "火花长度(cm)",
        "谐振频率(kHz)",
        "耦合系数 k",
        "铜线(m) 次级 + 初级",
        "线圈高度(cm)",
    };
    return kHeadings;
}

std::array<std::string, kTradeOffColumns> TradeOffTexts(const TradeOffs& t)
{
    return {
        ReadingOf(MToCm(t.sparkLengthM)),
        ReadingOf(ToKilo(t.frequencyHz)),
        ReadingOf(t.coupling),
        Concat(ReadingOf(t.secondaryWireM), " + ", ReadingOf(t.primaryWireM)),
        ReadingOf(MToCm(t.coilHeightM)),
    };
}

std::string SearchSummary(const Suggestions& suggestions)
{
    std::string line = Concat("试过 ", std::to_string(suggestions.candidates), " 个组合，去掉的：");
    for (std::size_t i = 0; i < kRuleCount; ++i)
        line += Concat(
            i == 0 ? "" : "、", RuleName(static_cast<Rule>(i)), " ", std::to_string(suggestions.dropped[i]), " 个");
    line += suggestions.proposals.empty()
        ? std::string("；没有一个设计通过全部检查。")
        : Concat("；给出 ", std::to_string(suggestions.proposals.size()), " 个设计。");
    return line;
}

std::string SuggestionsText(const Suggestions& suggestions)
{
    std::string text = Concat(SearchSummary(suggestions), "\n");
    if (suggestions.bank.purchase)
        text += Concat(*suggestions.bank.purchase, "\n");
    if (suggestions.bank.advice)
        text += Concat(*suggestions.bank.advice, "\n");
    const auto& headings = TradeOffHeadings();
    for (std::size_t i = 0; i < suggestions.proposals.size(); ++i) {
        const Proposal& p = suggestions.proposals[i];
        text += Concat("\n", std::to_string(i + 1), ". ");
        const auto figures = TradeOffTexts(p.tradeOffs);
        for (std::size_t column = 0; column < kTradeOffColumns; ++column)
            text += Concat(column == 0 ? "" : "；", headings[column], " ", figures[column]);
        text += Concat("\n   ", p.reason, "\n");
    }
    return text;
}

double SketchPixelsPerMetre(const std::vector<Proposal>& proposals, double width, double height, double margin)
{
    double tallest = 0, widest = 0;
    for (const Proposal& p : proposals) {
        const CoilOutline& o = p.outline;
        tallest = std::max(tallest, o.baseHeightM + o.windingHeightM + o.sphereDiameterM);
        widest = std::max({widest, o.secondaryDiameterM, o.sphereDiameterM, o.primaryOuterDiameterM});
    }
    if (!(tallest > 0 && widest > 0))
        return 0;
    return std::min((height - 2 * margin) / tallest, (width - 2 * margin) / widest);
}

} // namespace coil::assistant
