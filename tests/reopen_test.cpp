// A design kept in a file comes back where it was: the file keeps the step
// the design had been carried to, and opening it makes the user's clicks
// again as far as that step, stopping at the first that refuses.
#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/run.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace coil {
namespace {

constexpr DesignStep kSteps[]
    = {DesignStep::Secondary, DesignStep::TopLoad, DesignStep::Bank, DesignStep::Sheet, DesignStep::Primary};

// What the model gives its windows to show: every field's text, the choices,
// and which buttons lead on.
std::vector<std::string> Shows(const DesignModel& m)
{
    std::vector<std::string> shows;
    for (int f = 0; f <= static_cast<int>(ConstructionInput::PrimaryConductorDiameter); ++f)
        shows.push_back(m.text(static_cast<InputField>(f)));
    const BankTexts& r = m.bank().results;
    for (const std::string* text : {&m.secondary().heightInches, &r.deratedVoltage, &r.capacitance, &r.voltage,
             &r.series, &r.parallel, &m.drawing().outerLimit})
        shows.push_back(*text);
    shows.push_back(std::string(m.bank().instruction()));
    for (const bool flag : {m.secondary().nextEnabled, m.topLoad().nextEnabled, m.bank().kindsEnabled,
             m.bank().nextShown, m.sheetFilled(), m.drawingOpened(), m.primaryAccepted()})
        shows.push_back(flag ? "yes" : "no");
    shows.push_back(m.bank().kind ? std::to_string(*m.bank().kind) : "none");
    shows.push_back(std::string(StepName(m.reached())));
    return shows;
}

// The windows' clicks on a design just filled in, written out one by one as
// far as the window of `to`: what opening it at that step must give.
DesignModel ClickedTo(const DesignInputs& in, DesignStep to)
{
    DesignModel m;
    m.Load(in);
    if (to >= DesignStep::TopLoad) {
        EXPECT_FALSE(m.CalculateSecondary());
    }
    if (to >= DesignStep::Bank) {
        EXPECT_FALSE(m.CalculateTopLoad());
    }
    if (to >= DesignStep::Sheet) {
        m.ConfirmBank();
        EXPECT_FALSE(m.ChooseKind(*in.capacitorKind));
        EXPECT_FALSE(m.GoOnToSheet());
    }
    if (to >= DesignStep::Primary)
        (void)OpenDrawingAdvised(m);
    return m;
}

// The step reached follows the buttons that lead on to the next window, and
// those that take a step back.
TEST(DesignReached, FollowsTheButtonsThatLeadOn)
{
    DesignModel m;
    m.Load(test::OrdinaryDesign());
    const auto step = [&m] { return std::string(StepName(m.reached())); };
    EXPECT_EQ(step(), "secondary");
    ASSERT_FALSE(m.CalculateSecondary());
    EXPECT_EQ(step(), "top_load");
    ASSERT_FALSE(m.CalculateTopLoad());
    EXPECT_EQ(step(), "bank");
    m.ConfirmBank();
    ASSERT_FALSE(m.ChooseKind(4));
    EXPECT_EQ(step(), "bank");
    ASSERT_FALSE(m.GoOnToSheet());
    EXPECT_EQ(step(), "sheet");
    ASSERT_FALSE(m.OpenDrawing());
    EXPECT_EQ(step(), "primary");
    // The sheet's restart takes the bank back as its own reset does.
    m.Restart();
    EXPECT_EQ(step(), "bank");
    EXPECT_EQ(m.Typed().reached, DesignStep::Bank);
    m.Reset();
    EXPECT_EQ(m.Typed().reached, DesignStep::Secondary);
}

class Reopening : public testing::TestWithParam<DesignStep> { };

// At each step the design comes back exactly as the clicks up to it left it,
// and keeps that step.
TEST_P(Reopening, ComesBackAsTheClicksUpToItsStepLeftIt)
{
    for (const DesignInputs& design : {test::OrdinaryDesign(), test::NoSpiralDesign()}) {
        DesignInputs in = design;
        in.reached = GetParam();
        DesignModel m;
        const std::optional<DesignError> refused = Reopen(in, m);
        EXPECT_FALSE(refused) << refused->message;
        EXPECT_EQ(m.reached(), GetParam());
        EXPECT_EQ(Shows(m), Shows(ClickedTo(in, GetParam())));
        EXPECT_EQ(m.Typed(), in);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, Reopening, testing::ValuesIn(kSteps),
    [](const testing::TestParamInfo<DesignStep>& info) { return std::string(StepName(info.param)); });

struct RefusalCase {
    const char* name;
    std::function<void(DesignInputs&)> change;
    std::optional<DesignStep> reached;
    DesignStep cameBackAt;
    std::string says; // empty: nothing refused
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReopeningStops : public testing::TestWithParam<RefusalCase> { };

// A step that refuses now stops the walk there, with its window's message;
// the drawing tells its own fault in its closing message.
TEST_P(ReopeningStops, AtTheFirstStepThatRefuses)
{
    const RefusalCase& c = GetParam();
    DesignInputs in = test::DesignWith(c.change);
    in.reached = c.reached;
    DesignModel m;
    const std::optional<DesignError> refused = Reopen(in, m);
    EXPECT_EQ(m.reached(), c.cameBackAt);
    ASSERT_EQ(refused.has_value(), !c.says.empty()) << (refused ? refused->message : "");
    if (refused) {
        EXPECT_EQ(refused->step, c.cameBackAt);
        EXPECT_NE(refused->message.find(c.says), std::string::npos) << refused->message;
    }
    if (m.drawingOpened() && !m.primaryAccepted()) {
        EXPECT_NE(m.drawing().message.find("按场模型"), std::string::npos) << m.drawing().message;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, ReopeningStops,
    testing::Values(RefusalCase {"NoStepKept", [](DesignInputs&) {}, std::nullopt, DesignStep::Secondary, ""},
        RefusalCase {
            "NoWire", [](DesignInputs& d) { d.wire.reset(); }, DesignStep::Primary, DesignStep::Secondary, "漆包线"},
        RefusalCase {"ASphereBeyondReckoning", [](DesignInputs& d) { d.sphereDiameter = "1E999"; }, DesignStep::Sheet,
            DesignStep::TopLoad, "“直径”的数值超出了可计算的范围"},
        RefusalCase {"NoKind", [](DesignInputs& d) { d.capacitorKind.reset(); }, DesignStep::Sheet, DesignStep::Bank,
            std::string(kNoKindChosen)},
        RefusalCase {"ASupplyOfLetters", [](DesignInputs& d) { d.supplyVoltage = "abc"; }, DesignStep::Primary,
            DesignStep::Bank, "电源电压"},
        // Kept before the bank: its letters are not reached.
        RefusalCase {"ASupplyOfLettersNotYetReached", [](DesignInputs& d) { d.supplyVoltage = "abc"; },
            DesignStep::Bank, DesignStep::Bank, ""},
        RefusalCase {"NoSpiral", [](DesignInputs& d) { d = test::NoSpiralDesign(); }, DesignStep::Primary,
            DesignStep::Primary, ""}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The step travels through a design file and the command line's one-line
// JSON alike; a design that never had one keeps none.
TEST(DesignFile, KeepsTheStepReached)
{
    for (const std::optional<DesignStep> step :
        {std::optional<DesignStep>(), std::optional(DesignStep::Secondary), std::optional(DesignStep::TopLoad),
            std::optional(DesignStep::Bank), std::optional(DesignStep::Sheet), std::optional(DesignStep::Primary)}) {
        DesignInputs in = test::OrdinaryDesign();
        in.reached = step;
        std::string line;
        AppendDesign(in, line);
        for (const std::string& text : {DesignFileText(in), line}) {
            DesignInputs back;
            std::string message;
            ASSERT_TRUE(ReadDesign(text, back, message)) << message;
            EXPECT_EQ(back, in) << text;
            EXPECT_EQ(text.find("\"reached\"") != std::string::npos, step.has_value()) << text;
        }
    }
    DesignInputs drawn = test::OrdinaryDesign();
    drawn.reached = DesignStep::Primary;
    EXPECT_NE(DesignFileText(drawn).find("\"reached\":\"drawing\""), std::string::npos);
}

} // namespace
} // namespace coil
