// The bank charged from the mains in time, against what the circuit must do
// in closed form, and the ordinary design built as its sheet says.
#include "design/analysis/analysis.h"
#include "design/analysis/charging.h"
#include "design/run.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace coil {
namespace {

using charging::Gap;
using charging::Supply;

constexpr double kVolts = 10000;
constexpr double kAmps = 0.030;
constexpr double kHz = 50;
const double kResonantF = kAmps / (2 * std::numbers::pi * kHz * kVolts);
const double kPeakV = std::numbers::sqrt2 * kVolts;

Supply SupplyWith(double bankShareOfResonant, double windingOhm = 0)
{
    return {kVolts, kAmps, kHz, windingOhm, bankShareOfResonant * kResonantF};
}

Gap Static(double breakdownV)
{
    Gap gap;
    gap.breakdownV = breakdownV;
    return gap;
}

double LargestOfCurve(const charging::Charging& c)
{
    double most = 0;
    for (const charging::Sample& s : c.curve)
        most = std::max(most, std::fabs(s.bankV));
    return most;
}

// Without firing, the bank settles to √2·V·X_C/|R + j(X_L − X_C)|: below
// the supply's peak for a bank larger than the resonant one, above it for
// a smaller one. A loss that lets the switch-on's ringing die within the
// second shows the steady state in the last cycles.
TEST(Charging, WithoutFiringTheBankSettlesAsTheClosedFormSays)
{
    struct Row {
        double share; // of the resonant capacitance
        double lossless; // √2·V·X_C/|X_L − X_C| over the peak: 1/|share − 1|
    };
    const Row rows[] = {{0.3, 1 / 0.7}, {0.5, 2}, {1.5, 2}, {2.57, 1 / 1.57}, {3, 0.5}, {10, 1.0 / 9}};
    for (const Row& row : rows) {
        EXPECT_NEAR(charging::SteadyPeakWithoutFiringV(SupplyWith(row.share)) / kPeakV, row.lossless, 1e-12)
            << row.share;
        // γ = R/L = 40 /s: the ringing falls by e^(−20) over the second.
        const double inductanceH = kVolts / (2 * std::numbers::pi * kHz * kAmps);
        const Supply lossy = SupplyWith(row.share, 40 * inductanceH);
        const auto run = charging::SimulateCharging(lossy, Static(1e12));
        ASSERT_TRUE(run.ok()) << run.fault().message;
        EXPECT_TRUE(run.value().firings.empty());
        EXPECT_NEAR(LargestOfCurve(run.value()) / charging::SteadyPeakWithoutFiringV(lossy), 1, 1e-3) << row.share;
    }
}

// At resonance a lossless supply rings the bank up without bound: the
// forced solution of v'' + ω²v = ω²·E·sin ωt grows as E·ω·t/2, 157 times
// the peak after a second at 50 Hz. The winding's resistance bounds it at
// E·X_C/R.
TEST(Charging, AtResonanceTheVoltageRisesWithoutBoundButForLoss)
{
    const auto lossless = charging::HighestVoltageWithoutFiring(SupplyWith(1));
    ASSERT_TRUE(lossless.ok());
    EXPECT_NEAR(lossless.value() / kPeakV, std::numbers::pi * kHz * charging::kSpanS, 2);

    const double xc = 1 / (2 * std::numbers::pi * kHz * kResonantF);
    const auto bounded = charging::HighestVoltageWithoutFiring(SupplyWith(1, xc / 10));
    ASSERT_TRUE(bounded.ok());
    EXPECT_LT(bounded.value() / kPeakV, 10.01);
    EXPECT_GT(bounded.value() / kPeakV, 9);
}

// A bank smaller than the resonant one charges above the supply's peak
// each half cycle, so a static gap set below that peak fires at least
// twice a cycle, at its breakdown.
TEST(Charging, ASmallBankFiresAStaticGapSetBelowThePeakTwiceACycle)
{
    for (const double share : {0.2, 0.5, 0.7}) {
        for (const double setting : {0.5, 0.9}) {
            const auto run = charging::SimulateCharging(SupplyWith(share, 2000), Static(setting * kPeakV));
            ASSERT_TRUE(run.ok()) << run.fault().message;
            const charging::Charging& c = run.value();
            EXPECT_GE(c.bangsPerSecond, 2 * kHz) << share << " " << setting;
            EXPECT_NEAR(c.typicalFiringV, setting * kPeakV, 1e-6 * kPeakV) << share << " " << setting;
            // What the gap takes the supply gave, less the winding's loss.
            EXPECT_LE(c.gapPowerW, c.supplyPowerW * 1.0001) << share << " " << setting;
        }
    }
}

// A synchronous rotary fires at its phase, twice a cycle, while the bank
// holds enough there to break down the rotary's gaps.
TEST(Charging, ASynchronousRotaryFiresAtItsPhase)
{
    Gap gap;
    gap.kind = Gap::Kind::Synchronous;
    gap.breakdownV = 5000;
    gap.phaseDegrees = 90;
    const auto run = charging::SimulateCharging(SupplyWith(1.57, 2000), gap);
    ASSERT_TRUE(run.ok()) << run.fault().message;
    const charging::Charging& c = run.value();
    EXPECT_NEAR(c.bangsPerSecond, 2 * kHz, 2);
    for (const charging::Firing& f : c.firings) {
        const double phase = std::fmod(f.timeS * kHz * 360, 180);
        EXPECT_NEAR(phase, 90, 1e-6) << f.timeS;
    }
    // Too wide a rotary gap for what the bank holds at that phase: none.
    gap.breakdownV = 10 * kPeakV;
    EXPECT_TRUE(charging::SimulateCharging(SupplyWith(1.57, 2000), gap).value().firings.empty());
}

// An asynchronous rotary fires at most as often as its electrodes pass,
// however fast it spins: the bank must recharge in between, and the power
// never exceeds what the supply delivers.
TEST(Charging, AnAsynchronousRotaryCannotFireFasterThanTheBankRecharges)
{
    for (const double rate : {100.0, 400.0, 1e6}) {
        Gap gap;
        gap.kind = Gap::Kind::Asynchronous;
        gap.breakdownV = 8000;
        gap.presentationsPerSecond = rate;
        const auto run = charging::SimulateCharging(SupplyWith(1.57, 2000), gap);
        ASSERT_TRUE(run.ok()) << run.fault().message;
        const charging::Charging& c = run.value();
        EXPECT_LE(c.bangsPerSecond, rate * 1.0001) << rate;
        EXPECT_LE(c.gapPowerW, c.supplyPowerW * 1.0001) << rate;
        EXPECT_LT(c.supplyPowerW, 2 * kVolts * kAmps) << rate;
    }
}

TEST(Charging, ValuesThatCannotBeUsedAreNamed)
{
    struct Row {
        Supply supply;
        Gap gap;
        const char* says;
    };
    Gap async;
    async.kind = Gap::Kind::Asynchronous;
    async.breakdownV = 1000;
    const Row rows[] = {
        {{0, kAmps, kHz, 0, 1e-8}, Static(1000), "电源电压"},
        {{kVolts, -1, kHz, 0, 1e-8}, Static(1000), "电源电流"},
        {{kVolts, kAmps, NAN, 0, 1e-8}, Static(1000), "市电频率"},
        {{kVolts, kAmps, kHz, -5, 1e-8}, Static(1000), "绕组电阻"},
        {{kVolts, kAmps, kHz, 0, 0}, Static(1000), "电容组容量"},
        {{kVolts, kAmps, kHz, 0, 1e-8}, Static(0), "击穿电压"},
        {{kVolts, kAmps, kHz, 0, 1e-8}, async, "每秒放电次数"},
        {{1e300, 1e-300, kHz, 0, 1e-8}, Static(1000), "超出了可计算的范围"},
    };
    for (const Row& row : rows) {
        const auto run = charging::SimulateCharging(row.supply, row.gap);
        ASSERT_FALSE(run.ok()) << row.says;
        EXPECT_NE(run.fault().message.find(row.says), std::string::npos) << run.fault().message;
    }
}

// The ordinary design built as its sheet says (eleven 270 nF capacitors in
// one string, 24.55 nF, 2.57 times the resonant capacitance) with the
// default static gap of four 1 mm gaps, 17.4 kV summed: the bank settles
// at 9.0 kV, so the gap fires at most once, on the switch-on's ringing, and
// not at all on a transformer with the losses of a real one (a neon-sign
// transformer's Q, X_L/R, is a few to ten: 50 kΩ against its 333 kΩ); the
// analysis says what to change.
TEST(Charging, TheOrdinaryDesignsDefaultGapHardlyFires)
{
    struct Row {
        const char* winding;
        std::size_t mostFirings; // in the first second
    };
    for (const Row& row : {Row {"", 1}, Row {"50000", 0}}) {
        DesignInputs in = test::OrdinaryDesign();
        in.operation = OperationInputs {};
        in.operation->windingResistance = row.winding;
        const DesignResult result = RunDesign(in);
        const DesignAnalysis a = AnalyseAsBuilt(result.design);
        ASSERT_TRUE(a.operation && a.operation->gap) << row.winding;
        const GapFigures& gap = *a.operation->gap;
        EXPECT_NEAR(gap.breakdownVoltageV, 4 * 4344.66, 1) << row.winding;
        ASSERT_TRUE(a.operation->charging);
        EXPECT_LE(a.operation->charging->firings.size(), row.mostFirings) << row.winding;
        ASSERT_TRUE(gap.twiceACycleVoltageV) << row.winding;
        EXPECT_LT(*gap.twiceACycleVoltageV, kPeakV) << row.winding;
        bool advised = false;
        for (const std::string& w : a.warnings)
            advised = advised
                || (w.find("可以把静态火花隙的击穿电压调到约") != std::string::npos
                    && w.find("每串 18 个、并联 1 串") != std::string::npos);
        EXPECT_TRUE(advised) << row.winding;
    }
}

} // namespace
} // namespace coil
