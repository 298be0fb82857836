// Any texts and options in every field of a whole design: each step gives its
// texts or a fault, never crashes or loops, and no text it writes holds an
// infinity or a NaN.
#include "design/format/design_json.h"
#include "design/report/analysis_lines.h"
#include "design/run.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void CheckText(const std::string& text, const char* field)
{
    // FormatDouble and FormatSingle write these for values that never fit.
    for (const char* bad : {"INF", "inf", "NAN", "nan"}) {
        if (text.find(bad) != std::string::npos) {
            std::fprintf(stderr, "%s holds \"%s\": %s\n", field, bad, text.c_str());
            std::abort();
        }
    }
}

// A text without what it quotes between double quotes.
std::string WithoutQuotes(const std::string& text)
{
    std::string out;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted)
            out += c;
    }
    return out;
}

// A sentence without what it quotes of the user's texts: a construction
// value that is no number is named by its meaning and quoted as
// typed ("…应为数字，实际是文本 "…""), and what was typed may say anything,
// quotes included; everything else it quotes is left out as well.
std::string WithoutTyped(const std::string& text)
{
    static const std::string kTyped = "实际是文本 ";
    std::string ours;
    std::size_t from = 0;
    for (std::size_t at = text.find(kTyped); at != std::string::npos; at = text.find(kTyped, from)) {
        ours.append(text, from, at - from);
        // The quotation runs to the end of its sentence.
        const std::size_t end = text.find("。\n", at);
        from = end == std::string::npos ? text.size() : end;
    }
    ours.append(text, from, std::string::npos);
    return WithoutQuotes(ours);
}

// Texts that the calculations write from numbers; the user's own texts may
// say anything and are handed on unchanged only where the wizard copies them.
void CheckResult(const coil::DesignResult& r)
{
    using coil::DesignStep;
    const coil::DesignModel& d = r.design;
    if (r.Reached(DesignStep::Secondary) && (!r.error || r.error->step != DesignStep::Secondary)) {
        CheckText(d.secondary().inductance, "L1");
        CheckText(d.secondary().heightInches, "height");
    }
    if (r.Reached(DesignStep::Bank) && (!r.error || r.error->step > DesignStep::Bank)) {
        const coil::BankTexts& bank = d.bank().results;
        for (const std::string* text :
            {&bank.deratedVoltage, &bank.capacitance, &bank.voltage, &bank.series, &bank.parallel})
            CheckText(*text, "bank");
    }
    if (r.Reached(DesignStep::Sheet) && (!r.error || r.error->step > DesignStep::Sheet)) {
        const coil::SheetTexts& sheet = d.sheet();
        for (const std::string* text : {&sheet.l1, &sheet.c1, &sheet.c2, &sheet.l2})
            CheckText(*text, "sheet");
    }
    if (r.Reached(DesignStep::Primary)) {
        const coil::DrawingTexts& drawing = d.drawing();
        for (const std::string* text : {&drawing.l1, &drawing.c1, &drawing.l2, &drawing.c2, &drawing.outerLimit,
                 &drawing.innerDiameter, &drawing.gap, &drawing.turns, &drawing.outerDiameter})
            CheckText(*text, "drawing field");
    }
    if (r.analysis) {
        const coil::DesignAnalysis& a = *r.analysis;
        // The groups of steps not done are left out as a whole.
        const coil::ResonanceFigures resonance = a.resonance.value_or(coil::ResonanceFigures {});
        const coil::BankFigures bank = a.bank.value_or(coil::BankFigures {});
        for (const std::optional<double>* figure : {&a.secondary.turns, &a.secondary.heightCm, &a.secondary.aspectRatio,
                 &a.secondary.wireLengthM, &a.secondary.selfCapacitancePF, &resonance.frequencyHz,
                 &resonance.frequencyWithSelfCapacitanceHz, &resonance.l2WithSelfCapacitanceUH, &bank.peakVoltageV,
                 &bank.ratedVoltageV, &bank.bangEnergyJ, &bank.supplyVA}) {
            if (*figure && !std::isfinite(**figure)) {
                std::fprintf(stderr, "an analysis figure that is no number\n");
                std::abort();
            }
        }
        if (a.primary && a.primary->wireLengthM && !std::isfinite(*a.primary->wireLengthM))
            std::abort();
        // A construction that cannot be read is quoted in its message as typed.
        for (const std::string& warning : a.warnings)
            CheckText(WithoutTyped(warning), "analysis warning");
        if (a.field) {
            const coil::FieldFigures& f = *a.field;
            for (const std::optional<double>* figure :
                {&f.frequencyHz, &f.bareFrequencyHz, &f.secondModeHz, &f.effectiveCapacitanceF, &f.bareCapacitanceF,
                    &f.topLoadCapacitanceF, &f.l2TunedH, &f.tapTurns, &f.turnsToWind, &f.coupling, &f.couplingHeightCm,
                    &f.sphereDiameterCm, &f.drawnInductanceH, &f.wheelerInductanceH, &f.wireLengthToWindM}) {
                if (*figure && !std::isfinite(**figure)) {
                    std::fprintf(stderr, "a field figure that is no number\n");
                    std::abort();
                }
            }
            for (const std::string& warning : f.warnings)
                CheckText(warning, "field warning");
        }
        CheckText(WithoutTyped(coil::AnalysisText(a)), "analysis report");
        // How the coil runs: every figure and every sample of the bang a
        // number, which the written result shows at once (no JSON holds a
        // NaN or an infinity).
        if (a.operation) {
            std::string written;
            coil::AppendResult(r, written, coil::BangCurves::Written);
            if (!nlohmann::json::accept(written)) {
                std::fprintf(stderr, "a result with the operation that is no JSON\n");
                std::abort();
            }
        }
    } else if (!r.error) {
        std::fprintf(stderr, "a finished design without its analysis\n");
        std::abort();
    }
    if (r.error && r.error->message.empty()) {
        std::fprintf(stderr, "a fault without a message\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    coil::DesignInputs in;
    auto text = [&provider] { return provider.ConsumeRandomLengthString(64); };
    in.secondaryDiameter = text();
    if (provider.ConsumeBool())
        in.turns = text();
    else
        in.height = text();
    if (provider.ConsumeBool())
        in.wire = provider.ConsumeIntegralInRange(0, coil::kWireCount - 1);
    if (provider.ConsumeBool())
        in.wireDiameter = text();
    switch (provider.ConsumeIntegralInRange(0, 2)) {
    case 0:
        break;
    case 1:
        in.topLoadWay = coil::TopLoadWay::Sphere;
        break;
    default:
        in.topLoadWay = coil::TopLoadWay::Area;
        break;
    }
    if (provider.ConsumeBool())
        in.sphereDiameter = text();
    if (provider.ConsumeBool())
        in.area = text();
    in.supplyVoltage = text();
    in.supplyCurrent = text();
    in.capacitorRating = text();
    in.capacitorCapacitance = text();
    in.capacitorKind = provider.ConsumeIntegralInRange(coil::kFirstCapacitorKind, coil::kLastCapacitorKind);
    // How the coil is built, any texts: read, or refused with a message
    // among the warnings, and the field model never gives what is no number.
    if (provider.ConsumeBool()) {
        coil::ConstructionInputs& c = in.construction.emplace();
        c.baseHeight = text();
        c.topLoad = provider.PickValueInArray(coil::field::kTopLoadShapes);
        c.majorDiameter = text();
        c.minorDiameter = text();
        c.topLoadGap = text();
        c.primaryHeight = text();
        c.primary = provider.ConsumeBool();
        c.sphereDiameter = text();
        c.primaryConductorDiameter = text();
    }
    // How the coil is run, any texts and choices.
    if (provider.ConsumeBool()) {
        coil::OperationInputs& op = in.operation.emplace();
        op.mainsFrequency = text();
        op.transformer = static_cast<coil::TransformerKind>(
            provider.ConsumeIntegralInRange<int>(0, coil::kTransformerNames.size() - 1));
        op.gap = static_cast<coil::GapKind>(provider.ConsumeIntegralInRange<int>(0, coil::kGapNames.size() - 1));
        op.staticGaps = text();
        op.gapSpacing = text();
        op.breaksPerSecond = text();
        op.measuredBareFrequency = text();
        op.windingResistance = text();
        op.firingPhase = text();
    }
    CheckResult(coil::RunDesign(in));
    return 0;
}
