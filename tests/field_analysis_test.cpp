// The construction a design may carry, and the field model's figures for the
// coil so built: its resonance with and without the top load, the primary
// that resonance asks for and where to tap the drawn spiral, and the
// coupling of the two coils.
#include "design/analysis/analysis.h"
#include "design/field/coupling.h"
#include "design/field/rings.h"
#include "design/field/spiral.h"
#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/run.h"
#include "design/text/numtext.h"
#include "design/text/units.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace coil {
namespace {

using test::DesignWith;
using test::OrdinaryDesign;

struct ConstructionCase {
    const char* name;
    ConstructionInputs in;
    std::string says; // empty: read
};

void PrintTo(const ConstructionCase& c, std::ostream* os) { *os << c.name; }

ConstructionInputs With(const std::function<void(ConstructionInputs&)>& change)
{
    ConstructionInputs in;
    change(in);
    return in;
}

class ConstructionValues : public testing::TestWithParam<ConstructionCase> { };

TEST_P(ConstructionValues, AreReadOrRefusedNamingTheirKey)
{
    const ConstructionCase& c = GetParam();
    const ConstructionReading read = ReadConstruction(c.in);
    if (c.says.empty()) {
        EXPECT_TRUE(read.ok()) << keys::KeyedMessage(read.fault());
        return;
    }
    ASSERT_FALSE(read.ok());
    const std::string message = keys::KeyedMessage(read.fault());
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstructionValues,
    testing::Values(ConstructionCase {"Defaults", {}, ""},
        ConstructionCase {"OnTheFloor", With([](auto& c) {
                              c.baseHeight = "0";
                              c.primaryHeight = "-0";
                          }),
            ""},
        ConstructionCase {"Toroid", With([](auto& c) {
                              c.topLoad = TopLoadShape::Toroid;
                              c.majorDiameter = "60";
                              c.minorDiameter = " 15 ";
                          }),
            ""},
        ConstructionCase {"NotANumber", With([](auto& c) { c.baseHeight = "50cm"; }),
            "construction.base_height（次级下端离地面的高度(cm)）应为数字，实际是文本 \"50cm\""},
        ConstructionCase {"Empty", With([](auto& c) { c.topLoadGap.clear(); }), "construction.top_load_gap"},
        ConstructionCase {"BeyondTheRange", With([](auto& c) { c.baseHeight = "1e400"; }), "超出了可计算的范围"},
        ConstructionCase {"BelowTheFloor", With([](auto& c) { c.baseHeight = "-5"; }), "应不小于 0"},
        ConstructionCase {"IntoTheWinding", With([](auto& c) { c.topLoadGap = "-1"; }), "construction.top_load_gap"},
        ConstructionCase {"PrimaryRaised", With([](auto& c) { c.primaryHeight = "0.5"; }),
            "construction.primary_height（初级平面高出次级下端的高度(cm)）应不大于 0"},
        ConstructionCase {"PrimaryUnderground", With([](auto& c) {
                              c.baseHeight = "20";
                              c.primaryHeight = "-20.5";
                          }),
            "应不低于地面，即不小于 -20"},
        ConstructionCase {"ToroidWithoutItsSize", With([](auto& c) { c.topLoad = TopLoadShape::Toroid; }),
            "construction.top_load.major_diameter"},
        ConstructionCase {"TubeWiderThanTheToroid", With([](auto& c) {
                              c.topLoad = TopLoadShape::Toroid;
                              c.majorDiameter = "20";
                              c.minorDiameter = "25";
                          }),
            "construction.top_load.minor_diameter（环形顶端的管径(cm)）应小于外径 20 cm"},
        ConstructionCase {"NegativeTube", With([](auto& c) {
                              c.topLoad = TopLoadShape::Toroid;
                              c.majorDiameter = "20";
                              c.minorDiameter = "-5";
                          }),
            "应大于 0"},
        ConstructionCase {"RailAndRoom", With([](auto& c) {
                              c.railDiameter = "70";
                              c.railHeight = "48";
                              c.railTubeDiameter = "2";
                              c.ceilingHeight = "250";
                              c.wallDistance = " 100 ";
                          }),
            ""},
        // Without its diameter there is no rail: the other two go unread.
        ConstructionCase {"RailHeightAlone", With([](auto& c) { c.railHeight = "abc"; }), ""},
        ConstructionCase {"RailWithoutItsHeight", With([](auto& c) { c.railDiameter = "70"; }),
            "construction.strike_rail_height（接地环离地面的高度(cm)）应为数字，实际是空的文本"},
        ConstructionCase {"RailUnderground", With([](auto& c) {
                              c.railDiameter = "70";
                              c.railHeight = "-1";
                              c.railTubeDiameter = "2";
                          }),
            "construction.strike_rail_height（接地环离地面的高度(cm)）应不小于 0"},
        ConstructionCase {"RailTubeWiderThanTheRail", With([](auto& c) {
                              c.railDiameter = "70";
                              c.railHeight = "40";
                              c.railTubeDiameter = "70";
                          }),
            "construction.strike_rail_tube_diameter（接地环的管径(cm)）应小于接地环的直径 70 cm"},
        ConstructionCase {"CeilingAtTheFloor", With([](auto& c) { c.ceilingHeight = "0"; }),
            "construction.ceiling_height（天花板离地面的高度(cm)）应大于 0（留空则没有）"},
        ConstructionCase {"WallNotANumber", With([](auto& c) { c.wallDistance = "1m"; }),
            "construction.wall_distance（线圈轴线到最近的墙的距离(cm)）应为数字"}),
    [](const testing::TestParamInfo<ConstructionCase>& info) { return std::string(info.param.name); });

// Every typed value of the construction, refused for each way it can be
// wrong, says which value it is as data; the words name it by its meaning,
// the command line by its key.
struct FaultCase {
    const char* name;
    ConstructionInput input;
    const char* text;
    const char* reason; // how the reason begins
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ConstructionFaults : public testing::TestWithParam<FaultCase> { };

TEST_P(ConstructionFaults, SayWhichValueAndWhy)
{
    const FaultCase& c = GetParam();
    ConstructionInputs in;
    if (c.input == ConstructionInput::MajorDiameter || c.input == ConstructionInput::MinorDiameter) {
        in.topLoad = TopLoadShape::Toroid;
        in.majorDiameter = "40";
        in.minorDiameter = "10";
    }
    in.*ValueOf(c.input).text = c.text;
    const ConstructionReading read = ReadConstruction(in);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.fault().input, c.input);
    EXPECT_EQ(read.fault().reason.rfind(c.reason, 0), 0u) << read.fault().reason;
    const std::string words = InWords(read.fault());
    EXPECT_EQ(words, std::string(ValueOf(c.input).meaning) + read.fault().reason);
    EXPECT_EQ(words.find("construction"), std::string::npos) << words;
    const std::string keyed = keys::KeyedMessage(read.fault());
    EXPECT_EQ(keyed.rfind(keys::KeyPathOf(c.input) + "（" + std::string(ValueOf(c.input).meaning) + "）", 0), 0u)
        << keyed;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstructionFaults,
    testing::Values(FaultCase {"BaseHeightLetters", ConstructionInput::BaseHeight, "abc", "应为数字，实际是文本"},
        FaultCase {"BaseHeightEmpty", ConstructionInput::BaseHeight, "", "应为数字，实际是空的文本"},
        FaultCase {"BaseHeightBeyond", ConstructionInput::BaseHeight, "1e400", "的数值超出了可计算的范围"},
        FaultCase {"BaseHeightNegative", ConstructionInput::BaseHeight, "-1", "应不小于 0"},
        FaultCase {"SphereLetters", ConstructionInput::FittedSphereDiameter, "x", "应为数字"},
        FaultCase {"SphereBeyond", ConstructionInput::FittedSphereDiameter, "-1e999", "的数值超出了可计算的范围"},
        FaultCase {"SphereZero", ConstructionInput::FittedSphereDiameter, "0", "应大于 0"},
        FaultCase {"MajorEmpty", ConstructionInput::MajorDiameter, "", "应为数字，实际是空的文本"},
        FaultCase {"MajorBeyond", ConstructionInput::MajorDiameter, "1e400", "的数值超出了可计算的范围"},
        FaultCase {"MajorNegative", ConstructionInput::MajorDiameter, "-40", "应大于 0"},
        FaultCase {"MinorLetters", ConstructionInput::MinorDiameter, "ten", "应为数字"},
        FaultCase {"MinorBeyond", ConstructionInput::MinorDiameter, "1e400", "的数值超出了可计算的范围"},
        FaultCase {"MinorZero", ConstructionInput::MinorDiameter, "0", "应大于 0"},
        FaultCase {"MinorWide", ConstructionInput::MinorDiameter, "40", "应小于外径 40 cm"},
        FaultCase {"GapEmpty", ConstructionInput::TopLoadGap, "", "应为数字"},
        FaultCase {"GapBeyond", ConstructionInput::TopLoadGap, "1e400", "的数值超出了可计算的范围"},
        FaultCase {"GapNegative", ConstructionInput::TopLoadGap, "-1", "应不小于 0"},
        FaultCase {"PrimaryLetters", ConstructionInput::PrimaryHeight, "低", "应为数字"},
        FaultCase {"PrimaryBeyond", ConstructionInput::PrimaryHeight, "-1e400", "的数值超出了可计算的范围"},
        FaultCase {"PrimaryRaised", ConstructionInput::PrimaryHeight, "1", "应不大于 0"},
        FaultCase {"PrimaryUnderground", ConstructionInput::PrimaryHeight, "-60", "应不低于地面"},
        FaultCase {"ConductorEmpty", ConstructionInput::PrimaryConductorDiameter, "", "应为数字"},
        FaultCase {"ConductorBeyond", ConstructionInput::PrimaryConductorDiameter, "1e400", "的数值超出了可计算的范围"},
        FaultCase {"ConductorZero", ConstructionInput::PrimaryConductorDiameter, "0", "应大于 0"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A design with a construction keeps it through its JSON; one without is
// written as before, without the section.
TEST(ConstructionJson, WrittenAndReadBack)
{
    DesignInputs in = OrdinaryDesign();
    std::string plain;
    AppendDesign(in, plain);
    EXPECT_EQ(plain.find("construction"), std::string::npos);

    in.construction = With([](auto& c) {
        c.baseHeight = "35";
        c.topLoad = TopLoadShape::Toroid;
        c.majorDiameter = "45";
        c.minorDiameter = "11.5";
        c.primaryHeight = "-2";
        c.primary = false;
    });
    for (const std::string& text : {[&] {
                                        std::string line;
                                        AppendDesign(in, line);
                                        return line;
                                    }(),
             DesignFileText(in)}) {
        DesignInputs back;
        std::string message;
        ASSERT_TRUE(ReadDesign(text, back, message)) << message << "\n" << text;
        EXPECT_EQ(back, in) << text;
    }

    // Keys left out keep their defaults.
    std::string text = plain;
    text.insert(text.size() - 1, R"(,"construction":{"top_load":{"shape":"none"}})");
    DesignInputs back;
    std::string message;
    ASSERT_TRUE(ReadDesign(text, back, message)) << message;
    ASSERT_TRUE(back.construction);
    EXPECT_EQ(*back.construction, With([](auto& c) { c.topLoad = TopLoadShape::None; }));
}

// A construction value the analysis cannot use is kept as typed, like any
// field's text: the design is saved with it, reopens with it, and the
// analysis says again what is wrong.
struct KeptValue {
    const char* name;
    ConstructionInput field;
    const char* text;
    TopLoadShape topLoad;
    ConstructionInput input; // the value refused
    const char* says;
};

void PrintTo(const KeptValue& k, std::ostream* os) { *os << k.name; }

class BadConstructionValues : public testing::TestWithParam<KeptValue> { };

TEST_P(BadConstructionValues, AreSavedAndReopenedAsTyped)
{
    const KeptValue& k = GetParam();
    DesignResult r = RunDesign(OrdinaryDesign());
    DesignModel& design = r.design;
    design.ChooseFieldTopLoad(k.topLoad);
    design.Type(k.field, k.text);
    ASSERT_FALSE(design.constructionUsable());
    const ConstructionReading typed = ConstructionOf(design);
    ASSERT_FALSE(typed.ok());
    EXPECT_EQ(typed.fault().input, k.input);
    const std::string keyed = keys::KeyedMessage(typed.fault());
    EXPECT_NE(keyed.find(k.says), std::string::npos) << keyed;

    const std::string file = DesignFileText(design.Typed());
    DesignInputs back;
    std::string message;
    ASSERT_TRUE(ReadDesign(file, back, message)) << message << "\n" << file;
    EXPECT_EQ(back, design.Typed()) << file;
    DesignResult reopened = RunDesign(back);
    EXPECT_EQ(reopened.design.construction().texts.*ValueOf(k.field).text, k.text);
    EXPECT_FALSE(reopened.design.constructionUsable());
    const ConstructionReading again = ConstructionOf(reopened.design);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.fault(), typed.fault());
    // Meanwhile the analysis has the defaults to show.
    EXPECT_EQ(reopened.design.lastUsableConstruction(), ConstructionInputs {});
}

INSTANTIATE_TEST_SUITE_P(Cases, BadConstructionValues,
    testing::Values(KeptValue {"Letters", ConstructionInput::BaseHeight, "abc", TopLoadShape::Sphere,
                        ConstructionInput::BaseHeight, "应为数字"},
        KeptValue {"Emptied", ConstructionInput::TopLoadGap, "", TopLoadShape::Sphere, ConstructionInput::TopLoadGap,
            "空的文本"},
        KeptValue {"Negative", ConstructionInput::BaseHeight, "-3", TopLoadShape::Sphere, ConstructionInput::BaseHeight,
            "应不小于 0"},
        KeptValue {"BeyondADouble", ConstructionInput::TopLoadGap, "1e400", TopLoadShape::Sphere,
            ConstructionInput::TopLoadGap, "超出了可计算的范围"},
        KeptValue {"Quoted", ConstructionInput::PrimaryHeight, "\"5\\\n厘米\"", TopLoadShape::Sphere,
            ConstructionInput::PrimaryHeight, "应为数字"},
        KeptValue {"Raised", ConstructionInput::PrimaryHeight, "2", TopLoadShape::Sphere,
            ConstructionInput::PrimaryHeight, "应不大于 0"},
        KeptValue {"Underground", ConstructionInput::PrimaryHeight, "-51", TopLoadShape::Sphere,
            ConstructionInput::PrimaryHeight, "应不低于地面"},
        KeptValue {"ToroidWithoutTube", ConstructionInput::MajorDiameter, "40", TopLoadShape::Toroid,
            ConstructionInput::MinorDiameter, "construction.top_load.minor_diameter"},
        KeptValue {"TubeTooWide", ConstructionInput::MinorDiameter, "40", TopLoadShape::Toroid,
            ConstructionInput::MajorDiameter, "construction.top_load.major_diameter"},
        KeptValue {"SphereOfNoSize", ConstructionInput::FittedSphereDiameter, "0", TopLoadShape::Sphere,
            ConstructionInput::FittedSphereDiameter, "应大于 0"},
        KeptValue {"NoConductor", ConstructionInput::PrimaryConductorDiameter, "0", TopLoadShape::Sphere,
            ConstructionInput::PrimaryConductorDiameter, "应大于 0"},
        KeptValue {"ConductorWiderThanThePitch", ConstructionInput::PrimaryConductorDiameter, "25",
            TopLoadShape::Sphere, ConstructionInput::PrimaryConductorDiameter,
            "construction.primary_conductor_diameter（初级导线（铜管）的直径(mm)）应不大于图纸上蚊香的节距 "
            "20.03 mm"}),
    [](const testing::TestParamInfo<KeptValue>& info) { return std::string(info.param.name); });

// A toroid whose diameters are left out of the file reads as one whose
// fields are empty; another shape's diameter or a value of the wrong JSON
// type still makes the file unreadable.
TEST(ConstructionJson, MissingDiametersAreEmptyWrongTypesAreRefused)
{
    std::string plain;
    AppendDesign(OrdinaryDesign(), plain);
    const auto read = [&](const std::string& construction, DesignInputs& back, std::string& message) {
        std::string text = plain;
        text.insert(text.size() - 1, ",\"construction\":" + construction);
        return ReadDesign(text, back, message);
    };
    DesignInputs back;
    std::string message;
    ASSERT_TRUE(read(R"({"top_load":{"shape":"toroid","major_diameter":30}})", back, message)) << message;
    EXPECT_EQ(back.construction->majorDiameter, "30");
    EXPECT_EQ(back.construction->minorDiameter, "");
    ASSERT_TRUE(read(R"({"base_height":"abc","primary_conductor_diameter":8})", back, message)) << message;
    EXPECT_EQ(back.construction->baseHeight, "abc");
    EXPECT_EQ(back.construction->primaryConductorDiameter, "8");
    ASSERT_TRUE(read(R"({"top_load":{"shape":"sphere","diameter":"45"}})", back, message)) << message;
    EXPECT_EQ(back.construction->sphereDiameter, "45");
    for (const char* refused : {R"({"base_height":true})", R"({"base_height":[1]})", R"({"base_hieght":50})",
             R"({"top_load":{"shape":"none","diameter":30}})", R"({"top_load":{"shape":"sphere","major_diameter":30}})",
             R"({"primary":"yes"})"})
        EXPECT_FALSE(read(refused, back, message)) << refused;
}

// The model at work on the ordinary design, as it is built by default.
class FieldOfTheOrdinaryDesign : public testing::Test {
protected:
    static FieldFigures Field(const std::function<void(ConstructionInputs&)>& change = [](auto&) {})
    {
        DesignInputs in = OrdinaryDesign();
        in.construction = With(change);
        const DesignResult r = RunDesign(in);
        EXPECT_TRUE(r.analysis && r.analysis->field);
        return r.analysis && r.analysis->field ? *r.analysis->field : FieldFigures {};
    }
    static const DesignModel& Design()
    {
        static const DesignResult r = RunDesign(OrdinaryDesign());
        return r.design;
    }
};

TEST_F(FieldOfTheOrdinaryDesign, TheTopLoadLowersTheResonanceLessThanInFreeSpace)
{
    const FieldFigures f = Field();
    ASSERT_TRUE(f.frequencyHz && f.bareFrequencyHz && f.secondModeHz && f.effectiveCapacitanceF && f.bareCapacitanceF
        && f.topLoadCapacitanceF && f.sphereDiameterCm);
    EXPECT_DOUBLE_EQ(*f.sphereDiameterCm, 30);
    EXPECT_LT(*f.frequencyHz, *f.bareFrequencyHz);
    EXPECT_GT(*f.secondModeHz, 2 * *f.frequencyHz);
    // The effective capacitances resonate with the wizard's L1.
    const double l1H = Design().sheetValues().l1UH * 1e-6;
    for (const auto& [hz, farad] :
        {std::pair {*f.frequencyHz, *f.effectiveCapacitanceF}, std::pair {*f.bareFrequencyHz, *f.bareCapacitanceF}}) {
        const double omega = 2 * std::numbers::pi * hz;
        EXPECT_NEAR(omega * omega * l1H * farad, 1, 1e-12);
    }
    // The coil shields the sphere: it adds less than its own capacitance,
    // which over the floor is a little more than the free sphere's 16.7 pF.
    const double added = *f.effectiveCapacitanceF - *f.bareCapacitanceF;
    EXPECT_GT(added, 0.4 * *f.topLoadCapacitanceF);
    EXPECT_LT(added, 0.9 * *f.topLoadCapacitanceF);
    EXPECT_GT(*f.topLoadCapacitanceF, 4 * std::numbers::pi * 8.8541878128e-12 * 0.15);
    EXPECT_TRUE(f.coupling && f.tapTurns && f.turnsToWind && f.l2TunedH);
}

TEST_F(FieldOfTheOrdinaryDesign, TheTopLoadsShapeChangesOnlyTheLoadedCoil)
{
    const FieldFigures sphere = Field();
    const FieldFigures none = Field([](auto& c) { c.topLoad = TopLoadShape::None; });
    const FieldFigures toroid = Field([](auto& c) {
        c.topLoad = TopLoadShape::Toroid;
        c.majorDiameter = "45";
        c.minorDiameter = "12";
    });
    EXPECT_EQ(*none.frequencyHz, *none.bareFrequencyHz);
    EXPECT_FALSE(none.topLoadCapacitanceF);
    EXPECT_EQ(*sphere.bareFrequencyHz, *none.bareFrequencyHz);
    EXPECT_EQ(*toroid.bareFrequencyHz, *none.bareFrequencyHz);
    EXPECT_NE(*toroid.frequencyHz, *sphere.frequencyHz);
    // Lifted off the winding, the top load is shielded less.
    const FieldFigures lifted = Field([](auto& c) { c.topLoadGap = "10"; });
    EXPECT_LT(*lifted.frequencyHz, *sphere.frequencyHz);
    // A grounded plane near the winding's base only adds capacitance.
    const FieldFigures noPrimary = Field([](auto& c) { c.primary = false; });
    EXPECT_GT(*noPrimary.frequencyHz, *sphere.frequencyHz);
    EXPECT_LT(*noPrimary.frequencyHz, 1.05 * *sphere.frequencyHz);
}

// The tap lies where the drawn spiral, as built from the construction's
// conductor, has the inductance the predicted frequency asks for with the
// bank as the sheet tells the builder to wire it (eleven 270 nF capacitors
// in one string, 24.55 nF, not C2's 28.65 nF); the turns to wind give 15 %
// more.
TEST_F(FieldOfTheOrdinaryDesign, TheTapIsWhereTheSpiralAsBuiltHasTheTunedInductance)
{
    const SpiralDimensions& spiral = *Design().spiral();
    const double inner = spiral.innerCm / 2.54;
    const double pitch = (spiral.wireCm + spiral.gapCm) / 2.54;
    // Wheeler's formula gives the drawing's own spiral the wizard's L2.
    EXPECT_NEAR(FlatSpiralInductanceUH(inner, pitch, spiral.turns), Design().sheetValues().l2UH, 1e-5);

    for (const char* conductor : {"1", "6", "19"}) {
        const FieldFigures f = Field([&](auto& c) { c.primaryConductorDiameter = conductor; });
        const field::FlatSpiralWinding winding = WindingOf(spiral, std::stod(conductor));
        const double omega = 2 * std::numbers::pi * *f.frequencyHz;
        const double builtF = 270000e-12 / 11;
        ASSERT_TRUE(f.bankAsBuiltF && f.l2ForC2H && f.detuningForC2Percent);
        EXPECT_NEAR(*f.bankAsBuiltF, builtF, 1e-21);
        EXPECT_NEAR(*f.l2TunedH, 1 / (omega * omega * builtF), 1e-15);
        EXPECT_NEAR(*f.l2ForC2H, 1 / (omega * omega * Design().sheetValues().c2PF * 1e-12), 1e-15);
        // Tapped for C2 it would meet the bank as built 8.03 % above the
        // secondary: √(28647.82/24545.45) = 1.0803.
        EXPECT_NEAR(*f.detuningForC2Percent, 8.034, 0.001);
        ASSERT_TRUE(f.tapTurns && f.turnsToWind && f.drawnInductanceH && f.wireLengthToWindM) << conductor;
        EXPECT_NEAR(field::FlatSpiralInductanceH(winding, *f.tapTurns), *f.l2TunedH, 1e-9 * *f.l2TunedH);
        // The fewest whole turns that let the tap go 15 % above the tuned L2.
        EXPECT_EQ(*f.turnsToWind, std::round(*f.turnsToWind));
        EXPECT_GE(field::FlatSpiralInductanceH(winding, *f.turnsToWind), 1.15 * *f.l2TunedH);
        EXPECT_LT(field::FlatSpiralInductanceH(winding, *f.turnsToWind - 1), 1.15 * *f.l2TunedH);
        EXPECT_DOUBLE_EQ(*f.drawnInductanceH, field::FlatSpiralInductanceH(winding, spiral.turns));
        // The copper for the turns to wind, as the drawn spiral's is worked out.
        const double n = *f.turnsToWind;
        EXPECT_NEAR(*f.wireLengthToWindM, std::numbers::pi * n * (spiral.innerCm + n * pitch * 2.54) / 100, 1e-12);
    }
    // The figures the README gives for its design, wound from 1 mm wire:
    // for the bank as built the tap moves out from 9.99 turns, where the
    // spiral has the inductance C2 would want, to 10.68.
    const FieldFigures ordinary = Field([](auto& c) { c.primaryConductorDiameter = "1"; });
    EXPECT_NEAR(*ordinary.drawnInductanceH, 30.06e-6, 0.005e-6);
    EXPECT_NEAR(*ordinary.tapTurns, 10.68, 0.005);
    const auto tapForC2 = field::FlatSpiralTurnsFor(WindingOf(spiral, 1), *ordinary.l2ForC2H);
    ASSERT_TRUE(tapForC2);
    EXPECT_NEAR(*tapForC2, 9.99, 0.005);
    EXPECT_EQ(*ordinary.turnsToWind, 12);
    EXPECT_NEAR(*ordinary.coupling, 0.1259, 0.00005);
    // A thicker conductor has less inductance a turn: the tap moves out.
    const FieldFigures thin = Field([](auto& c) { c.primaryConductorDiameter = "1"; });
    const FieldFigures tube = Field([](auto& c) { c.primaryConductorDiameter = "10"; });
    EXPECT_GT(*tube.tapTurns, *thin.tapTurns);
    EXPECT_LT(*tube.drawnInductanceH, *thin.drawnInductanceH);
}

// The drawn spiral's turns, 2 cm apart, have more inductance as thin wire
// than Wheeler's current sheet gives them; the analysis says by how much.
TEST_F(FieldOfTheOrdinaryDesign, TheAnalysisSaysHowFarWheelerIsOff)
{
    const FieldFigures f = Field();
    ASSERT_TRUE(f.drawnInductanceH && f.wheelerInductanceH);
    const double share = *f.drawnInductanceH / *f.wheelerInductanceH - 1;
    EXPECT_GT(share, 0.04);
    const std::string said = "图纸上蚊香的电感是 " + ReadingOf(*f.drawnInductanceH * 1e6, "µH") + "，比 Wheeler 公式（"
        + ReadingOf(*f.wheelerInductanceH * 1e6, "µH") + "，适用于密绕）高 " + ReadingOf(share * 100) + "%";
    bool found = false;
    for (const std::string& w : f.warnings)
        found = found || w.find(said) != std::string::npos;
    EXPECT_TRUE(found) << said;
}

TEST(FieldTuning, TurnsForAnInductanceInvertTheSpiral)
{
    for (const double turns : {0.25, 1.0, 3.7, 12.0, 40.0}) {
        const double l = FlatSpiralInductanceUH(4, 0.5, turns);
        EXPECT_NEAR(*TurnsForInductance(4, 0.5, l), turns, 1e-9 * turns);
    }
    EXPECT_FALSE(TurnsForInductance(4, 0, 10));
    EXPECT_FALSE(TurnsForInductance(4, 0.5, -1));
    EXPECT_FALSE(TurnsForInductance(4, 0.5, std::nan("")));
}

// A sheet's mutual inductance with a ring, against the sum over many fine
// rings of the sheet, above, below and beside the ring's plane.
TEST(FieldCoupling, TheSheetIntegralMatchesManyRings)
{
    const double radius = 0.05, height = 0.5, turns = 1500;
    for (const double ringHeight : {0.0, -0.03, 0.2}) {
        for (const double ring : {0.0505, 0.08, 0.25}) {
            constexpr int kRings = 200000;
            double sum = 0;
            for (int k = 0; k < kRings; ++k)
                sum += field::RingMutualInductanceH(radius, ring, (k + 0.5) * height / kRings - ringHeight);
            const double expected = sum * turns / kRings;
            const double got = field::SheetRingsMutualInductanceH(radius, height, turns, {ring}, ringHeight);
            EXPECT_NEAR(got, expected, 1e-5 * expected) << ring << " at " << ringHeight;
        }
    }
}

TEST_F(FieldOfTheOrdinaryDesign, ACouplingOutOfRangeNamesTheHeightThatMends)
{
    const FieldFigures level = Field();
    const FieldFigures lowered = Field([](auto& c) { c.primaryHeight = "-40"; });
    ASSERT_TRUE(level.coupling && lowered.coupling);
    EXPECT_GT(*level.coupling, kLeastCoupling);
    EXPECT_LT(*level.coupling, kMostCoupling);
    EXPECT_FALSE(level.couplingHeightCm);
    ASSERT_LT(*lowered.coupling, kLeastCoupling);
    ASSERT_TRUE(lowered.couplingHeightCm);
    EXPECT_GT(*lowered.couplingHeightCm, -40);
    EXPECT_LE(*lowered.couplingHeightCm, 0);
    const FieldFigures mended = Field([&](auto& c) { c.primaryHeight = ReadingOf(*lowered.couplingHeightCm); });
    EXPECT_NEAR(*mended.coupling, kLeastCoupling, 0.002);
    ASSERT_FALSE(lowered.warnings.empty());
    // Named as the analysis dialog labels the field, in words and not by a
    // key of the design file.
    EXPECT_NE(lowered.warnings.back().find("在设计分析中把初级平面高出次级下端的高度(cm)设为 "), std::string::npos)
        << lowered.warnings.back();
    for (const std::string& warning : lowered.warnings)
        EXPECT_EQ(warning.find("construction"), std::string::npos) << warning;
}

// k is that of the turns up to the tap, with their own inductance, not the
// whole drawn spiral's with the wizard's L2.
TEST_F(FieldOfTheOrdinaryDesign, TheCouplingIsForTheTurnsUpToTheTap)
{
    const FieldFigures f = Field();
    ASSERT_TRUE(f.coupling && f.tapTurns);
    const SpiralDimensions& spiral = *Design().spiral();
    const field::FlatSpiralWinding winding = WindingOf(spiral, 1);
    const DesignModel& d = Design();
    const double radius = d.secondary().diameterCm / 200;
    const double height = static_cast<double>(d.secondary().vars.secHeight) * 0.254;
    double mutual = 0;
    for (const field::WireRing& ring : field::SpiralRings(winding, *f.tapTurns))
        mutual += ring.weight
            * field::SheetRingsMutualInductanceH(radius, height, d.secondary().vars.secTurns, {ring.radiusM}, 0);
    const double expected
        = mutual / std::sqrt(d.sheetValues().l1UH * 1e-6 * field::FlatSpiralInductanceH(winding, *f.tapTurns));
    EXPECT_NEAR(*f.coupling, expected, 1e-9 * expected);
    EXPECT_NEAR(expected, *f.coupling, 1e-9);
}

// The strike rail and the room: their shifts only where the construction
// has them, each what the coil without it says; the rail, an open ring,
// carries no current, so k moves only as the tap does for the lower
// frequency (a little); the file keeps them and leaves them out when blank; one
// that cannot stand where it is put is said, the other figures still there.
TEST_F(FieldOfTheOrdinaryDesign, TheRailAndTheRoomSayHowFarTheyMoveTheResonance)
{
    const FieldFigures plain = Field();
    EXPECT_FALSE(plain.roomShiftPercent || plain.railShiftPercent);
    const auto place = [](auto& c) {
        c.railDiameter = "70";
        c.railHeight = "48";
        c.railTubeDiameter = "2";
        c.ceilingHeight = "250";
        c.wallDistance = "100";
    };
    const FieldFigures placed = Field(place);
    ASSERT_TRUE(placed.roomShiftPercent && placed.railShiftPercent && placed.frequencyHz);
    EXPECT_LT(*placed.roomShiftPercent, -0.5);
    EXPECT_GT(*placed.roomShiftPercent, -10);
    EXPECT_LT(*placed.railShiftPercent, 0);
    EXPECT_GT(*placed.railShiftPercent, -2);
    EXPECT_LT(*placed.frequencyHz, *plain.frequencyHz);
    // Together they move it about as far as each alone added up.
    const double together = units::ToPercent(*placed.frequencyHz / *plain.frequencyHz - 1);
    EXPECT_NEAR(together, *placed.roomShiftPercent + *placed.railShiftPercent, 0.1 * std::fabs(together));
    ASSERT_TRUE(placed.coupling && plain.coupling && placed.tapTurns && plain.tapTurns);
    EXPECT_GT(*placed.tapTurns, *plain.tapTurns);
    EXPECT_NEAR(*placed.coupling, *plain.coupling, 0.02 * *plain.coupling);

    DesignInputs in = OrdinaryDesign();
    in.construction = With(place);
    const std::string file = DesignFileText(in);
    DesignInputs back;
    std::string message;
    ASSERT_TRUE(ReadDesign(file, back, message)) << message;
    EXPECT_EQ(back, in);
    in.construction = ConstructionInputs {};
    EXPECT_EQ(DesignFileText(in).find("strike_rail"), std::string::npos);
    EXPECT_EQ(DesignFileText(in).find("ceiling"), std::string::npos);

    const FieldFigures low = Field([](auto& c) { c.ceilingHeight = "60"; });
    EXPECT_FALSE(low.roomShiftPercent);
    EXPECT_FALSE(low.frequencyHz);
    EXPECT_TRUE(std::any_of(low.warnings.begin(), low.warnings.end(),
        [](const std::string& w) { return w.find("天花板必须高过线圈") != std::string::npos; }));
}

// A primary far below the winding couples too little to work out: said as
// such, not as an inductance that is not positive.
TEST_F(FieldOfTheOrdinaryDesign, APrimaryFarAwayIsSaidToBeTooFar)
{
    const FieldFigures far = Field([](auto& c) {
        c.baseHeight = "10000000";
        c.primaryHeight = "-10000000";
    });
    bool tooFar = false;
    for (const std::string& w : far.warnings) {
        EXPECT_EQ(w.find("都应大于 0"), std::string::npos) << w;
        tooFar = tooFar || w.find("初级平面离次级太远") != std::string::npos;
    }
    EXPECT_TRUE(tooFar);
}

// A coil the refinement cannot settle at its finest resolution: a single
// turn all but on the floor under a large sphere. Said, with how much the
// frequency still moved; an ordinary coil settles and says nothing of it.
TEST(FieldFigures, AFrequencyThatDidNotSettleIsSaid)
{
    DesignInputs in = DesignWith([](DesignInputs& d) {
        d.secondaryDiameter = "20";
        d.turns = "1";
        d.height.clear();
        d.sphereDiameter = "60";
    });
    // Its primary has no spiral (the design stops there); the field model
    // works all the same.
    const DesignResult r = RunDesign(in);
    const FieldFigures f
        = AnalyseField(r.design, ReadConstruction(With([](auto& c) { c.baseHeight = "0.01"; })).value());
    ASSERT_TRUE(f.frequencyHz);
    bool said = false;
    for (const std::string& w : f.warnings)
        said = said || w.find("场模型加密到最细（60 节）时，带顶端的谐振频率仍在变化") != std::string::npos;
    EXPECT_TRUE(said);

    DesignInputs ordinary = OrdinaryDesign();
    ordinary.construction = ConstructionInputs {};
    const DesignResult settled = RunDesign(ordinary);
    for (const std::string& w : settled.analysis->field->warnings)
        EXPECT_EQ(w.find("仍在变化"), std::string::npos) << w;
}

// Without a spiral that fits, without a sphere from step 2: figures left out
// and why.
TEST(FieldFigures, WhatCannotBeWorkedOutIsSaid)
{
    const DesignResult noSpiral
        = RunDesign(DesignWith([](DesignInputs& in) { in.sphereDiameter = "60"; }), FieldAnalysis::Always);
    ASSERT_TRUE(noSpiral.analysis && noSpiral.analysis->field);
    const FieldFigures& a = *noSpiral.analysis->field;
    EXPECT_TRUE(a.frequencyHz && a.l2TunedH);
    EXPECT_FALSE(a.tapTurns || a.turnsToWind || a.coupling);
    EXPECT_TRUE(std::any_of(a.warnings.begin(), a.warnings.end(),
        [](const std::string& w) { return w.find("没有抽头位置") != std::string::npos; }));

    const DesignResult noWay = RunDesign(DesignWith([](DesignInputs& in) {
        in.topLoadWay.reset();
        in.sphereDiameter.reset();
    }),
        FieldAnalysis::Always);
    ASSERT_TRUE(noWay.analysis && noWay.analysis->field);
    const FieldFigures& b = *noWay.analysis->field;
    EXPECT_FALSE(b.sphereDiameterCm || b.topLoadCapacitanceF);
    EXPECT_EQ(*b.frequencyHz, *b.bareFrequencyHz);
    EXPECT_NE(b.warnings.front().find("第二步没有算出顶端球体"), std::string::npos);
}

// What the analysis and the field model say for the printed sheet and the
// dialog names what to change in words, never by a key of the design file:
// for constructions that warn of the coupling, of turns to add, and of a
// value that cannot be used.
TEST_F(FieldOfTheOrdinaryDesign, WarningsNameNoKey)
{
    for (const auto& change : std::vector<std::function<void(ConstructionInputs&)>> {
             [](auto&) {},
             [](auto& c) { c.primaryHeight = "-40"; },
             [](auto& c) {
                 c.baseHeight = "20";
                 c.primaryHeight = "-20";
             },
             [](auto& c) {
                 c.topLoad = TopLoadShape::Toroid;
                 c.majorDiameter = "60";
                 c.minorDiameter = "15";
             },
             [](auto& c) { c.topLoad = TopLoadShape::None; },
             [](auto& c) { c.baseHeight = "abc"; },
             [](auto& c) { c.primaryConductorDiameter = "25"; },
         }) {
        DesignInputs in = OrdinaryDesign();
        in.construction = With(change);
        const DesignAnalysis analysis = AnalyseAsBuilt(RunDesign(in).design);
        std::vector<std::string> said = analysis.warnings;
        if (analysis.field)
            said.insert(said.end(), analysis.field->warnings.begin(), analysis.field->warnings.end());
        ASSERT_FALSE(said.empty());
        for (const std::string& warning : said) {
            EXPECT_EQ(warning.find("construction"), std::string::npos) << warning;
            EXPECT_EQ(warning.find("primary_height"), std::string::npos) << warning;
            EXPECT_EQ(warning.find("base_height"), std::string::npos) << warning;
        }
    }
}

} // namespace
} // namespace coil
