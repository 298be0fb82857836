#include "design/run.h"
#include "tests/ordinary_design.h"

#include "design/steps/primary.h"
#include "design/text/numtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace coil {
namespace {

const DesignInputs kOrdinary = test::OrdinaryDesign();

DesignInputs With(const std::function<void(DesignInputs&)>& change) { return test::DesignWith(change); }

void ByTurns(DesignInputs& in)
{
    in.turns = "1000";
    in.height.clear();
}

struct ChainCase {
    const char* name;
    DesignInputs in;
    // Texts of Form1.Text1, Form1.Text3, Form2.Text3, bzny, drzcgs, drzbgs.
    std::string l1, heightIn, c1, bzny, series, parallel;
    std::optional<DesignStep> error;
    bool complete;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// The texts the bank's hidden fields start with.
const BankTexts kBankBefore {"标准耐压", "电容组容量", "电容组耐压", "电容组串联个数", "电容组并联个数"};

class DesignChain : public testing::TestWithParam<ChainCase> { };

TEST_P(DesignChain, RunsTheStepsAsTheWindowsDo)
{
    const ChainCase& c = GetParam();
    const DesignResult r = RunDesign(c.in);
    EXPECT_EQ(r.design.secondary().inductance, c.l1);
    EXPECT_EQ(r.design.secondary().heightInches, c.heightIn);
    EXPECT_EQ(r.design.topLoad().capacitance, c.c1);
    EXPECT_EQ(r.design.bank().results.deratedVoltage, c.bzny);
    EXPECT_EQ(r.design.bank().results.series, c.series);
    EXPECT_EQ(r.design.bank().results.parallel, c.parallel);
    ASSERT_EQ(r.error.has_value(), c.error.has_value()) << (r.error ? r.error->message : "");
    if (r.error) {
        EXPECT_EQ(r.error->step, *c.error);
        EXPECT_FALSE(r.error->message.empty());
    }
    EXPECT_EQ(r.designComplete(), c.complete);

    // Each later step reads the texts the earlier ones wrote.
    if (r.Reached(DesignStep::Sheet) && !(r.error && r.error->step == DesignStep::Sheet)) {
        const auto sheet = FillParameterSheet(r.design.bank().results.series, r.design.bank().results.parallel,
            r.design.bank().results.capacitance, r.design.secondary().inductance, r.design.topLoad().capacitance);
        ASSERT_TRUE(sheet.ok());
        EXPECT_EQ(r.design.sheet().l1, sheet.value().texts.l1);
        EXPECT_EQ(r.design.sheet().c1, sheet.value().texts.c1);
        EXPECT_EQ(r.design.sheet().c2, sheet.value().texts.c2);
        EXPECT_EQ(r.design.sheet().l2, sheet.value().texts.l2);
        EXPECT_EQ(r.design.sheet().series, r.design.bank().results.series);
        EXPECT_EQ(r.design.sheet().parallel, r.design.bank().results.parallel);
    }
    if (r.Reached(DesignStep::Primary)) {
        PrimarySpiralInputs in {r.design.secondary().inductance, r.design.topLoad().capacitance,
            r.design.bank().results.capacitance, r.design.secondary().heightInches,
            ParseLenient(c.in.secondaryDiameter), r.design.bank().results.series, r.design.bank().results.parallel,
            "\r\n-\r\n", "内径", "外径", ""};
        const PrimarySpiralOutputs out = ComputePrimarySpiral(in);
        EXPECT_EQ(r.design.drawing().l1, out.l1.value_or("L1"));
        EXPECT_EQ(r.design.drawing().c1, out.c1.value_or("C1"));
        EXPECT_EQ(r.design.drawing().l2, out.l2.value_or("L2"));
        EXPECT_EQ(r.design.drawing().c2, out.c2.value_or("C2"));
        EXPECT_EQ(r.design.drawing().outerLimit, out.outerLimit.value_or("外径"));
        EXPECT_EQ(r.design.drawing().innerDiameter, out.innerDiameter.value_or("内径"));
        EXPECT_EQ(r.design.drawing().gap, out.gap.value_or("匝间距"));
        EXPECT_EQ(r.design.drawing().turns, out.turns.value_or("匝数"));
        EXPECT_EQ(r.design.drawing().outerDiameter, out.outerDiameter.value_or("外径"));
        EXPECT_EQ(r.design.drawing().candidates, out.candidates.value_or(""));
        // A drawing stopped without a spiral: the step's own message, then
        // the analysis's paragraph on the bank that would tune the coil.
        const std::optional<std::string> advice
            = RetuningAdvice(r.design, c.in.construction ? RetuningResonance::FieldModel : RetuningResonance::Medhurst);
        if (advice) {
            EXPECT_TRUE(r.error && r.error->step == DesignStep::Primary);
        }
        EXPECT_EQ(r.design.drawing().message,
            out.message.value_or("") + (advice ? r.design.drawing().separator + *advice : std::string()));
        if (r.error) {
            EXPECT_EQ(r.error->message, r.design.drawing().message);
        }
    }

    // The steps after a fault never ran: their windows show what they were
    // created with.
    if (!r.Reached(DesignStep::Sheet)) {
        EXPECT_EQ(r.design.sheet().l1, "L1");
        EXPECT_EQ(r.design.sheet().series, "");
    }
    if (!r.Reached(DesignStep::Primary)) {
        EXPECT_EQ(r.design.drawing().turns, "匝数");
        EXPECT_EQ(r.design.drawing().message, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DesignChain,
    testing::Values(
        // Step 1 by turns, by height, and with the wire options.
        ChainCase {"Turns", With(ByTurns), "27039.89", "12.55906", "16.83333", "960", "11", "1", std::nullopt, true},
        ChainCase {"Height", kOrdinary, "44367.86", "19.68504", "16.83333", "960", "11", "1", std::nullopt, true},
        ChainCase {"CustomWire", With([](DesignInputs& in) {
                       ByTurns(in);
                       in.wire = 7;
                       in.wireDiameter = "0.3";
                   }),
            "28529.04", "11.81102", "16.83333", "960", "11", "1", std::nullopt, true},
        // WW is hidden for a standard wire: a typed diameter cannot be there.
        ChainCase {"CustomTextWithAStandardWire", With([](DesignInputs& in) {
                       ByTurns(in);
                       in.wireDiameter = "0.3";
                   }),
            "27039.89", "12.55906", "16.83333", "960", "11", "1", std::nullopt, true},
        // The custom option without typing keeps the wire of no earlier choice:
        // a coil of no height, whose primary fits under no limit.
        ChainCase {"CustomWireNotTyped", With([](DesignInputs& in) {
                       ByTurns(in);
                       in.wire = 7;
                   }),
            "218722.7", "0", "16.83333", "960", "11", "1", std::nullopt, false},
        // Step 2: the area way, and both placeholders when nothing was typed.
        ChainCase {"Area", With([](DesignInputs& in) {
                       in.topLoadWay = TopLoadWay::Area;
                       in.area = "2827.433";
                   }),
            "44367.86", "19.68504", "16.83333", "960", "11", "1", std::nullopt, true},
        ChainCase {"AreaIgnoresTheDiameter", With([](DesignInputs& in) {
                       in.topLoadWay = TopLoadWay::Area;
                       in.area = "100";
                   }),
            "44367.86", "19.68504", "3.16573", "960", "11", "1", std::nullopt, true},
        ChainCase {"SphereIgnoresTheArea", With([](DesignInputs& in) { in.area = "100"; }), "44367.86", "19.68504",
            "16.83333", "960", "11", "1", std::nullopt, true},
        ChainCase {"NoShapeChosen", With([](DesignInputs& in) { in.topLoadWay.reset(); }), "44367.86", "19.68504", "0",
            "960", "11", "1", std::nullopt, false},
        ChainCase {"SphereFieldNeverClicked", With([](DesignInputs& in) { in.sphereDiameter.reset(); }), "44367.86",
            "19.68504", "0", "960", "11", "1", std::nullopt, false},
        // Step 3: each kind of capacitor, and the worked banks.
        ChainCase {"Kind1", With([](DesignInputs& in) { in.capacitorKind = 1; }), "44367.86", "19.68504", "16.83333",
            "180", "56", "5", std::nullopt, true},
        ChainCase {"Kind2", With([](DesignInputs& in) {
                       in.capacitorKind = 2;
                       in.capacitorRating = "1600";
                       in.capacitorCapacitance = "100000";
                   }),
            "44367.86", "19.68504", "16.83333", "400", "25", "7", std::nullopt, true},
        ChainCase {"Kind3", With([](DesignInputs& in) { in.capacitorKind = 3; }), "44367.86", "19.68504", "16.83333",
            "480", "21", "2", std::nullopt, true},
        // A bank of 572 strings makes L2 too small for the primary.
        ChainCase {"Kind4LowSupply", With([](DesignInputs& in) {
                       in.supplyVoltage = "500";
                       in.capacitorCapacitance = "1000";
                   }),
            "44367.86", "19.68504", "16.83333", "960", "1", "572", DesignStep::Primary, false},
        ChainCase {"Kind5", With([](DesignInputs& in) { in.capacitorKind = 5; }), "44367.86", "19.68504", "16.83333",
            "1200", "9", "1", std::nullopt, true},
        // A large top load: even ten turns stand too wide apart for the
        // limit, which is no fault.
        ChainCase {"NoTurnCountFits", With([](DesignInputs& in) { in.sphereDiameter = "60"; }), "44367.86", "19.68504",
            "33.66667", "960", "11", "1", std::nullopt, false},
        // A fault in each step.
        ChainCase {"SecondaryFault", With([](DesignInputs& in) { in.wire.reset(); }), "", "", "",
            kBankBefore.deratedVoltage, kBankBefore.series, kBankBefore.parallel, DesignStep::Secondary, false},
        ChainCase {"TopLoadFault", With([](DesignInputs& in) {
                       in.topLoadWay = TopLoadWay::Area;
                       in.area = "-100";
                   }),
            "44367.86", "19.68504", "", kBankBefore.deratedVoltage, kBankBefore.series, kBankBefore.parallel,
            DesignStep::TopLoad, false},
        ChainCase {"FaultAtTheKindsClick", With([](DesignInputs& in) { in.capacitorRating = "1E39"; }), "44367.86",
            "19.68504", "16.83333", kBankBefore.deratedVoltage, kBankBefore.series, kBankBefore.parallel,
            DesignStep::Bank, false},
        ChainCase {"BankFault", With([](DesignInputs& in) { in.supplyVoltage.clear(); }), "44367.86", "19.68504",
            "16.83333", kBankBefore.deratedVoltage, kBankBefore.series, kBankBefore.parallel, DesignStep::Bank, false},
        // A huge top load over a minute bank: L2 leaves the double range.
        ChainCase {"SheetFault", With([](DesignInputs& in) {
                       in.sphereDiameter = "1E30";
                       in.supplyVoltage = "1E300";
                       in.supplyCurrent = "1E-5";
                   }),
            "44367.86", "19.68504", "5.611111E+29", "960", "2.82744E+303", "1", DesignStep::Sheet, false},
        // A tiny top load: L2 is too small for two turns around the opening.
        ChainCase {"PrimaryFault", With([](DesignInputs& in) {
                       ByTurns(in);
                       in.sphereDiameter = "1";
                   }),
            "27039.89", "12.55906", "0.5611111", "960", "11", "1", DesignStep::Primary, false}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// One result reused from design to design, as a batch does.
TEST(DesignChain, AReusedResultStartsFromTheInitialTexts)
{
    DesignResult r;
    RunDesign(kOrdinary, r);
    ASSERT_TRUE(r.designComplete());
    RunDesign(With([](DesignInputs& in) { in.supplyVoltage = "abc"; }), r);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->step, DesignStep::Bank);
    EXPECT_EQ(r.design.bank().results.capacitance, "电容组容量");
    EXPECT_EQ(r.design.sheet().l2, "L2");
    EXPECT_EQ(r.design.drawing().outerDiameter, "外径");
    EXPECT_EQ(r.design.drawing().candidates, "");
    EXPECT_FALSE(r.designComplete());
    RunDesign(kOrdinary, r);
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(r.design.drawing().turns, "匝数 10");
}

} // namespace
} // namespace coil
