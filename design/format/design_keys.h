#pragma once

#include "design/analysis/analysis.h"
#include "design/model/model.h"
#include "design/report/analysis_view.h"
#include "design/text/units.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Every key of a design in JSON, as the command line reads and writes it: a
// design's inputs and the texts of its result. The reader, the writer, the
// command line's help and the tests all take the keys from here.
namespace coil::keys {

// The sections of a design's inputs, one a step.
enum class Section { Secondary, TopLoad, Bank };
inline constexpr std::array<std::string_view, 3> kSectionNames {"secondary", "top_load", "bank"};
inline constexpr std::string_view kSecondary = kSectionNames[0];
inline constexpr std::string_view kTopLoad = kSectionNames[1];
inline constexpr std::string_view kBank = kSectionNames[2];

// A design file is a design's inputs with these two keys beside the
// sections; the command line reads them too.
inline constexpr std::string_view kFormat = "format";
inline constexpr std::string_view kFormatName = "coilwizard-design";
inline constexpr std::string_view kVersion = "version";
inline constexpr int kVersionNumber = 1;
// The step the design had been carried to when it was kept: opening the file
// walks back to it. Optional, beside the sections: a design without it opens
// with nothing calculated, and the command line, which runs every step
// anyway, reads it and goes on as without it.
inline constexpr std::string_view kReached = "reached";
inline constexpr std::string_view kReachedMeaning = "设计走到的步骤";
struct StepKeyName {
    DesignStep step;
    std::string_view name;
};
// In the order of the steps; the primary's window is the drawing.
inline constexpr std::array<StepKeyName, 5> kReachedNames {{
    {DesignStep::Secondary, "secondary"},
    {DesignStep::TopLoad, "top_load"},
    {DesignStep::Bank, "bank"},
    {DesignStep::Sheet, "sheet"},
    {DesignStep::Primary, "drawing"},
}};

constexpr std::string_view NameOf(DesignStep step)
{
    for (const StepKeyName& s : kReachedNames)
        if (s.step == step)
            return s.name;
    return {};
}

// What a design file's name suggestively ends in.
inline constexpr std::string_view kDesignFileSuffix = ".coil.json";

// The ways of the top load.
inline constexpr std::string_view kSphere = "sphere";
inline constexpr std::string_view kArea = "area";

// Where a key's value goes in the inputs: a text always present, a text
// present only when typed, a choice by number, or the top load's way.
using Target = std::variant<std::string DesignInputs::*, std::optional<std::string> DesignInputs::*,
    std::optional<int> DesignInputs::*, std::optional<TopLoadWay> DesignInputs::*>;

struct InputKey {
    Section section;
    std::string_view name;
    Target target;
    bool required;
    std::string_view meaning; // names it in messages
    std::string_view help; // what it is, for the command line's help
    // For a choice by number: the numbers allowed.
    int lowest = 0;
    int highest = 0;
    // For a choice: what null stands for, when it is allowed (nothing chosen).
    std::string_view nullMeans = {};
};

inline const std::array<InputKey, 13> kInputKeys {{
    {Section::Secondary, "diameter", &DesignInputs::secondaryDiameter, true, "次级直径(cm)", "次级直径(cm)，必填"},
    {Section::Secondary, "turns", &DesignInputs::turns, false, "绕的匝数", "绕的匝数，可省略（默认 \"\"）"},
    {Section::Secondary, "height", &DesignInputs::height, false, "绕的高度(cm)",
        "绕的高度(cm)，可省略（默认 \"\"）；turns 与 height 只能填一个"},
    {Section::Secondary, "wire", &DesignInputs::wire, true, "漆包线规格", "漆包线规格（见下），必填；没有选择时写 null",
        0, kWireCount - 1, "没有选择漆包线"},
    {Section::Secondary, "custom_wire", &DesignInputs::wireDiameter, false, "自定义漆包线外径(mm)",
        "自定义外径(mm)：点击输入框后输入的文本，只在选择自定义时有效；\n"
        "省略时输入框仍显示提示文字"},
    {Section::TopLoad, "shape", &DesignInputs::topLoadWay, true, "顶端形状",
        "\"sphere\"（金属球体）、\"area\"（直接输入表面积），必填；没有选择时写 null", 0, 0, "没有选择顶端形状"},
    {Section::TopLoad, "diameter", &DesignInputs::sphereDiameter, false, "球体直径(cm)",
        "球体直径(cm)：选择 sphere 后点击输入框输入的文本；\n省略时输入框仍显示提示文字"},
    {Section::TopLoad, "area", &DesignInputs::area, false, "表面积(cm²)",
        "表面积(cm²)：选择 area 后点击输入框输入的文本；\n省略时输入框仍显示提示文字"},
    {Section::Bank, "supply_voltage", &DesignInputs::supplyVoltage, true, "电源电压(V)", "电源电压(V)，必填"},
    {Section::Bank, "supply_current", &DesignInputs::supplyCurrent, true, "电源电流(mA)", "电源电流(mA)，必填"},
    {Section::Bank, "cap_rating", &DesignInputs::capacitorRating, true, "电容耐压(V)", "单个电容的耐压(V)，必填"},
    {Section::Bank, "cap_capacitance", &DesignInputs::capacitorCapacitance, true, "电容容量(pF)",
        "单个电容的容量(pF)，必填"},
    {Section::Bank, "kind", &DesignInputs::capacitorKind, true, "电容类型", "电容类型（见下），必填；没有选择时写 null",
        kFirstCapacitorKind, kLastCapacitorKind, "没有选择电容类型"},
}};

// The construction: a section of its own beside the steps', optional. A
// design without it is read and written as before; with it the command line
// adds the field model's figures to the analysis.
inline constexpr std::string_view kConstruction = "construction";

// What a construction key's value is: one of the construction's typed
// values (a length), the top load's object, its shape, or whether the drawn
// primary stands in place.
enum class ConstructionSlot { Length, TopLoad, Shape, Primary };

struct ConstructionKey {
    std::string_view name;
    ConstructionSlot slot;
    ConstructionInput input = {}; // for a length: which value
    std::string_view meaning = {}; // names the others in messages; a length by its value's meaning
    std::string_view help = {}; // what it is, for the command line's help
    // A key of the top load's object that only one shape takes.
    std::optional<TopLoadShape> onlyFor = {};
};

// A typed length's key, its name and help from the registry of typed
// inputs.
constexpr ConstructionKey LengthKey(ConstructionInput input, std::optional<TopLoadShape> onlyFor = std::nullopt)
{
    const ConstructionValue& value = ValueOf(input);
    return {LastKeyPart(value.key), ConstructionSlot::Length, input, {}, value.help, onlyFor};
}

// The construction's keys, in the order the writer writes them and the
// help lists them.
inline constexpr std::array<ConstructionKey, 11> kConstructionKeys {{
    LengthKey(ConstructionInput::BaseHeight),
    {"top_load", ConstructionSlot::TopLoad, {}, "实际装上的顶端电极",
        "实际装上的顶端电极，默认 {\"shape\": \"sphere\"}（第二步的球体；表面积方式时为等面积的球），\n"
        "或 {\"shape\": \"sphere\", \"diameter\": 直径}（另一个球，cm）；\n"
        "{\"shape\": \"toroid\", \"major_diameter\": 外径, \"minor_diameter\": 管径}（cm）；\n"
        "{\"shape\": \"none\"}（裸次级）"},
    LengthKey(ConstructionInput::TopLoadGap),
    LengthKey(ConstructionInput::PrimaryHeight),
    {"primary", ConstructionSlot::Primary, {}, "图纸上的初级是否装在原位",
        "图纸上的初级是否装在原位（true/false），默认 true；图纸找到合适的蚊香时才计入"},
    LengthKey(ConstructionInput::PrimaryConductorDiameter),
    LengthKey(ConstructionInput::RailDiameter),
    LengthKey(ConstructionInput::RailHeight),
    LengthKey(ConstructionInput::RailTubeDiameter),
    LengthKey(ConstructionInput::CeilingHeight),
    LengthKey(ConstructionInput::WallDistance),
}};

// The keys of the top load's object.
inline constexpr std::array<ConstructionKey, 4> kConstructionTopLoadKeys {{
    {"shape", ConstructionSlot::Shape, {}, "顶端电极的形状"},
    LengthKey(ConstructionInput::MajorDiameter, TopLoadShape::Toroid),
    LengthKey(ConstructionInput::MinorDiameter, TopLoadShape::Toroid),
    LengthKey(ConstructionInput::FittedSphereDiameter, TopLoadShape::Sphere),
}};

template<std::size_t N>
constexpr const ConstructionKey& KeyWith(const std::array<ConstructionKey, N>& keys, ConstructionSlot slot)
{
    for (const ConstructionKey& key : keys)
        if (key.slot == slot)
            return key;
    return keys[0];
}

// The top load's object, and its shape.
inline constexpr const ConstructionKey& kConstructionTopLoad = KeyWith(kConstructionKeys, ConstructionSlot::TopLoad);
inline constexpr const ConstructionKey& kTopLoadShape = KeyWith(kConstructionTopLoadKeys, ConstructionSlot::Shape);

// What a key is called in messages.
constexpr std::string_view MeaningOf(const ConstructionKey& key)
{
    return key.slot == ConstructionSlot::Length ? ValueOf(key.input).meaning : key.meaning;
}

// The top load's shapes by name.
struct TopLoadShapeName {
    TopLoadShape shape;
    std::string_view name;
};
inline constexpr std::array<TopLoadShapeName, 3> kTopLoadShapeNames {{
    {TopLoadShape::Sphere, "sphere"},
    {TopLoadShape::Toroid, "toroid"},
    {TopLoadShape::None, "none"},
}};

constexpr std::string_view NameOf(TopLoadShape shape)
{
    for (const TopLoadShapeName& s : kTopLoadShapeNames)
        if (s.shape == shape)
            return s.name;
    return {};
}

// How the coil is run: a section of its own beside the construction,
// optional. A design without it is read and written as before; with it the
// analysis adds the supply, the gap, the bank's currents and one bang.
inline constexpr std::string_view kOperation = "operation";

// What an operation key's value is: a typed text (or a number), or a choice
// by name.
enum class OperationSlot { Text, Transformer, Gap };

struct OperationKey {
    std::string_view name;
    OperationSlot slot;
    OperationInput input = {}; // for a text: which
    std::string_view meaning = {}; // names a choice in messages; a text by its value's meaning
    std::string_view help = {};
};

// A typed input's key, its name and help from the registry of typed inputs.
constexpr OperationKey TextKey(OperationInput input)
{
    const OperationValue& value = ValueOf(input);
    return {value.key, OperationSlot::Text, input, {}, value.help};
}

// The operation's keys, in the order the writer writes them and the help
// lists them.
inline constexpr std::array<OperationKey, 9> kOperationKeys {{
    TextKey(OperationInput::MainsFrequency),
    {"transformer", OperationSlot::Transformer, {}, "变压器类型", "变压器类型（见下），默认 \"neon_sign\""},
    {"gap", OperationSlot::Gap, {}, "火花隙类型", "火花隙类型（见下），默认 \"static\""},
    TextKey(OperationInput::StaticGaps),
    TextKey(OperationInput::GapSpacing),
    TextKey(OperationInput::BreaksPerSecond),
    TextKey(OperationInput::MeasuredBareFrequency),
    TextKey(OperationInput::WindingResistance),
    TextKey(OperationInput::FiringPhase),
}};

// The choices by name, in the order of their enums.
inline constexpr std::array<std::string_view, 5> kTransformerKeyNames {
    "neon_sign", "oil_burner", "microwave_oven", "pole", "other"};
inline constexpr std::array<std::string_view, 3> kGapKeyNames {"static", "synchronous_rotary", "asynchronous_rotary"};

constexpr std::string_view MeaningOf(const OperationKey& key)
{
    return key.slot == OperationSlot::Text ? ValueOf(key.input).meaning : key.meaning;
}

// An operation value's key path: "operation.gap_spacing".
inline std::string KeyPathOf(OperationInput input)
{
    return std::string(kOperation) + "." + std::string(ValueOf(input).key);
}

// An operation value that cannot be used, as the command line says it.
inline std::string KeyedMessage(const OperationProblem& problem)
{
    return KeyPathOf(problem.input) + "（" + std::string(ValueOf(problem.input).meaning) + "）" + problem.reason + "。";
}

// A construction value's key path: "construction.top_load.minor_diameter".
inline std::string KeyPathOf(ConstructionInput input)
{
    return std::string(kConstruction) + "." + std::string(ValueOf(input).key);
}

// A construction value that cannot be used, as the command line says it:
// named by its key and its meaning.
inline std::string KeyedMessage(const ConstructionFault& fault)
{
    return KeyPathOf(fault.input) + "（" + std::string(ValueOf(fault.input).meaning) + "）" + fault.reason;
}

// The result: each step's fields under its name, in the order the steps run.
template<class Texts> struct OutputKey {
    std::string_view name;
    std::string Texts::*text;
};

inline constexpr std::string_view kSecondaryResult = "secondary";
inline constexpr std::array<OutputKey<SecondaryStep>, 2> kSecondaryOutputs {{
    {"L1", &SecondaryStep::inductance},
    {"height_in", &SecondaryStep::heightInches},
}};

inline constexpr std::string_view kTopLoadResult = "top_load";
inline constexpr std::array<OutputKey<TopLoadStep>, 1> kTopLoadOutputs {{
    {"C1", &TopLoadStep::capacitance},
}};

inline constexpr std::string_view kBankResult = "bank";
inline constexpr std::array<OutputKey<BankTexts>, 5> kBankOutputs {{
    {"derated_voltage", &BankTexts::deratedVoltage},
    {"C2", &BankTexts::capacitance},
    {"bank_voltage", &BankTexts::voltage},
    {"series", &BankTexts::series},
    {"parallel", &BankTexts::parallel},
}};

inline constexpr std::string_view kSheetResult = "sheet";
inline constexpr std::array<OutputKey<SheetTexts>, 6> kSheetOutputs {{
    {"L1", &SheetTexts::l1},
    {"C1", &SheetTexts::c1},
    {"L2", &SheetTexts::l2},
    {"C2", &SheetTexts::c2},
    {"series", &SheetTexts::series},
    {"parallel", &SheetTexts::parallel},
}};

inline constexpr std::string_view kPrimaryResult = "primary";
inline constexpr std::array<OutputKey<DrawingTexts>, 11> kPrimaryOutputs {{
    {"L1", &DrawingTexts::l1},
    {"C1", &DrawingTexts::c1},
    {"L2", &DrawingTexts::l2},
    {"C2", &DrawingTexts::c2},
    {"outer_limit", &DrawingTexts::outerLimit},
    {"inner", &DrawingTexts::innerDiameter},
    {"gap", &DrawingTexts::gap},
    {"turns", &DrawingTexts::turns},
    {"outer", &DrawingTexts::outerDiameter},
    {"candidates", &DrawingTexts::candidates},
    {"message", &DrawingTexts::message},
}};

// What the finished design will do: {"analysis": {"secondary": {…},
// "resonance": {…}, "bank": {…}, "primary": {…} or null, "warnings": […]}},
// each figure a JSON number, a figure that cannot be worked out left out.
template<class Figures> struct FigureKey {
    std::string_view name;
    std::optional<double> Figures::*figure;
    std::string_view meaning; // for the command line's help
    // From the figure's SI to the unit the key's name gives; none when the
    // figure is kept in that unit.
    double (*shown)(double) = nullptr;

    // The figure of `figures` in the key's unit, when there is one.
    constexpr std::optional<double> Of(const Figures& figures) const
    {
        const std::optional<double>& value = figures.*figure;
        if (!value || !shown)
            return value;
        return shown(*value);
    }
};

inline constexpr std::string_view kAnalysis = "analysis";
inline constexpr std::string_view kAnalysisSecondary = "secondary";
inline constexpr std::array<FigureKey<SecondaryFigures>, 5> kSecondaryFigures {{
    {"turns", &SecondaryFigures::turns, "次级匝数"},
    {"height_cm", &SecondaryFigures::heightCm, "绕线高度(cm)"},
    {"aspect_ratio", &SecondaryFigures::aspectRatio, "高径比 H/D"},
    {"wire_length_m", &SecondaryFigures::wireLengthM, "次级漆包线长度(m)"},
    {"self_capacitance_pF", &SecondaryFigures::selfCapacitancePF, "次级自身电容(pF，Medhurst 公式)"},
}};
inline constexpr std::string_view kAnalysisResonance = "resonance";
inline constexpr std::array<FigureKey<ResonanceFigures>, 4> kResonanceFigures {{
    {"frequency_kHz", &ResonanceFigures::frequencyHz, "谐振频率(kHz)", units::ToKilo},
    {"frequency_with_self_capacitance_kHz", &ResonanceFigures::frequencyWithSelfCapacitanceHz,
        "计入自身电容后的谐振频率(kHz)", units::ToKilo},
    {"L2_with_self_capacitance_uH", &ResonanceFigures::l2WithSelfCapacitanceUH, "计入自身电容后所需的初级电感(µH)"},
    {"bare_frequency_kHz", &ResonanceFigures::bareFrequencyHz, "不带顶端时次级的自身谐振频率(kHz，Medhurst)",
        units::ToKilo},
}};
inline constexpr std::string_view kAnalysisBank = "bank";
inline constexpr std::array<FigureKey<BankFigures>, 4> kBankFigures {{
    {"peak_voltage_V", &BankFigures::peakVoltageV, "电源峰值电压(V)"},
    {"rated_voltage_V", &BankFigures::ratedVoltageV, "电容组额定耐压(V)：串联个数×降额后的耐压"},
    {"bang_energy_J", &BankFigures::bangEnergyJ, "每次放电的能量(J)"},
    {"supply_VA", &BankFigures::supplyVA, "电源功率(VA)"},
}};
inline constexpr std::string_view kAnalysisPrimary = "primary";
inline constexpr std::array<FigureKey<PrimaryFigures>, 1> kPrimaryFigures {{
    {"wire_length_m", &PrimaryFigures::wireLengthM, "初级铜线长度(m)"},
}};
inline constexpr std::string_view kAnalysisWarnings = "warnings";

// The field model's figures, {"analysis": {…, "field": {…}}}, when the input
// has a construction or the command line is asked with --field. The three
// figures of the drawn spiral are null without one; the others are left out
// when they cannot be worked out, the warnings saying why.
inline constexpr std::string_view kAnalysisField = "field";
inline constexpr std::array<FigureKey<FieldFigures>, 10> kFieldFigures {{
    {"effective_capacitance_pF", &FieldFigures::effectiveCapacitanceF,
        "等效电容(pF)：在第一步的 L1 上产生带顶端谐振频率的电容", units::ToPico},
    {"bare_capacitance_pF", &FieldFigures::bareCapacitanceF, "不带顶端时的等效电容(pF)", units::ToPico},
    {"top_load_capacitance_pF", &FieldFigures::topLoadCapacitanceF, "顶端电极单独在原位（对地）的电容(pF)",
        units::ToPico},
    {"frequency_kHz", &FieldFigures::frequencyHz, "带顶端的谐振频率(kHz)", units::ToKilo},
    {"bare_frequency_kHz", &FieldFigures::bareFrequencyHz, "不带顶端的谐振频率(kHz)，可在装顶端前用信号源核对",
        units::ToKilo},
    {"second_mode_kHz", &FieldFigures::secondModeHz, "带顶端的第二个谐振频率(kHz)", units::ToKilo},
    {"bank_as_built_pF", &FieldFigures::bankAsBuiltF,
        "按图纸实际组成的电容组的容量(pF)：单个电容 × 并联串数 ÷ 每串个数（个数取整，所以与 C2 不同）", units::ToPico},
    {"L2_tuned_uH", &FieldFigures::l2TunedH, "按带顶端的谐振频率，初级与实际电容组谐振需要的电感(µH)", units::ToMicro},
    {"L2_for_C2_uH", &FieldFigures::l2ForC2H, "同一频率下与参数表的 C2 谐振的电感(µH)，对照用", units::ToMicro},
    {"detuning_if_tuned_for_C2_percent", &FieldFigures::detuningForC2Percent,
        "若按 C2 调谐抽头，初级与实际电容组的谐振频率比次级高出的百分数"},
}};
// Only where the construction has a room (ceiling or wall) or a strike rail.
inline constexpr std::array<FigureKey<FieldFigures>, 2> kPlaceFigures {{
    {"room_shift_percent", &FieldFigures::roomShiftPercent,
        "房间（天花板和墙）使带顶端的谐振频率变化的百分数（负数为降低）"},
    {"strike_rail_shift_percent", &FieldFigures::railShiftPercent,
        "接地环使带顶端的谐振频率变化的百分数（负数为降低）"},
}};
// Only with a resonance measured on the bare secondary (the operation's).
inline constexpr std::array<FigureKey<FieldFigures>, 3> kCalibratedFigures {{
    {"measured_bare_frequency_kHz", &FieldFigures::measuredBareFrequencyHz, "实测的裸次级谐振频率(kHz)", units::ToKilo},
    {"calibrated_effective_capacitance_pF", &FieldFigures::calibratedEffectiveCapacitanceF,
        "按实测校正的等效电容(pF)：两者裸次级电容之差加在顶端", units::ToPico},
    {"calibrated_frequency_kHz", &FieldFigures::calibratedFrequencyHz,
        "按实测校正的带顶端谐振频率(kHz)；这时 L2_tuned_uH、抽头、应绕匝数和耦合系数都按它计算", units::ToKilo},
}};
inline constexpr std::array<FigureKey<FieldFigures>, 6> kSpiralFigures {{
    {"L2_drawn_uH", &FieldFigures::drawnInductanceH,
        "图纸上整个蚊香按实际导线（同轴圆环的互感加各匝导线的自感）计算的电感(µH)", units::ToMicro},
    {"L2_drawn_wheeler_uH", &FieldFigures::wheelerInductanceH, "同一蚊香按图纸所用的 Wheeler 平面螺线公式的电感(µH)",
        units::ToMicro},
    {"tap_turns", &FieldFigures::tapTurns, "抽头位置：从蚊香内端数的匝数，按实际导线计算的电感等于 L2_tuned_uH"},
    {"turns_to_wind", &FieldFigures::turnsToWind, "应绕的匝数，使抽头能上下调 15% 的电感"},
    {"wire_length_to_wind_m", &FieldFigures::wireLengthToWindM, "应绕匝数的铜线长度(m)"},
    {"coupling", &FieldFigures::coupling, "绕到抽头的初级与次级的耦合系数 k（火花隙线圈宜在 0.08 到 0.25 之间）"},
}};
inline constexpr std::string_view kFieldWarnings = "warnings";
inline constexpr std::string_view kFieldConstruction = "construction";

// How the coil runs, {"analysis": {…, "supply": {…}, "gap": {…},
// "bank_currents": {…}, "bang": {…}}}, when the design has an operation
// section; a group is null when the figures it needs are missing, the
// warnings saying why. Each figure in the unit its name gives.
template<class Figures> struct OperationFigureKey {
    std::string_view name;
    std::optional<double> (*figure)(const Figures&);
    std::string_view meaning; // for the command line's help
};

inline constexpr std::string_view kAnalysisSupply = "supply";
inline constexpr std::array<OperationFigureKey<SupplyFigures>, 6> kSupplyFigures {{
    {"peak_voltage_V", [](const SupplyFigures& f) -> std::optional<double> { return f.peakVoltageV; },
        "电源的峰值电压(V)"},
    {"resonant_capacitance_nF",
        [](const SupplyFigures& f) -> std::optional<double> { return units::ToNano(f.resonantCapacitanceF); },
        "与变压器在市电频率谐振的电容 C_res = I/(2π·f·V)(nF)"},
    {"bank_ratio", [](const SupplyFigures& f) -> std::optional<double> { return f.bankRatio; },
        "电容组 C2 与 C_res 之比（接近 1 时，火花隙不放电就会使变压器过压，见 warnings）"},
    {"larger_than_resonant_nF",
        [](const SupplyFigures& f) -> std::optional<double> { return units::ToNano(f.largerThanResonantF); },
        "静态和同步火花隙常用的大于谐振的电容 I/(4·f·V)(nF)"},
    {"safety_gap_mm", [](const SupplyFigures& f) -> std::optional<double> { return f.safetyGapMm; },
        "在电源峰值电压下击穿的安全间隙(mm)"},
    {"winding_resistance_ohm", [](const SupplyFigures& f) -> std::optional<double> { return f.windingOhm; },
        "充电计算所用的变压器输出绕组电阻(Ω)，0 为不计损耗"},
}};
inline constexpr std::string_view kAnalysisGap = "gap";
inline constexpr std::array<OperationFigureKey<GapFigures>, 16> kGapFigures {{
    {"firing_voltage_V", [](const GapFigures& f) -> std::optional<double> { return f.firingVoltageV; },
        "火花隙通常的点火电压(V)：通电后第一秒内各次放电的中位数（不放电时为击穿电压）"},
    {"breaks_per_second", [](const GapFigures& f) -> std::optional<double> { return f.breaksPerSecond; },
        "每秒放电次数（按电容组的充电过程逐个周期计算，通电后第一秒）"},
    {"bang_energy_J", [](const GapFigures& f) -> std::optional<double> { return f.bangEnergyJ; },
        "每次放电的平均能量 ½·C·(V² − V剩²)(J)，C 为实际电容组"},
    {"power_W", [](const GapFigures& f) -> std::optional<double> { return f.powerW; },
        "火花隙的平均功率(W)：第一秒内放电能量之和"},
    {"spark_length_cm", [](const GapFigures& f) -> std::optional<double> { return f.sparkLengthCm; },
        "估计的火花长度(cm，Freau 的经验公式 1.7·√P 英寸)"},
    {"spark_length_low_cm", [](const GapFigures& f) -> std::optional<double> { return f.sparkLengthLowCm; },
        "火花长度估计的下限(cm)"},
    {"spark_length_high_cm", [](const GapFigures& f) -> std::optional<double> { return f.sparkLengthHighCm; },
        "火花长度估计的上限(cm)"},
    {"gap_resistance_ohm", [](const GapFigures& f) -> std::optional<double> { return f.gapResistanceOhm; },
        "计算一次放电时把火花隙的电弧当作的电阻(Ω)"},
    {"breakdown_voltage_V", [](const GapFigures& f) -> std::optional<double> { return f.breakdownVoltageV; },
        "火花隙按所设的击穿电压(V)：各个串联间隙的击穿电压之和（旋转火花隙为电极对齐时的两个间隙）"},
    {"least_firing_voltage_V", [](const GapFigures& f) { return f.leastFiringVoltageV; },
        "第一秒内最低的点火电压(V)；不放电时没有"},
    {"most_firing_voltage_V", [](const GapFigures& f) { return f.mostFiringVoltageV; },
        "第一秒内最高的点火电压(V)；不放电时没有"},
    {"supply_power_W", [](const GapFigures& f) -> std::optional<double> { return f.supplyPowerW; },
        "电源送出的平均功率(W)"},
    {"highest_bank_voltage_V", [](const GapFigures& f) -> std::optional<double> { return f.highestBankVoltageV; },
        "运行时电容组（也就是变压器输出端）上的最高电压(V)"},
    {"voltage_without_firing_V", [](const GapFigures& f) -> std::optional<double> { return f.voltageWithoutFiringV; },
        "火花隙一直不放电时，通电后一秒内电容组和变压器上的最高电压(V)：安全间隙就是为此"},
    {"residual_share", [](const GapFigures& f) -> std::optional<double> { return f.residualShare; },
        "火花隙在一次放电的第一个缺口熄灭时留在电容组上的电压与点火电压之比"},
    {"twice_a_cycle_voltage_V", [](const GapFigures& f) { return f.twiceACycleVoltageV; },
        "火花隙放电太少或电压太低时：每个市电周期能放电两次的最高击穿电压(V)"},
}};
// The bank's voltage over the last three mains cycles of the first second,
// only with --curves: {"time_ms": […], "bank_kV": […], "supply_kV": […]},
// and the firings among them, "firings_ms": […].
inline constexpr std::string_view kChargingCurves = "curves";
inline constexpr std::array<OperationFigureKey<charging::Sample>, 3> kChargingSamples {{
    {"time_ms", [](const charging::Sample& s) -> std::optional<double> { return s.timeS * 1e3; }, "时刻(ms)"},
    {"bank_kV", [](const charging::Sample& s) -> std::optional<double> { return units::ToKilo(s.bankV); },
        "电容组的电压(kV)"},
    {"supply_kV", [](const charging::Sample& s) -> std::optional<double> { return units::ToKilo(s.supplyV); },
        "变压器的开路电压(kV)"},
}};
inline constexpr std::string_view kChargingFirings = "firings_ms";
inline constexpr std::string_view kAnalysisBankCurrents = "bank_currents";
inline constexpr std::array<OperationFigureKey<BankCurrentFigures>, 7> kBankCurrentFigures {{
    {"peak_current_bound_A", [](const BankCurrentFigures& f) -> std::optional<double> { return f.peakCurrentBoundA; },
        "初级峰值电流的上限 V·√(C2/L2)(A)"},
    {"peak_current_A", [](const BankCurrentFigures& f) { return f.peakCurrentA; }, "一次放电中初级的峰值电流(A)"},
    {"rms_current_per_string_A", [](const BankCurrentFigures& f) { return f.rmsCurrentPerStringA; },
        "每串电容的有效值电流(A)"},
    {"peak_dv_dt_V_per_us", [](const BankCurrentFigures& f) -> std::optional<double> { return f.peakDvDtVPerUs; },
        "每个电容上的最大 dv/dt(V/µs)"},
    {"capacitor_voltage_V", [](const BankCurrentFigures& f) -> std::optional<double> { return f.capacitorVoltageV; },
        "运行时每个电容上的最高电压(V)"},
    {"bleeder_ohm", [](const BankCurrentFigures& f) { return f.bleederOhm; },
        "每个电容并联的泄放电阻(Ω)：停机后一分钟内把电容放到 50 V 以下；电容上不超过 50 V 时不需要，没有这一项"},
    {"bleeder_W", [](const BankCurrentFigures& f) { return f.bleederWatts; }, "泄放电阻运行时的功率(W)"},
}};
inline constexpr std::string_view kAnalysisBang = "bang";
inline constexpr std::array<OperationFigureKey<bang::Bang>, 9> kBangFigures {{
    {"first_notch_us", [](const bang::Bang& b) -> std::optional<double> { return units::ToMicro(b.firstNotchS); },
        "无损耗时的第一个能量转移完成时刻(µs)"},
    {"lower_mode_kHz", [](const bang::Bang& b) -> std::optional<double> { return units::ToKilo(b.lowerModeHz); },
        "耦合后较低的谐振频率(kHz)"},
    {"upper_mode_kHz", [](const bang::Bang& b) -> std::optional<double> { return units::ToKilo(b.upperModeHz); },
        "耦合后较高的谐振频率(kHz)"},
    {"initial_energy_J", [](const bang::Bang& b) -> std::optional<double> { return b.initialEnergyJ; },
        "放电开始时电容组中的能量(J)"},
    {"lossless_peak_voltage_kV",
        [](const bang::Bang& b) -> std::optional<double> { return units::ToKilo(b.losslessPeakVoltageV); },
        "无损耗时顶端电压的上限 V·√(C2/C_eff)(kV)"},
    {"secondary_peak_voltage_kV",
        [](const bang::Bang& b) -> std::optional<double> { return units::ToKilo(b.secondaryPeakVoltageV); },
        "计算得到的顶端峰值电压(kV)"},
    {"secondary_peak_time_us",
        [](const bang::Bang& b) -> std::optional<double> { return units::ToMicro(b.secondaryPeakTimeS); },
        "顶端电压达到峰值的时刻(µs)"},
    {"primary_peak_current_A", [](const bang::Bang& b) -> std::optional<double> { return b.primaryPeakCurrentA; },
        "初级的峰值电流(A)"},
    {"step_ns", [](const bang::Bang& b) -> std::optional<double> { return units::ToNano(b.stepS); }, "积分步长(ns)"},
}};
// Each notch of the bang: {"time_us", "primary_energy_J", "secondary_energy_J"}.
inline constexpr std::string_view kBangNotches = "notches";
inline constexpr std::array<OperationFigureKey<bang::Notch>, 3> kNotchFigures {{
    {"time_us", [](const bang::Notch& n) -> std::optional<double> { return units::ToMicro(n.timeS); },
        "初级能量降到极小的时刻(µs)，火花隙在此熄灭最好"},
    {"primary_energy_J", [](const bang::Notch& n) -> std::optional<double> { return n.primaryEnergyJ; },
        "此时留在初级的能量(J)"},
    {"secondary_energy_J", [](const bang::Notch& n) -> std::optional<double> { return n.secondaryEnergyJ; },
        "此时次级中的能量(J)"},
}};
// The bang's samples, only when the command line is asked with --curves:
// {"time_us": […], "primary_kV": […], "secondary_kV": […]}.
inline constexpr std::string_view kBangCurves = "curves";
inline constexpr std::array<OperationFigureKey<bang::Sample>, 3> kCurveSamples {{
    {"time_us", [](const bang::Sample& s) -> std::optional<double> { return units::ToMicro(s.timeS); }, "时刻(µs)"},
    {"primary_kV", [](const bang::Sample& s) -> std::optional<double> { return units::ToKilo(s.primaryVoltageV); },
        "电容组的电压(kV)"},
    {"secondary_kV", [](const bang::Sample& s) -> std::optional<double> { return units::ToKilo(s.secondaryVoltageV); },
        "顶端的电压(kV)"},
}};

// The voltage along the winding at the bang's peak, from the field model's
// shape of the fundamental; the joints' voltages (from the first above the
// base to the top, at equal steps of the winding) only with --curves.
inline constexpr std::string_view kAnalysisWinding = "winding";
inline constexpr std::array<OperationFigureKey<WindingFigures>, 3> kWindingFigures {{
    {"largest_volts_per_turn", [](const WindingFigures& w) -> std::optional<double> { return w.largestVoltsPerTurn; },
        "顶端电压达到峰值时，绕线上相邻两匝之间最大的电压(V)"},
    {"largest_kV_per_cm", [](const WindingFigures& w) -> std::optional<double> { return w.largestKVPerCm; },
        "同时沿绕线最大的电压梯度(kV/cm)；超过空气的击穿场强时提醒"},
    {"steepest_at_cm", [](const WindingFigures& w) -> std::optional<double> { return w.steepestAtCm; },
        "梯度最大的地方离绕线下端的高度(cm)"},
}};
inline constexpr std::string_view kWindingJoints = "joint_kV";

// The analysis as a builder acts on it, {"analysis": {…, "view": {…}}},
// when the field figures are worked out: "missing" and "stale_note" (empty
// when there is nothing to say), "card" ([{"title", "rows": [{"label",
// "value", "unit", "reason", "state", "input"}]}], in the order a coil is
// built), "warnings" (safety first), "safety_warnings" (how many of them
// are about safety) and "details" ([{"label", "value", "indent"}]).
inline constexpr std::string_view kAnalysisView = "view";
inline constexpr std::string_view kViewMissing = "missing";
inline constexpr std::string_view kViewStaleNote = "stale_note";
inline constexpr std::string_view kViewCard = "card";
inline constexpr std::string_view kViewTitle = "title";
inline constexpr std::string_view kViewRows = "rows";
inline constexpr std::array<std::pair<std::string_view, std::string ViewRow::*>, 5> kViewRowTexts {{
    {"label", &ViewRow::label},
    {"value", &ViewRow::value},
    {"unit", &ViewRow::unit},
    {"reason", &ViewRow::reason},
    {"input", &ViewRow::input},
}};
inline constexpr std::string_view kViewRowState = "state";
inline constexpr std::string_view kViewWarnings = "warnings";
inline constexpr std::string_view kViewSafetyWarnings = "safety_warnings";
inline constexpr std::string_view kViewDetails = "details";
inline constexpr std::string_view kViewIndent = "indent";

// A step that refused: {"error": {"step": …, "message": …}}; an unreadable
// line of a batch has the step "input".
inline constexpr std::string_view kError = "error";
inline constexpr std::string_view kErrorStep = "step";
inline constexpr std::string_view kErrorMessage = "message";
inline constexpr std::string_view kInputStep = "input";

} // namespace coil::keys
