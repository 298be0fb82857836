// Any texts for how the coil is run and any numbers for the coil: the inputs
// are read or refused with the input named, and every figure worked out is a
// number (no infinity, no NaN), as is every sample of the bang.
#include "design/analysis/operation.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

void Check(bool finite, const char* what)
{
    if (!finite) {
        std::fprintf(stderr, "%s is no number\n", what);
        std::abort();
    }
}

void CheckAll(std::initializer_list<double> values, const char* what)
{
    for (const double v : values)
        Check(std::isfinite(v), what);
}

// Mostly values of a coil's size, now and then anything at all.
double Value(FuzzedDataProvider& data, double typical)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return data.ConsumeFloatingPoint<double>();
    case 1:
        return 0;
    default:
        return typical * std::exp(data.ConsumeFloatingPointInRange<double>(-6, 6));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    coil::OperationInputs in;
    in.transformer = static_cast<coil::TransformerKind>(data.ConsumeIntegralInRange(0, 4));
    in.gap = static_cast<coil::GapKind>(data.ConsumeIntegralInRange(0, 2));
    for (std::string* text : {&in.mainsFrequency, &in.staticGaps, &in.gapSpacing, &in.breaksPerSecond,
             &in.measuredBareFrequency, &in.windingResistance, &in.firingPhase})
        if (data.ConsumeBool())
            *text = data.ConsumeRandomLengthString(24);

    coil::CoilCircuit c;
    c.supplyVolts = Value(data, 1e4);
    c.supplyAmps = Value(data, 0.03);
    c.bankCapacitanceF = Value(data, 3e-8);
    c.series = data.ConsumeIntegralInRange(-1, 50);
    c.parallel = data.ConsumeIntegralInRange(-1, 10);
    c.capacitorF = Value(data, 3e-7);
    c.capacitorVolts = Value(data, 1000);
    if (data.ConsumeBool())
        c.primaryInductanceH = Value(data, 3e-5);
    if (data.ConsumeBool())
        c.secondaryInductanceH = Value(data, 4e-2);
    if (data.ConsumeBool())
        c.effectiveCapacitanceF = Value(data, 2e-11);
    if (data.ConsumeBool())
        c.coupling = data.ConsumeFloatingPointInRange<double>(-0.5, 1.5);

    const auto read = coil::ReadOperation(in);
    if (std::holds_alternative<coil::OperationProblem>(read)) {
        if (std::get<coil::OperationProblem>(read).reason.empty())
            std::abort();
        return 0;
    }
    const coil::OperationFigures f = coil::AnalyseOperation(std::get<coil::Operation>(read), c);
    if (f.supply)
        CheckAll({f.supply->peakVoltageV, f.supply->resonantCapacitanceF, f.supply->bankRatio,
                     f.supply->largerThanResonantF, f.supply->safetyGapMm},
            "a supply figure");
    if (f.gap) {
        CheckAll({f.gap->breakdownVoltageV, f.gap->firingVoltageV, f.gap->breaksPerSecond, f.gap->bangEnergyJ,
                     f.gap->powerW, f.gap->supplyPowerW, f.gap->highestBankVoltageV, f.gap->voltageWithoutFiringV,
                     f.gap->residualShare, f.gap->sparkLengthCm, f.gap->gapResistanceOhm},
            "a gap figure");
        // What the gap takes from the bank the supply gave it.
        if (f.gap->powerW > f.gap->supplyPowerW * 1.001 + 1e-9)
            Check(false, "the gap's power beyond the supply's");
    }
    if (f.charging)
        for (const coil::charging::Sample& s : f.charging->curve)
            CheckAll({s.timeS, s.bankV, s.supplyV}, "a sample of the charging");
    if (f.bankCurrents)
        CheckAll({f.bankCurrents->peakCurrentBoundA, f.bankCurrents->peakCurrentA.value_or(0),
                     f.bankCurrents->rmsCurrentPerStringA.value_or(0), f.bankCurrents->peakDvDtVPerUs,
                     f.bankCurrents->bleederOhm.value_or(1), f.bankCurrents->bleederWatts.value_or(0)},
            "a bank figure");
    if (f.bang) {
        for (const coil::bang::Sample& s : f.bang->samples)
            CheckAll({s.timeS, s.primaryVoltageV, s.primaryCurrentA, s.secondaryVoltageV, s.secondaryCurrentA},
                "a sample of the bang");
        for (const coil::bang::Notch& n : f.bang->notches)
            CheckAll({n.timeS, n.primaryEnergyJ, n.secondaryEnergyJ}, "a notch");
        CheckAll(
            {f.bang->secondaryPeakVoltageV, f.bang->primaryPeakCurrentA, f.bang->firstNotchS}, "a figure of the bang");
    }
    for (const std::string& w : f.warnings)
        if (w.find("inf") != std::string::npos || w.find("nan") != std::string::npos)
            std::abort();
    return 0;
}
