// How long the coil's operation takes beyond the field figures: the supply,
// the gap and the bank's currents, and one bang followed through eight
// notches, for the ordinary design.
#include "design/analysis/analysis.h"
#include "design/analysis/operation.h"
#include "design/run.h"
#include "tests/ordinary_design.h"

#include <benchmark/benchmark.h>

namespace {

void OperationOfTheOrdinaryDesign(benchmark::State& state)
{
    const coil::Operation operation = std::get<coil::Operation>(coil::ReadOperation({}));
    const coil::CoilCircuit circuit = coil::test::OrdinaryCircuit();
    for (auto _ : state) {
        coil::OperationFigures figures = coil::AnalyseOperation(operation, circuit);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(OperationOfTheOrdinaryDesign)->Unit(benchmark::kMicrosecond);

// The whole analysis as built of the ordinary design, with and without how
// it runs: the difference is what the running coil costs beyond the field
// figures (the winding's shape included).
void AnalysisAsBuilt(benchmark::State& state)
{
    coil::DesignInputs in = coil::test::OrdinaryDesign();
    if (state.range(0))
        in.operation.emplace();
    const coil::DesignResult result = coil::RunDesign(in);
    for (auto _ : state) {
        coil::DesignAnalysis analysis = coil::AnalyseAsBuilt(result.design);
        benchmark::DoNotOptimize(analysis);
    }
}
BENCHMARK(AnalysisAsBuilt)->ArgName("running")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
