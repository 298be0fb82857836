// How the coil is run: its inputs read and refused by name, and what the
// supply, the gap and the bank do for the ordinary design, worked by hand.
#include "design/analysis/operation.h"
#include "design/model/construction.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace coil {
namespace {

TEST(Operation, EachInputThatCannotBeUsedIsNamed)
{
    struct Row {
        const char* what;
        void (*spoil)(OperationInputs&);
        std::optional<OperationInput> refused;
        const char* says;
    };
    const Row rows[] = {
        {"the defaults", [](OperationInputs&) {}, std::nullopt, ""},
        {"no mains frequency", [](OperationInputs& in) { in.mainsFrequency = " "; }, OperationInput::MainsFrequency,
            "应为数字，实际是空的文本"},
        {"mains of words", [](OperationInputs& in) { in.mainsFrequency = "五十"; }, OperationInput::MainsFrequency,
            "应为数字，实际是文本 \"五十\""},
        {"no mains", [](OperationInputs& in) { in.mainsFrequency = "0"; }, OperationInput::MainsFrequency,
            "应大于 0，实际是 0"},
        {"half a gap", [](OperationInputs& in) { in.staticGaps = "2.5"; }, OperationInput::StaticGaps,
            "应为 1 到 100 之间的整数，实际是 2.5"},
        {"a thousand gaps", [](OperationInputs& in) { in.staticGaps = "1000"; }, OperationInput::StaticGaps, "整数"},
        {"no gap spacing", [](OperationInputs& in) { in.gapSpacing = "-1"; }, OperationInput::GapSpacing, "应大于 0"},
        {"a rotary's bad rate",
            [](OperationInputs& in) {
                in.gap = GapKind::AsynchronousRotary;
                in.breaksPerSecond = "x";
            },
            OperationInput::BreaksPerSecond, "应为数字，实际是文本 \"x\""},
        {"a static gap ignores the rotary's rate", [](OperationInputs& in) { in.breaksPerSecond = "x"; }, std::nullopt,
            ""},
        {"a rotary ignores the static gaps",
            [](OperationInputs& in) {
                in.gap = GapKind::SynchronousRotary;
                in.staticGaps = "x";
            },
            std::nullopt, ""},
        {"a measurement of words", [](OperationInputs& in) { in.measuredBareFrequency = "abc"; },
            OperationInput::MeasuredBareFrequency, "应为数字，实际是文本 \"abc\"（没有测量时留空）"},
        {"a measurement below nothing", [](OperationInputs& in) { in.measuredBareFrequency = "-3"; },
            OperationInput::MeasuredBareFrequency, "应大于 0，实际是 -3（没有测量时留空）"},
        {"mains beyond any number", [](OperationInputs& in) { in.mainsFrequency = "1e400"; },
            OperationInput::MainsFrequency, "的数值超出了可计算的范围"},
        {"a winding below nothing", [](OperationInputs& in) { in.windingResistance = "-1"; },
            OperationInput::WindingResistance, "不小于 0"},
        {"a winding not known", [](OperationInputs& in) { in.windingResistance = " "; }, std::nullopt, ""},
        {"a rotary's gap of no width",
            [](OperationInputs& in) {
                in.gap = GapKind::AsynchronousRotary;
                in.gapSpacing = "0";
            },
            OperationInput::GapSpacing, "应大于 0，实际是 0"},
        {"a synchronous rotary past the half cycle",
            [](OperationInputs& in) {
                in.gap = GapKind::SynchronousRotary;
                in.firingPhase = "200";
            },
            OperationInput::FiringPhase, "应为 0 到 180 之间的数，实际是 200"},
        {"a static gap ignores the phase", [](OperationInputs& in) { in.firingPhase = "x"; }, std::nullopt, ""},
    };
    for (const Row& row : rows) {
        OperationInputs in;
        row.spoil(in);
        const auto read = ReadOperation(in);
        if (!row.refused) {
            EXPECT_TRUE(std::holds_alternative<Operation>(read)) << row.what;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<OperationProblem>(read)) << row.what;
        const auto& problem = std::get<OperationProblem>(read);
        EXPECT_EQ(problem.input, *row.refused) << row.what;
        EXPECT_NE(problem.reason.find(row.says), std::string::npos) << row.what << ": " << problem.reason;
    }
}

// The same slip reads the same wherever it is made: a value of how the coil
// is run and a value of how it is built, both to be positive numbers, typed
// alike, are refused in the same words.
TEST(Operation, SaysAMistakeAsTheConstructionSaysIt)
{
    struct Row {
        const char* typed;
        const char* says;
    };
    for (const Row& row : {Row {"", "应为数字，实际是空的文本"}, Row {"  ", "应为数字，实际是空的文本"},
             Row {"abc", "应为数字，实际是文本 \"abc\""}, Row {"1e400", "的数值超出了可计算的范围"},
             Row {"0", "应大于 0，实际是 0"}, Row {"-2.5", "应大于 0，实际是 -2.5"}}) {
        OperationInputs operation;
        operation.gapSpacing = row.typed;
        const auto read = ReadOperation(operation);
        ASSERT_TRUE(std::holds_alternative<OperationProblem>(read)) << row.typed;
        EXPECT_EQ(std::get<OperationProblem>(read).reason, row.says) << row.typed;

        ConstructionInputs construction;
        construction.primaryConductorDiameter = row.typed;
        const ConstructionReading built = ReadConstruction(construction);
        ASSERT_FALSE(built.ok()) << row.typed;
        EXPECT_EQ(built.fault().reason, std::string(row.says) + "。") << row.typed;
    }
}

CoilCircuit Ordinary() { return test::OrdinaryCircuit(); }

TEST(Operation, TheOrdinaryDesignWorkedByHand)
{
    // Three 0.5 mm gaps: 3·(24.22·0.05 + 6.08·√0.05) = 7.7116 kV, below the
    // 9.0 kV the bank settles to, so the gap fires on every half cycle.
    Operation op = std::get<Operation>(ReadOperation({}));
    op.staticGaps = 3;
    op.gapSpacingMm = 0.5;
    const OperationFigures f = AnalyseOperation(op, Ordinary());
    ASSERT_TRUE(f.supply && f.gap && f.bankCurrents);
    // C_res = 0.03/(2π·50·10⁴) = 9.549 nF; the bank as built, 270/11 nF, is
    // 2.570 times that.
    EXPECT_NEAR(f.supply->resonantCapacitanceF, 9.5493e-9, 1e-12);
    EXPECT_NEAR(f.supply->bankRatio, 2.5704, 1e-3);
    EXPECT_NEAR(f.supply->largerThanResonantF, 15e-9, 1e-15);
    // The safety gap breaks down at 14142 V: √g = 0.64887, 4.210 mm.
    EXPECT_NEAR(f.supply->safetyGapMm, 4.210, 0.005);
    const GapFigures& g = *f.gap;
    EXPECT_NEAR(g.breakdownVoltageV, 7711.6, 0.1);
    EXPECT_NEAR(g.firingVoltageV, 7711.6, 0.1);
    // Twice a cycle from the first peak after switch-on.
    EXPECT_GE(g.breaksPerSecond, 99);
    // Each bang takes ½·C·(V² − V_left²), and the gap's power is their sum.
    const double left = g.residualShare * g.firingVoltageV;
    EXPECT_NEAR(g.bangEnergyJ, 0.5 * 24.5455e-9 * (7711.6 * 7711.6 - left * left), 1e-3);
    EXPECT_NEAR(g.powerW, g.bangEnergyJ * g.breaksPerSecond, 1e-9 * g.powerW);
    EXPECT_LE(g.powerW, g.supplyPowerW * 1.0001);
    EXPECT_NEAR(g.sparkLengthCm, 1.7 * std::sqrt(g.powerW) * 2.54, 1e-9);
    // A notch leaves little on the bank.
    EXPECT_LT(std::fabs(g.residualShare), 0.2);
    // Without firing the bank rings up beyond the supply's peak: the safety
    // gap's warning, among the safety warnings.
    EXPECT_GT(g.voltageWithoutFiringV, f.supply->peakVoltageV);
    EXPECT_NEAR(f.bankCurrents->capacitorVoltageV, g.highestBankVoltageV / 11, 1e-9);
    ASSERT_TRUE(f.bankCurrents->bleederOhm && f.bankCurrents->bleederWatts);
    const double each = f.bankCurrents->capacitorVoltageV;
    EXPECT_NEAR(*f.bankCurrents->bleederOhm, 60 / (270e-9 * std::log(each / 50)), 1);
    bool safetyGap = false;
    for (const std::size_t i : f.safetyWarnings)
        safetyGap = safetyGap || f.warnings.at(i).find("安全间隙") != std::string::npos;
    EXPECT_TRUE(safetyGap);

    // The bang, with its bounds.
    ASSERT_TRUE(f.bang);
    ASSERT_FALSE(f.bang->notches.empty());
    EXPECT_LT(f.bang->secondaryPeakVoltageV, f.bang->losslessPeakVoltageV);
    EXPECT_GT(f.bang->secondaryPeakVoltageV, 0.5 * f.bang->losslessPeakVoltageV);
    ASSERT_TRUE(f.bankCurrents->peakCurrentA);
    EXPECT_LT(*f.bankCurrents->peakCurrentA, f.bankCurrents->peakCurrentBoundA);
    ASSERT_TRUE(f.bankCurrents->rmsCurrentPerStringA);
    EXPECT_GT(*f.bankCurrents->rmsCurrentPerStringA, 0);
    // The first notch within a carrier period of k's half beat.
    const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(*Ordinary().secondaryInductanceH * 19.36e-12));
    const double halfBeat = 1 / (2 * f0 * (1 / std::sqrt(1 - 0.138) - 1 / std::sqrt(1 + 0.138)));
    EXPECT_NEAR(f.bang->notches[0].timeS, halfBeat, 1 / f0);
}

// Series gaps add their voltages; a bleeder is only for a voltage that is
// not safe, never of a negative resistance.
TEST(Operation, SeriesGapsAndBleeders)
{
    // 4 × 0.8 mm: 4·(24.22·0.08 + 6.08·√0.08) = 14.629 kV, above the
    // supply's 14.14 kV peak, where one gap of 3.2 mm would give 11.19 kV.
    EXPECT_NEAR(SeriesGapsBreakdownV(4, 0.8), 14629.1, 0.1);
    EXPECT_NEAR(SeriesGapsBreakdownV(1, 3.2), 11189.8, 0.1);

    // A supply so low that no capacitor ever holds 50 V: no bleeder needed
    // (the time constant's logarithm would be negative).
    CoilCircuit low = Ordinary();
    low.supplyVolts = 60;
    low.series = 2;
    const OperationFigures f = AnalyseOperation(std::get<Operation>(ReadOperation({})), low);
    ASSERT_TRUE(f.bankCurrents);
    EXPECT_LE(f.bankCurrents->capacitorVoltageV, 50);
    EXPECT_FALSE(f.bankCurrents->bleederOhm);
    EXPECT_FALSE(f.bankCurrents->bleederWatts);
}

TEST(Operation, WarningsOfTheSupply)
{
    struct Row {
        const char* what;
        double bankCapacitanceF;
        TransformerKind transformer;
        const char* says; // empty: no warning but the bank's rating
        GapKind gap = GapKind::Static;
    };
    const Row rows[] = {
        {"a bank at resonance", 9.5e-9, TransformerKind::NeonSign, "很容易击穿变压器"},
        {"a bank 0.7 of resonance", 0.7 * 9.5493e-9, TransformerKind::NeonSign, "接近谐振"},
        {"a bank half of resonance", 0.5 * 9.5493e-9, TransformerKind::NeonSign, ""},
        {"a microwave-oven transformer", 28.6e-9, TransformerKind::MicrowaveOven, "不限流"},
        {"a pole transformer", 28.6e-9, TransformerKind::Pole, "镇流"},
        // Resonant charging: the known way to run a ballasted transformer
        // with a synchronous gap, and still a warning to fit the safety gap.
        {"resonant charging", 9.5e-9, TransformerKind::Pole, "谐振充电", GapKind::SynchronousRotary},
        {"a neon-sign transformer on a synchronous gap at resonance", 9.5e-9, TransformerKind::NeonSign,
            "很容易击穿变压器", GapKind::SynchronousRotary},
    };
    for (const Row& row : rows) {
        Operation op = std::get<Operation>(ReadOperation({}));
        op.transformer = row.transformer;
        op.gap = row.gap;
        op.staticGaps = 3; // fires below the bank's rating
        CoilCircuit c = Ordinary();
        c.bankCapacitanceF = row.bankCapacitanceF;
        c.primaryInductanceH.reset();
        const OperationFigures f = AnalyseOperation(op, c);
        bool found = false;
        for (const std::string& w : f.warnings)
            found = found || (*row.says && w.find(row.says) != std::string::npos);
        EXPECT_EQ(found, *row.says != 0) << row.what;
        EXPECT_FALSE(f.bang) << row.what;
    }
}

// Numbers a design may still lack leave their groups out, saying why, and
// never give a figure that is no number.
TEST(Operation, WhatCannotBeWorkedOutIsLeftOut)
{
    struct Row {
        const char* what;
        void (*spoil)(CoilCircuit&);
        bool supply;
        bool bank;
        const char* says;
    };
    const Row rows[] = {
        {"no supply", [](CoilCircuit& c) { c.supplyVolts = 0; }, false, false, "电源电压"},
        {"no bank", [](CoilCircuit& c) { c.bankCapacitanceF = NAN; }, false, false, "实际组成的电容组"},
        {"no capacitors", [](CoilCircuit& c) { c.series = 0; }, true, false, "串联 0 个"},
        {"no tap", [](CoilCircuit& c) { c.primaryInductanceH = 0.0; }, true, true, "抽头电感"},
        {"no coupling", [](CoilCircuit& c) { c.coupling.reset(); }, true, true, "耦合系数"},
    };
    for (const Row& row : rows) {
        CoilCircuit c = Ordinary();
        row.spoil(c);
        const OperationFigures f = AnalyseOperation(std::get<Operation>(ReadOperation({})), c);
        EXPECT_EQ(f.supply.has_value(), row.supply) << row.what;
        EXPECT_EQ(f.gap.has_value(), row.supply) << row.what;
        EXPECT_EQ(f.bankCurrents.has_value(), row.bank) << row.what;
        EXPECT_FALSE(f.bang) << row.what;
        bool said = false;
        for (const std::string& w : f.warnings)
            said = said || w.find(row.says) != std::string::npos;
        EXPECT_TRUE(said) << row.what;
    }
}

} // namespace
} // namespace coil
