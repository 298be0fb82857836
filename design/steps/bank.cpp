#include "design/steps/bank.h"

#include "design/text/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace coil {
namespace {

// Share of the rated voltage one capacitor of each kind may carry in a coil's
// primary; home-made plate capacitors and Leyden jars (kind 5) use their
// rating as it stands.
struct Kind {
    std::string_view caption;
    double derating; // 0: the rating as it stands
};

constexpr std::array<Kind, kLastCapacitorKind - kFirstCapacitorKind + 1> kKinds {{
    {"高压瓷片电容", 0.15},
    {"普通有机薄膜电容CBB1", 0.25},
    {"普通有机薄膜电容CBB2", 0.4},
    {"突波吸收/电磁炉谐振线圈上用的有机薄膜电容（TC主流电容首选）", 0.8},
    {"金克拉电容（自制平板电容及莱顿瓶专用通道）", 0},
}};

// The supply's impedance is read against the reactance of a capacitor at 50 Hz,
// with 2 pi written as the bank step has always used it.
constexpr double kTwoPi = 6.2832;
constexpr double kMainsHz = 50;

std::string Quoted(std::string_view field) { return std::string("“") + std::string(field) + "”"; }

Fault TooFarApart(std::string_view first, std::string_view second)
{
    return Fault {Quoted(first) + "与" + Quoted(second) + "的数值相差太悬殊，计算结果" + std::string(kOutOfRange)
        + "，请检查这两项。"};
}

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

const Kind* KindOf(int kind)
{
    if (kind < kFirstCapacitorKind || kind > kLastCapacitorKind)
        return nullptr;
    return &kKinds[static_cast<std::size_t>(kind - kFirstCapacitorKind)];
}

} // namespace

std::string_view CapacitorKindCaption(int kind)
{
    const Kind* k = KindOf(kind);
    return k ? k->caption : std::string_view();
}

Outcome<float> DeratedVoltage(std::string_view ratingText, int kind)
{
    const Kind* k = KindOf(kind);
    if (!k)
        return Fault {std::string(kNoKindChosen)};
    const double r = ParseLenient(ratingText);
    const double allowed = k->derating == 0 ? r : r * k->derating;
    const auto stored = StoreSingle(allowed);
    if (!stored)
        return OutOfRangeFault("电容耐压");
    return *stored;
}

Outcome<BankResult> ComputeBank(std::string_view supplyVoltageText, std::string_view supplyCurrentText,
    std::string_view capacitanceText, float stdVolt)
{
    if (!std::isfinite(stdVolt))
        return Fault {"“电容耐压”的数值" + std::string(kOutOfRange) + "：请改正后重新选择一次电容类型。"};
    BankResult result;
    BankTexts& out = result.texts;
    BankValues& values = result.values;
    // Each result goes into its text and is read back from it, as the window
    // hands its hidden fields on.
    const double rated = WriteSingle(out.deratedVoltage, stdVolt);

    // The current is read before the voltage.
    const double current = ParseLenient(supplyCurrentText);
    const auto voltage = ParseStrict(supplyVoltageText);
    if (!voltage) {
        if (IsBlankText(supplyVoltageText))
            return Fault {"请在“电源电压”中填写高压电源的输出电压（单位 V），例如 10000。"};
        return Fault {"“电源电压”只能填写数字（单位 V，不带单位），例如 10000。"};
    }
    if (!std::isfinite(*voltage))
        return OutOfRangeFault("电源电压");
    if (!std::isfinite(current))
        return OutOfRangeFault("电源电流");
    if (current == 0)
        return Fault {"“电源电流”不能为 0：请填写高压电源的输出电流（单位 mA），例如 30。"};
    const double impedance = *voltage / current;
    if (!std::isfinite(impedance))
        return TooFarApart("电源电压", "电源电流");

    // The impedance passes through its 15-digit text.
    const double zr = ThroughText(impedance);
    if (zr == 0) {
        if (*voltage == 0)
            return Fault {"“电源电压”不能为 0：请填写高压电源的输出电压（单位 V），例如 10000。"};
        return TooFarApart("电源电压", "电源电流");
    }
    const double reactance = (zr * kTwoPi) * kMainsHz;
    if (!std::isfinite(reactance))
        return TooFarApart("电源电压", "电源电流");
    // Three times the capacitance whose reactance equals the supply's
    // impedance, in pF (the current is in mA): a bank larger than the
    // supply's resonant one, so that the supply never rings up with it. The
    // factor is the step's own rule of thumb; the analysis gives the
    // published larger-than-resonant values beside it (analysis/supply.h).
    double x = std::pow(10.0, 6) / reactance;
    x = x * 3;
    x = x * 1000;
    if (!std::isfinite(x))
        return TooFarApart("电源电压", "电源电流");
    values.capacitancePF = WriteDouble(out.capacitance, ThroughText(x));

    // The whole text is the number, so read leniently it is the same.
    values.supplyVoltageV = *voltage;
    values.supplyCurrentMA = current;
    const double bankVoltage = WriteDouble(out.voltage, values.supplyVoltageV);

    // The least number of capacitors whose allowed voltages together cover the
    // supply voltage, and at least one.
    values.deratedVoltageV = rated;
    if (rated == 0)
        return Fault {"所选电容的允许电压为 0：请在“电容耐压”中填写单个电容的耐压（单位 V），"
                      "然后重新选择一次电容类型。"};
    const double perRated = bankVoltage / rated;
    if (!std::isfinite(perRated))
        return TooFarApart("电源电压", "电容耐压");
    double series = WriteDouble(out.series, std::max(1.0, std::ceil(perRated)));

    // As many strings as the bank's capacitance needs, counted down.
    const double single = ParseLenient(capacitanceText);
    if (!std::isfinite(single))
        return OutOfRangeFault("电容容量");
    if (single == 0)
        return Fault {"“电容容量”不能为 0：请填写单个电容的容量（单位 pF），例如 100000。"};
    const double stringTarget = values.capacitancePF * series;
    if (!std::isfinite(stringTarget))
        return TooFarApart("电源电流", "电容耐压");
    const double strings = stringTarget / single;
    if (!std::isfinite(strings))
        return OutOfRangeFault("电容容量");
    const double parallel = WriteDouble(out.parallel, FloorInt(strings));
    values.capacitorPF = single;
    values.parallel = parallel;

    // Fewer than one string: a single string, with no more capacitors in
    // series than leave its capacitance at or above the bank's.
    if (parallel < 1) {
        const double inOneString = single / values.capacitancePF;
        if (!std::isfinite(inOneString))
            return TooFarApart("电容容量", "电源电压");
        out.parallel = "1";
        values.parallel = 1;
        series = WriteDouble(out.series, FloorInt(inOneString));
    }
    values.series = series;
    return result;
}

} // namespace coil
