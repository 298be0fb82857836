// How long a whole design takes, and where the time goes: each step's
// calculation, the chain as a whole, and the command line's reading and
// writing of JSON.
//
//   coil_bench [benchmark flags]       runs the benchmarks
//   coil_bench --designs N             writes N varied designs, one JSON per line
#include "design/format/design_json.h"
#include "design/run.h"
#include "design/steps/bank.h"
#include "design/steps/primary.h"
#include "design/steps/secondary.h"
#include "design/steps/sheet.h"
#include "design/steps/topload.h"
#include "design/text/numtext.h"
#include "tests/ordinary_design.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace coil;

// Texts a hobbyist might type, picked by a fixed pseudo-random sequence so
// every run measures the same designs. About one design in ten ends in a
// fault and most accept no turn count, as real sweeps do.
std::vector<DesignInputs> VariedDesigns(std::size_t count)
{
    static constexpr std::array<const char*, 8> kDiameters {"5", "7.5", "8", "10", "11", "16", "20", "25"};
    static constexpr std::array<const char*, 8> kTurns {"500", "800", "1000", "1200", "1500", "2000", "", ""};
    static constexpr std::array<const char*, 6> kHeights {"20", "30", "45", "50", "60", "80"};
    static constexpr std::array<const char*, 6> kSpheres {"10", "15", "20", "30", "45", "60"};
    static constexpr std::array<const char*, 4> kAreas {"100", "700", "2827.433", "5000"};
    static constexpr std::array<const char*, 6> kVoltages {"2000", "5000", "8000", "10000", "12000", "15000"};
    static constexpr std::array<const char*, 5> kCurrents {"10", "20", "30", "50", "100"};
    static constexpr std::array<const char*, 5> kRatings {"630", "1200", "1600", "2000", "3000"};
    static constexpr std::array<const char*, 6> kCapacitances {"1000", "10000", "47000", "100000", "270000", "1000000"};

    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state](std::size_t n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>((state >> 33) % n);
    };
    const auto pick = [&next](const auto& list) { return std::string(list[next(list.size())]); };

    std::vector<DesignInputs> designs(count);
    for (DesignInputs& in : designs) {
        in.secondaryDiameter = pick(kDiameters);
        in.turns = pick(kTurns);
        if (in.turns.empty())
            in.height = pick(kHeights);
        const std::size_t wire = next(9); // 8: no wire chosen
        if (wire < 8)
            in.wire = static_cast<int>(wire);
        if (wire == 7)
            in.wireDiameter = next(2) ? "0.3" : "0.45";
        switch (next(5)) {
        case 0:
            in.topLoadWay = TopLoadWay::Area;
            in.area = pick(kAreas);
            break;
        case 1:
            break; // no way chosen
        default:
            in.topLoadWay = TopLoadWay::Sphere;
            in.sphereDiameter = pick(kSpheres);
        }
        in.supplyVoltage = pick(kVoltages);
        in.supplyCurrent = pick(kCurrents);
        in.capacitorRating = pick(kRatings);
        in.capacitorCapacitance = pick(kCapacitances);
        in.capacitorKind = static_cast<int>(next(5)) + 1;
    }
    return designs;
}

// A design as a script hands it to the command line.
std::string DesignJson(const DesignInputs& in)
{
    std::string text;
    AppendDesign(in, text);
    return text;
}

const std::vector<DesignInputs>& Designs()
{
    static const std::vector<DesignInputs> designs = VariedDesigns(1024);
    return designs;
}

DesignInputs Ordinary() { return coil::test::OrdinaryDesign(); }

void Chain(benchmark::State& state)
{
    const auto& designs = Designs();
    DesignResult result;
    std::size_t i = 0;
    for (auto _ : state) {
        RunDesign(designs[i++ % designs.size()], result);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Chain);

void ChainOrdinary(benchmark::State& state)
{
    const DesignInputs in = Ordinary();
    DesignResult result;
    for (auto _ : state) {
        RunDesign(in, result);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ChainOrdinary);

// The steps of the ordinary design one by one, on the texts the chain hands
// over.
void StepSecondary(benchmark::State& state)
{
    for (auto _ : state) {
        SecondaryCoilVars vars;
        ChooseWire(2, vars);
        auto out = ComputeSecondaryCoil("10", "", "50", kWirePrompt, vars);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StepSecondary);

void StepTopLoad(benchmark::State& state)
{
    for (auto _ : state) {
        TopLoadVars vars;
        auto out = ComputeTopLoad("30", kAreaPrompt, "", vars);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StepTopLoad);

void StepBank(benchmark::State& state)
{
    for (auto _ : state) {
        const auto derated = DeratedVoltage("1200", 4);
        auto out = ComputeBank("10000", "30", "270000", derated.value());
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StepBank);

void StepSheet(benchmark::State& state)
{
    for (auto _ : state) {
        auto out = FillParameterSheet("11", "1", "28647.8227654699", "44367.86", "16.83333");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StepSheet);

PrimarySpiralInputs PrimaryInputs(const char* height)
{
    return {"44367.86", "16.83333", "28647.8227654699", height, 10, "11", "1", "\r\n-\r\n", "内径", "外径", ""};
}

// Ten passes of the turn search, accepted at the last.
void StepPrimary(benchmark::State& state)
{
    const PrimarySpiralInputs in = PrimaryInputs("19.68504");
    for (auto _ : state) {
        auto out = ComputePrimarySpiral(in);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StepPrimary);

// No turn count fits: the longer message naming the nearest spiral.
void StepPrimaryNothingFits(benchmark::State& state)
{
    PrimarySpiralInputs in = PrimaryInputs("19.68504");
    in.c1 = "33.66667";
    for (auto _ : state) {
        auto out = ComputePrimarySpiral(in);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(StepPrimaryNothingFits);

// A number written with 15 digits, as the steps write their results, over
// values of every size the steps meet; then the same by the standard library,
// the exact conversion it replaces.
std::vector<double> ValuesOfEverySize()
{
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i)
        values.push_back(std::ldexp(1.0 + i / 1024.0, i % 60 - 20) * 3.141592653589793);
    return values;
}

void FormatFifteenDigits(benchmark::State& state)
{
    const std::vector<double> values = ValuesOfEverySize();
    std::string text;
    std::size_t i = 0;
    for (auto _ : state) {
        text.clear();
        AppendDouble(text, values[i++ % values.size()]);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(FormatFifteenDigits);

void FormatFifteenDigitsByStandardLibrary(benchmark::State& state)
{
    const std::vector<double> values = ValuesOfEverySize();
    char text[32];
    std::size_t i = 0;
    for (auto _ : state) {
        const auto written
            = std::to_chars(text, text + sizeof text, values[i++ % values.size()], std::chars_format::general, 15);
        benchmark::DoNotOptimize(written.ptr);
    }
}
BENCHMARK(FormatFifteenDigitsByStandardLibrary);

// The command line's share: reading one design's JSON and writing its result.
void ReadJson(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (const DesignInputs& in : Designs())
        lines.push_back(DesignJson(in));
    DesignInputs in;
    std::string message;
    std::size_t i = 0;
    for (auto _ : state) {
        const bool ok = ReadDesign(lines[i++ % lines.size()], in, message);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(ReadJson);

void WriteJson(benchmark::State& state)
{
    std::vector<DesignResult> results;
    for (const DesignInputs& in : Designs())
        results.push_back(RunDesign(in));
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        AppendResult(results[i++ % results.size()], out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(WriteJson);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--designs") == 0) {
        const long count = std::strtol(argv[2], nullptr, 10);
        for (const DesignInputs& in : VariedDesigns(count > 0 ? static_cast<std::size_t>(count) : 0))
            std::printf("%s\n", DesignJson(in).c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
