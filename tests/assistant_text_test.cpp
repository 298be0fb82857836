// The assistant's fields as typed: read into the same inputs as its input
// file says them, each value that cannot be used named by its field, the
// formers apart by blanks or commas; the answer's rows and its line in the
// words every face shows.
#include "design/assistant/suggest_text.h"

#include "design/text/units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace coil::assistant {
namespace {

// The typed fields start from an empty design, so supply current, rating, capacitance and kind
// keep their defaults; the file text spells those defaults out, and "favour": "spark" there
// matches the typed default, so only the changed fields need typing.
TEST(AssistantText, ReadsTheFieldsAsTheInputFileSaysThem)
{
    TypedSuggestInputs typed = TypedSuggestInputsFrom(DesignInputs {});
    typed.supplyVoltage = "9000";
    typed.wires = {2, 3, 5, 6};
    // The formers mix a full-width comma, an ASCII comma and blanks, so reading must accept each
    // of them as a separator.
    typed.formers = "7.5，11, 16";
    typed.roomHeight = "150";
    typed.roomDiameter = "60";
    const auto read = ReadTypedSuggestInputs(typed);
    ASSERT_TRUE(read.ok()) << read.fault().message;

    SuggestInputs fromFile;
    std::string message;
    ASSERT_TRUE(ReadSuggestInputs(
        R"({"bank": {"supply_voltage": 9000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4},
            "wires": [2, 3, 5, 6], "formers": [7.5, 11, 16], "room": {"height": 150, "diameter": 60}, "favour": "spark"})",
        fromFile, message))
        << message;
    const SuggestInputs& in = read.value();
    EXPECT_EQ(in.supply, fromFile.supply);
    EXPECT_EQ(in.wires, fromFile.wires);
    // Formers are compared one by one with EXPECT_DOUBLE_EQ, not as whole vectors, so that values
    // reached from centimetres by the two readers still match when they differ only in the last
    // bits.
    ASSERT_EQ(in.formersM.size(), fromFile.formersM.size());
    for (std::size_t i = 0; i < in.formersM.size(); ++i)
        EXPECT_DOUBLE_EQ(in.formersM[i], fromFile.formersM[i]);
    EXPECT_DOUBLE_EQ(*in.roomHeightM, *fromFile.roomHeightM);
    EXPECT_DOUBLE_EQ(*in.roomDiameterM, *fromFile.roomDiameterM);
    EXPECT_EQ(in.favour.kind, FavourKind::Spark);
}

// With a capacitor to buy, the fields of one at hand are not read.
TEST(AssistantText, ReadsNoCapacitorWhereOneIsToBeBought)
{
    // A rating that is not a number, an empty capacitance and kind 0 must fail a normal read; the
    // same values passing once buy is set shows those fields are skipped, not checked.
    TypedSuggestInputs typed = TypedSuggestInputsFrom(DesignInputs {});
    typed.capacitorRating = "abc";
    typed.capacitorCapacitance.clear();
    typed.capacitorKind = 0;
    EXPECT_FALSE(ReadTypedSuggestInputs(typed).ok());
    typed.buy = true;
    const auto read = ReadTypedSuggestInputs(typed);
    ASSERT_TRUE(read.ok()) << read.fault().message;
    EXPECT_TRUE(read.value().buyCapacitors);
}

// An empty design gives the ordinary supply, while a design whose supply and capacitor are all
// typed carries step 3's values over.
TEST(AssistantText, StartsFromStepThreeOrTheOrdinarySupply)
{
    const TypedSuggestInputs fresh = TypedSuggestInputsFrom(DesignInputs {});
    EXPECT_EQ(fresh.supplyVoltage, "10000");
    EXPECT_EQ(fresh.capacitorCapacitance, "270000");
    EXPECT_EQ(fresh.capacitorKind, 4);
    EXPECT_EQ(fresh.wires, (std::vector<int> {0, 1, 2, 3, 4, 5, 6}));

    DesignInputs design;
    design.supplyVoltage = "15000";
    design.supplyCurrent = "60";
    design.capacitorRating = "2000";
    design.capacitorCapacitance = "100000";
    design.capacitorKind = 2;
    const TypedSuggestInputs typed = TypedSuggestInputsFrom(design);
    EXPECT_EQ(typed.supplyVoltage, "15000");
    EXPECT_EQ(typed.capacitorRating, "2000");
    EXPECT_EQ(typed.capacitorKind, 2);

    // Half typed, step 3 is no supply yet.
    design.supplyCurrent.clear();
    // With the current cleared, even the voltage 15000 that is still typed gives way to the
    // ordinary 10000, so the supply is taken as a whole, never field by field.
    EXPECT_EQ(TypedSuggestInputsFrom(design).supplyVoltage, "10000");
}

TEST(AssistantText, NamesTheFieldThatCannotBeUsed)
{
    // Each slip spoils one field of fresh defaults; the fault must name that field, and the
    // message must match in full.
    struct Slip {
        void (*type)(TypedSuggestInputs&);
        SuggestField field;
        const char* message;
    };
    const Slip slips[] = {
        {[](TypedSuggestInputs& t) { t.supplyVoltage = "abc"; }, SuggestField::SupplyVoltage,
            "电源电压(V)应为数字，实际是文本 \"abc\"。"},
        {[](TypedSuggestInputs& t) { t.supplyCurrent = ""; }, SuggestField::SupplyCurrent,
            "电源电流(mA)应为数字，实际是空的文本。"},
        {[](TypedSuggestInputs& t) { t.capacitorRating = "0"; }, SuggestField::CapacitorRating,
            "电容耐压(V)应大于 0，实际是 0。"},
        // Read strictly: a unit typed after the number is no number.
        {[](TypedSuggestInputs& t) { t.capacitorCapacitance = "270nF"; }, SuggestField::CapacitorCapacitance,
            "电容容量(pF)应为数字，实际是文本 \"270nF\"。"},
        {[](TypedSuggestInputs& t) { t.wires.clear(); }, SuggestField::Wires, "漆包线：至少要选一种。"},
        {[](TypedSuggestInputs& t) { t.formers = "6.3 120"; }, SuggestField::Formers,
            "骨架外径(cm)应不大于 100，实际是 120。"},
        {[](TypedSuggestInputs& t) { t.roomDiameter = "-5"; }, SuggestField::RoomDiameter,
            "房间能容下的直径(cm)应大于 0，实际是 -5。"},
        {[](TypedSuggestInputs& t) {
             // Low 300 and high 200 are each valid alone, so the fault falls on the high bound,
             // and its message quotes the low one.
             t.favour = FavourKind::Frequency;
             t.lowKHz = "300";
             t.highKHz = "200";
         },
            SuggestField::HighFrequency, "频率上限(kHz)应大于频率下限(kHz) 300，实际是 200。"},
    };
    for (const Slip& slip : slips) {
        // A fresh start for each slip keeps earlier slips from adding a second bad field.
        TypedSuggestInputs typed = TypedSuggestInputsFrom(DesignInputs {});
        slip.type(typed);
        const auto read = ReadTypedSuggestInputs(typed);
        ASSERT_FALSE(read.ok()) << slip.message;
        EXPECT_EQ(read.fault().field, slip.field);
        EXPECT_EQ(read.fault().message, slip.message);
    }
}

// A blank room height means no limit, not an error, and the default blank formers give an empty
// list; the band in kHz is scaled by 1000, so 150 becomes 150e3 Hz.
TEST(AssistantText, TakesBlankLimitsAsNoneAndTheBandInHertz)
{
    TypedSuggestInputs typed = TypedSuggestInputsFrom(DesignInputs {});
    typed.roomHeight = " ";
    typed.favour = FavourKind::Frequency;
    typed.lowKHz = "150";
    typed.highKHz = "250";
    const auto read = ReadTypedSuggestInputs(typed);
    ASSERT_TRUE(read.ok()) << read.fault().message;
    EXPECT_FALSE(read.value().roomHeightM);
    EXPECT_TRUE(read.value().formersM.empty());
    EXPECT_EQ(read.value().favour.kind, FavourKind::Frequency);
    EXPECT_DOUBLE_EQ(read.value().favour.lowHz, 150e3);
    EXPECT_DOUBLE_EQ(read.value().favour.highHz, 250e3);
}

TEST(AssistantText, WordsTheRowsAndTheSearch)
{
    // Worked: spark 0.327 m reads "32.7" cm, 399200 Hz reads "399.2" kHz, the coupling stays as
    // given, and the two wire lengths are joined as "191 + 3.409".
    TradeOffs t;
    t.sparkLengthM = 0.327;
    t.frequencyHz = 399200;
    t.coupling = 0.1376;
    t.secondaryWireM = 191;
    t.primaryWireM = 3.409;
    // A coil height of 1.08 m reads "108" cm.
    t.coilHeightM = 1.08;
    const auto texts = TradeOffTexts(t);
    EXPECT_EQ(texts, (std::array<std::string, kTradeOffColumns> {"32.7", "399.2", "0.1376", "191 + 3.409", "108"}));
    EXPECT_EQ(TradeOffHeadings()[1], "谐振频率(kHz)");

    // The set checks that every rule has its own name; counts i + 1 give each rule a distinct
    // nonzero figure to find beside its name.
    std::set<std::string_view> names;
    Suggestions answer;
    answer.candidates = 266;
    for (std::size_t i = 0; i < kRuleCount; ++i) {
        names.insert(RuleName(static_cast<Rule>(i)));
        answer.dropped[i] = i + 1;
    }
    EXPECT_EQ(names.size(), kRuleCount);
    const std::string line = SearchSummary(answer);
    // rfind at position 0 tests that the line starts with the candidate count.
    EXPECT_EQ(line.rfind("试过 266 个组合", 0), 0u) << line;
    for (std::size_t i = 0; i < kRuleCount; ++i)
        EXPECT_NE(line.find(std::string(RuleName(static_cast<Rule>(i))) + " " + std::to_string(i + 1) + " 个"),
            std::string::npos)
            << line;
    // The answer has no proposals, so the summary must say that no design passed every check.
    EXPECT_NE(line.find("没有一个设计通过全部检查"), std::string::npos);
}

} // namespace
} // namespace coil::assistant
