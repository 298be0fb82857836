// How long the field model of the secondary takes: the whole analysis the
// analysis dialog recomputes as the user types (the coil with its sphere, the
// coil bare, the sphere alone), and its parts.
#include "design/field/rings.h"
#include "design/field/solver.h"
#include "design/analysis/field_analysis.h"
#include "design/run.h"
#include "tests/ordinary_design.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace coil::field;

// The ordinary design: a 10 cm × 50 cm winding of 1567.4 turns 50 cm above
// the floor, a 30 cm sphere resting on it, the primary's annulus from 5 cm to
// 25 cm at the winding's lower end.
CoilGeometry OrdinaryCoil()
{
    CoilGeometry coil;
    coil.radiusM = 0.05;
    coil.heightM = 0.5;
    coil.turns = 1567.4;
    coil.baseHeightM = 0.5;
    coil.topLoad = {TopLoadShape::Sphere, 0.3, 0, 0};
    coil.primary = PrimaryPlane {0.05, 0.25, 0};
    return coil;
}

CoilGeometry Bare(CoilGeometry coil)
{
    coil.topLoad = {};
    return coil;
}

void FieldAnalysis(benchmark::State& state)
{
    const CoilGeometry loaded = OrdinaryCoil();
    const CoilGeometry bare = Bare(loaded);
    for (auto _ : state) {
        auto withSphere = SolveModes(loaded);
        auto without = SolveModes(bare);
        auto alone = TopLoadCapacitanceF(loaded);
        benchmark::DoNotOptimize(withSphere);
        benchmark::DoNotOptimize(without);
        benchmark::DoNotOptimize(alone);
    }
}
BENCHMARK(FieldAnalysis);

// Everything the field model gives the ordinary design as built by default:
// the three solves, the primary's tuning, the tap and the coupling.
void FieldFiguresOfTheDesign(benchmark::State& state)
{
    const coil::DesignResult design = coil::RunDesign(coil::test::OrdinaryDesign());
    const coil::Construction construction;
    for (auto _ : state) {
        auto figures = coil::AnalyseField(design.design, construction);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(FieldFiguresOfTheDesign);

void ModesWithSphere(benchmark::State& state)
{
    const CoilGeometry coil = OrdinaryCoil();
    for (auto _ : state) {
        auto modes = SolveModes(coil);
        benchmark::DoNotOptimize(modes);
    }
}
BENCHMARK(ModesWithSphere);

void ModesBare(benchmark::State& state)
{
    const CoilGeometry coil = Bare(OrdinaryCoil());
    for (auto _ : state) {
        auto modes = SolveModes(coil);
        benchmark::DoNotOptimize(modes);
    }
}
BENCHMARK(ModesBare);

void SphereAlone(benchmark::State& state)
{
    const CoilGeometry coil = OrdinaryCoil();
    for (auto _ : state) {
        auto capacitance = TopLoadCapacitanceF(coil);
        benchmark::DoNotOptimize(capacitance);
    }
}
BENCHMARK(SphereAlone);

// The two kernels every matrix entry is made of.
void RingPotential(benchmark::State& state)
{
    double z = 0;
    for (auto _ : state) {
        z = z < 1 ? z + 1e-3 : 0;
        benchmark::DoNotOptimize(RingPotentialPerCharge(0.05, 0.5 + z, 0.05, 0.5));
    }
}
BENCHMARK(RingPotential);

void RingInductance(benchmark::State& state)
{
    double z = 0;
    for (auto _ : state) {
        z = z < 1 ? z + 1e-3 : 0;
        benchmark::DoNotOptimize(RingMutualInductanceH(0.05, 0.05, z + 1e-4));
    }
}
BENCHMARK(RingInductance);

// Why the kernels run on their own arithmetic-geometric mean rather than on
// the standard library's elliptic integrals.
void EllipticKByAgm(benchmark::State& state)
{
    double k = 0;
    for (auto _ : state) {
        k = k < 0.999 ? k + 1e-3 : 0;
        benchmark::DoNotOptimize(EllipticK(std::sqrt(1 - k * k)));
    }
}
BENCHMARK(EllipticKByAgm);

void EllipticKByStandardLibrary(benchmark::State& state)
{
    double k = 0;
    for (auto _ : state) {
        k = k < 0.999 ? k + 1e-3 : 0;
        benchmark::DoNotOptimize(std::comp_ellint_1(k));
    }
}
BENCHMARK(EllipticKByStandardLibrary);

} // namespace
