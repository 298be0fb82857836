// The design assistant: for each kind of supply a builder may have, every
// design it proposes goes through the wizard's steps as proposed, fits,
// fires and follows the rules it was kept by; the first one, read back from
// its own design file, gives the same figures. Bad input is refused naming
// the key.
#include "design/assistant/suggest.h"

#include "design/analysis/field_analysis.h"
#include "design/format/design_json.h"
#include "design/run.h"
#include "design/text/units.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace coil::assistant {
namespace {

struct Supply {
    const char* what;
    const char* input; // the assistant's input
};

// The capacitors are film capacitors of the kind most Chinese builders use
// (kind 4), at hand in one size each. Microwave-oven transformers do not
// limit their current; behind a ballast (an inductor or a welder in the
// mains lead) they pass what the ballast lets through, and that is the
// supply's current the bank is built for.
const Supply kSupplies[] = {
    {"neon-sign 9 kV 30 mA",
        R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}})"},
    {"neon-sign 15 kV 60 mA",
        R"({"bank": {"supply_voltage": 15000, "supply_current": 60, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}})"},
    {"microwave oven 2 kV, ballast to 100 mA",
        R"({"bank": {"supply_voltage": 2000, "supply_current": 100, "cap_rating": 2000, "cap_capacitance": 100000, "kind": 4},
            "operation": {"transformer": "microwave_oven"}})"},
    {"microwave oven 2.2 kV, ballast to 150 mA",
        R"({"bank": {"supply_voltage": 2200, "supply_current": 150, "cap_rating": 2000, "cap_capacitance": 100000, "kind": 4},
            "operation": {"transformer": "microwave_oven"}})"},
    {"oil-burner 10 kV 23 mA",
        R"({"bank": {"supply_voltage": 10000, "supply_current": 23, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
            "operation": {"transformer": "oil_burner"}})"},
    // A pole transformer run backwards from 240 V gives 14.4 kV; a welder
    // in its primary lead as the ballast holds the output near 1 A.
    {"pole 14.4 kV, ballast to 1 A",
        R"({"bank": {"supply_voltage": 14400, "supply_current": 1000, "cap_rating": 3000, "cap_capacitance": 1000000, "kind": 4},
            "operation": {"transformer": "pole"}})"},
};

class EverySupply : public testing::TestWithParam<Supply> { };

TEST_P(EverySupply, ProposesDesignsThatFitFireAndFollowTheRules)
{
    SuggestInputs in;
    std::string message;
    ASSERT_TRUE(ReadSuggestInputs(GetParam().input, in, message)) << message;
    const Outcome<Suggestions> answer = Suggest(in);
    ASSERT_TRUE(answer.ok()) << answer.fault().message;
    const Suggestions& s = answer.value();
    ASSERT_FALSE(s.proposals.empty());
    EXPECT_LE(s.proposals.size(), 5u);
    std::size_t dropped = 0;
    for (std::size_t n : s.dropped)
        dropped += n;
    EXPECT_GT(s.candidates, dropped) << "what was kept is what no rule dropped";

    const double mainsHz = 50;
    for (const Proposal& p : s.proposals) {
        SCOPED_TRACE(p.reason);
        EXPECT_FALSE(p.reason.empty());
        ASSERT_TRUE(p.design.operation);
        const DesignResult r = RunDesign(p.design);
        ASSERT_FALSE(r.error) << r.error->message;
        ASSERT_TRUE(r.designComplete());
        ASSERT_TRUE(r.design.spiral() && r.design.outerLimitCm());
        EXPECT_LE(r.design.spiral()->outerCm, *r.design.outerLimitCm()) << "the primary fits the drawing";
        ASSERT_TRUE(r.analysis && r.analysis->field && r.analysis->operation && r.analysis->operation->gap);
        const DesignAnalysis& a = *r.analysis;
        // The rules, as the answer says it kept them.
        EXPECT_GE(*a.secondary.aspectRatio, kLeastAspectRatio);
        EXPECT_LE(*a.secondary.aspectRatio, kMostAspectRatio);
        EXPECT_GE(*a.secondary.turns, 800);
        EXPECT_LE(*a.secondary.turns, 1000);
        EXPECT_GE(*a.field->frequencyHz, 100e3);
        EXPECT_LE(*a.field->frequencyHz, 400e3);
        EXPECT_GE(*a.field->coupling, kLeastCoupling);
        EXPECT_LE(*a.field->coupling, kMostCoupling);
        // The gap as set fires about twice every mains cycle.
        EXPECT_GE(a.operation->gap->breaksPerSecond, kMissingShare * 2 * mainsHz);
        // The trade-offs are the design's own figures.
        EXPECT_EQ(p.tradeOffs.frequencyHz, *a.field->frequencyHz);
        EXPECT_EQ(p.tradeOffs.coupling, *a.field->coupling);
        EXPECT_EQ(p.tradeOffs.bangsPerSecond, a.operation->gap->breaksPerSecond);
        EXPECT_GT(p.tradeOffs.sparkLengthM, 0);
        EXPECT_GT(p.tradeOffs.secondaryWireM, 0);
        EXPECT_GT(p.tradeOffs.primaryWireM, 0);
    }

    // The first proposal as a builder gets it: its design file, read back
    // and run, gives the same figures to the last bit.
    const Proposal& first = s.proposals.front();
    DesignInputs reread;
    ASSERT_TRUE(ReadDesign(DesignFileText(first.design), reread, message)) << message;
    EXPECT_EQ(reread, first.design);
    const DesignResult r = RunDesign(reread);
    ASSERT_TRUE(r.analysis && r.analysis->field && r.analysis->operation && r.analysis->operation->gap);
    EXPECT_EQ(*r.analysis->field->frequencyHz, first.tradeOffs.frequencyHz);
    EXPECT_EQ(*r.analysis->field->coupling, first.tradeOffs.coupling);
    EXPECT_EQ(r.analysis->operation->gap->breaksPerSecond, first.tradeOffs.bangsPerSecond);
    EXPECT_EQ(r.analysis->operation->gap->sparkLengthCm * units::kMPerCm, first.tradeOffs.sparkLengthM);
    EXPECT_EQ(*r.analysis->secondary.wireLengthM, first.tradeOffs.secondaryWireM);
}

INSTANTIATE_TEST_SUITE_P(Assistant, EverySupply, testing::ValuesIn(kSupplies),
    [](const testing::TestParamInfo<Supply>& info) { return "supply" + std::to_string(info.index); });

// Inputs that narrow the search are kept to; a search with nothing left
// says what dropped the candidates instead of proposing something else.
TEST(Assistant, KeepsToWhatTheBuilderAsks)
{
    struct Case {
        const char* what;
        const char* input;
        bool proposes;
    };
    const Case cases[] = {
        {"one former, one wire",
            R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
                "formers": [11], "wires": [6]})",
            true},
        {"a low room",
            R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
                "room": {"height": 60}})",
            false},
        {"a frequency band",
            R"({"bank": {"supply_voltage": 15000, "supply_current": 60, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
                "favour": {"frequency": [200, 260]}})",
            true},
        {"copper",
            R"({"bank": {"supply_voltage": 15000, "supply_current": 60, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
                "favour": "copper"})",
            true},
        // Unballasted, the wizard's bank is micro-farads: no primary on a
        // pipe-sized coil is small enough.
        {"an unballasted microwave-oven transformer",
            R"({"bank": {"supply_voltage": 2000, "supply_current": 500, "cap_rating": 2000, "cap_capacitance": 1000000, "kind": 4},
                "operation": {"transformer": "microwave_oven"}})",
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SuggestInputs in;
        std::string message;
        ASSERT_TRUE(ReadSuggestInputs(c.input, in, message)) << message;
        const Outcome<Suggestions> answer = Suggest(in);
        ASSERT_TRUE(answer.ok()) << answer.fault().message;
        const Suggestions& s = answer.value();
        EXPECT_EQ(!s.proposals.empty(), c.proposes);
        for (const Proposal& p : s.proposals) {
            if (!in.formersM.empty()) {
                EXPECT_EQ(p.design.secondaryDiameter, "11");
            }
            if (!in.wires.empty()) {
                EXPECT_EQ(p.design.wire, in.wires.front());
            }
            if (in.roomHeightM) {
                EXPECT_LE(p.tradeOffs.coilHeightM, *in.roomHeightM);
            }
            if (in.favour.kind == FavourKind::Frequency) {
                EXPECT_GE(p.tradeOffs.frequencyHz, in.favour.lowHz);
                EXPECT_LE(p.tradeOffs.frequencyHz, in.favour.highHz);
            }
        }
        if (in.favour.kind == FavourKind::Copper) {
            for (std::size_t i = 1; i < s.proposals.size(); ++i)
                EXPECT_LE(s.proposals[i - 1].tradeOffs.secondaryWireM + s.proposals[i - 1].tradeOffs.primaryWireM,
                    s.proposals[i].tradeOffs.secondaryWireM + s.proposals[i].tradeOffs.primaryWireM);
        }
        if (in.roomHeightM) {
            EXPECT_GT(s.dropped[static_cast<std::size_t>(Rule::Room)], 0u);
        }
    }
}

TEST(Assistant, TellsItsProgressAndStopsWhenCancelled)
{
    SuggestInputs in;
    std::string message;
    ASSERT_TRUE(ReadSuggestInputs(kSupplies[0].input, in, message)) << message;
    std::vector<double> shares;
    SearchControl control;
    control.progress = [&](double share) { shares.push_back(share); };
    ASSERT_TRUE(Suggest(in, control).ok());
    ASSERT_FALSE(shares.empty());
    for (std::size_t i = 1; i < shares.size(); ++i)
        EXPECT_LE(shares[i - 1], shares[i]);
    EXPECT_EQ(shares.back(), 1);

    std::atomic<bool> cancel {true};
    control.cancel = &cancel;
    const Outcome<Suggestions> stopped = Suggest(in, control);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.fault().message, "已取消搜索。");
}

TEST(Assistant, RefusesBadInputNamingTheKey)
{
    struct Case {
        const char* input;
        const char* message; // what it must say
    };
    const Case cases[] = {
        {R"({"formers": [11]})", "缺少必需的键 bank"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000}})",
            "缺少必需的键 bank.kind"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 9}})",
            "bank.kind"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "secondary": {}})",
            "不认识的键 \"secondary\""},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "favor": "spark"})",
            "是不是 favour"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "operation": {"gap": "rotary"}})",
            "operation.gap"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "wires": [2, 7]})",
            "wires[1]（漆包线规格）应为 0 到 6 的整数"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "wires": 2})",
            "wires 应为数组"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "formers": [11, -5]})",
            "formers[1]（骨架外径，cm）"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "formers": []})",
            "formers（骨架外径，cm）不能是空的数组"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "formers": [11, 16, 11]})",
            "formers[2]（骨架外径，cm）11 出现了两次"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "formers": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21]})",
            "formers（骨架外径，cm）最多 20 个"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "room": {"width": 50}})",
            "不认识的键 room.width"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "room": {"height": "tall"}})",
            "room.height（房间能容下的线圈，cm）应为正数"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "favour": "sparks"})",
            "favour应为 \"spark\""},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "favour": {"frequency": [300, 100]}})",
            "favour.frequency（所要的谐振频率范围）"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}, "wires": [1], "wires": [2]})",
            "键 wires 出现了两次"},
        {R"({"bank" 9000})", "输入不是有效的 JSON：第 1 行"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30}, "buy": 1})",
            "buy（买常见的 MMC 电容）应为 true 或 false，实际是数 1"},
        {R"({"bank": {"supply_voltage": 9000, "supply_current": 30}, "buy": false})", "缺少必需的键 bank.cap_rating"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SuggestInputs in;
        std::string message;
        EXPECT_FALSE(ReadSuggestInputs(c.input, in, message));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }

    // A bank the step refuses refuses the search, with the step's words.
    SuggestInputs in;
    std::string message;
    ASSERT_TRUE(ReadSuggestInputs(
        R"({"bank": {"supply_voltage": "十千伏", "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}})",
        in, message))
        << message;
    const Outcome<Suggestions> answer = Suggest(in);
    ASSERT_FALSE(answer.ok());
    EXPECT_NE(answer.fault().message.find("电源电压"), std::string::npos) << answer.fault().message;
}

// No capacitor at hand: the common part whose bank, as step 3 composes it,
// comes nearest 1.55 times the resonant capacitance. For 10 kV 30 mA
// (resonant 9.549 nF at 50 Hz, step 3's bank 28.65 nF), worked by hand at
// 0.8 of each rating: the 942C's 1600 V takes 7 in series, one string of
// 21.43 nF, 2.244 times; the induction cooker's 960 V takes 11, one string
// of 24.55 nF, 2.571 times; the FKP1's 1280 V takes 8, 15 strings of
// 1.875 nF, 28.13 nF, 2.945 times. A capacitor given beside "buy" is not read.
TEST(Assistant, BuysTheCommonPartWhoseBankComesNearestTheAdvisedShare)
{
    for (const char* input : {
             R"({"bank": {"supply_voltage": 10000, "supply_current": 30}, "buy": true, "formers": [7.5, 11]})",
             R"({"bank": {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000,
                 "kind": 4}, "buy": true, "formers": [7.5, 11]})",
         }) {
        SCOPED_TRACE(input);
        SuggestInputs in;
        std::string message;
        ASSERT_TRUE(ReadSuggestInputs(input, in, message)) << message;
        EXPECT_TRUE(in.buyCapacitors);
        const Outcome<Suggestions> answer = Suggest(in);
        ASSERT_TRUE(answer.ok()) << answer.fault().message;
        const BankNote& bank = answer.value().bank;
        ASSERT_EQ(bank.part, std::optional<std::size_t>(0));
        EXPECT_EQ(bank.series, 7);
        EXPECT_EQ(bank.parallel, 1);
        EXPECT_NEAR(bank.bankAsBuiltF, 150e-9 / 7, 1e-15);
        EXPECT_NEAR(bank.ratio, 2.244, 5e-4);
        ASSERT_TRUE(bank.purchase);
        EXPECT_EQ(*bank.purchase,
            "要买的电容：CDE 942C20P15K-F（150 nF、2000 V，hvtesla.com 的 MMC）7 个，每串 7 个，1 串并联，组成 21.43 "
            "nF "
            "的电容组。");
        ASSERT_FALSE(answer.value().proposals.empty());
        for (const Proposal& p : answer.value().proposals) {
            EXPECT_EQ(p.design.capacitorRating, "2000");
            EXPECT_EQ(p.design.capacitorCapacitance, "150000");
            EXPECT_EQ(p.design.capacitorKind, std::optional<int>(4));
        }
    }
}

} // namespace
} // namespace coil::assistant
