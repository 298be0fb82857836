// How long the design assistant takes for a newcomer's question: the whole
// search for a 9 kV 30 mA neon-sign transformer and the capacitors at hand,
// from the inputs to the answer, on one core.
#include "design/assistant/suggest.h"

#include <benchmark/benchmark.h>

namespace {

void SuggestForANeonSignTransformer(benchmark::State& state)
{
    coil::assistant::SuggestInputs in;
    std::string message;
    if (!coil::assistant::ReadSuggestInputs(R"({"bank": {"supply_voltage": 9000, "supply_current": 30,
            "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}})",
            in, message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    for (auto _ : state) {
        auto answer = coil::assistant::Suggest(in);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(SuggestForANeonSignTransformer)->Unit(benchmark::kMillisecond);

} // namespace
