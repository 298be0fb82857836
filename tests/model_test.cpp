// The user's operations on one design, as the windows offer them: what each
// changes, what it leaves alone, and the order in which things are read.
#include "design/model/model.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

namespace coil {
namespace {

// Steps 1 to 3 of the ordinary design typed and calculated, up to the kind's
// click.
DesignModel UpToTheKind()
{
    DesignModel m;
    m.Load(test::OrdinaryDesign());
    EXPECT_FALSE(m.CalculateSecondary());
    EXPECT_FALSE(m.CalculateTopLoad());
    m.ConfirmBank();
    EXPECT_FALSE(m.ChooseKind(4));
    return m;
}

TEST(DesignModel, StartsAsTheWindowsAreCreated)
{
    const DesignModel m;
    EXPECT_EQ(m.secondary().wireDiameter, "点击输入漆包线外径");
    EXPECT_FALSE(m.secondary().wireDiameterShown());
    EXPECT_FALSE(m.secondary().nextEnabled);
    EXPECT_EQ(m.topLoad().sphereDiameter, "输入直径(cm)");
    EXPECT_EQ(m.topLoad().area, "输入表面积(C㎡)");
    EXPECT_FALSE(m.topLoad().sphereDiameterShown() || m.topLoad().areaShown());
    EXPECT_EQ(m.bank().instruction(),
        "输入你的特斯拉线圈单个所选电容的耐压（V）及容量（pF），以及你供给圈用的高压电源输出电流(mA)及电压(V)。");
    EXPECT_EQ(m.bank().results.series, "电容组串联个数");
    EXPECT_FALSE(m.bank().kindsEnabled || m.bank().nextShown);
    EXPECT_EQ(m.sheet().l2, "L2");
    EXPECT_EQ(m.drawing().wire, "线径1mm漆包线");
    EXPECT_EQ(m.drawing().separator, "\r\n-\r\n");
}

TEST(DesignModel, TurnsAndHeightExcludeEachOther)
{
    DesignModel m;
    m.Type(InputField::Turns, "1000");
    m.Type(InputField::WindingHeight, "5");
    EXPECT_EQ(m.secondary().turns, "");
    EXPECT_EQ(m.secondary().height, "5");
    m.Type(InputField::Turns, "7");
    EXPECT_EQ(m.secondary().height, "");
    EXPECT_EQ(m.secondary().turns, "7");
}

TEST(DesignModel, AClickEmptiesOnlyAPrompt)
{
    DesignModel m;
    m.ChooseWire(7);
    EXPECT_TRUE(m.secondary().wireDiameterShown());
    m.ClickInto(InputField::WireDiameter);
    EXPECT_EQ(m.secondary().wireDiameter, "");
    m.Type(InputField::WireDiameter, "0.3");
    m.ClickInto(InputField::WireDiameter);
    EXPECT_EQ(m.secondary().wireDiameter, "0.3");
    // Any wire choice discards the typed diameter; a standard one hides it.
    m.ChooseWire(3);
    EXPECT_EQ(m.secondary().wireDiameter, "点击输入漆包线外径");
    EXPECT_FALSE(m.secondary().wireDiameterShown());

    m.ChooseWay(TopLoadWay::Area);
    m.ClickInto(InputField::SurfaceArea);
    m.Type(InputField::SurfaceArea, "100");
    m.ChooseWay(TopLoadWay::Sphere);
    EXPECT_EQ(m.topLoad().area, "输入表面积(C㎡)");
    EXPECT_TRUE(m.topLoad().sphereDiameterShown());
    EXPECT_FALSE(m.topLoad().areaShown());
}

TEST(DesignModel, ARefusedCalculationChangesNoText)
{
    DesignModel m;
    m.Type(InputField::SecondaryDiameter, "10");
    m.Type(InputField::Turns, "1000");
    m.ChooseWire(2);
    ASSERT_FALSE(m.CalculateSecondary());
    EXPECT_EQ(m.secondary().inductance, "27039.89");
    // The height given while the custom wire holds a diameter of 0.
    m.Type(InputField::WindingHeight, "50");
    m.ChooseWire(7);
    m.ClickInto(InputField::WireDiameter);
    m.Type(InputField::WireDiameter, "0");
    const auto refused = m.CalculateSecondary();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->step, DesignStep::Secondary);
    EXPECT_NE(refused->message.find("漆包线"), std::string::npos);
    EXPECT_EQ(m.secondary().inductance, "27039.89");
    EXPECT_EQ(m.secondary().heightInches, "12.55906");
}

TEST(DesignModel, TheKindsClickTakesTheRatingOfThatMoment)
{
    DesignModel m = UpToTheKind();
    EXPECT_TRUE(m.bank().nextShown);
    m.Type(InputField::CapacitorRating, "99999");
    ASSERT_FALSE(m.GoOnToSheet());
    EXPECT_EQ(m.bank().results.deratedVoltage, "960");
    EXPECT_EQ(m.sheet().series, "11");
    EXPECT_TRUE(m.sheetFilled());
}

TEST(DesignModel, TheResetTakesBackOkTheKindsClickAndTheCapacitor)
{
    DesignModel m = UpToTheKind();
    ASSERT_FALSE(m.GoOnToSheet());
    m.ResetBank();
    EXPECT_FALSE(m.bank().nextShown);
    EXPECT_FALSE(m.bank().kindsEnabled);
    EXPECT_EQ(m.bank().capacitorRating, "");
    EXPECT_EQ(m.bank().capacitorCapacitance, "");
    EXPECT_EQ(m.bank().supplyVoltage, "10000");
    EXPECT_EQ(m.bank().supplyCurrent, "30");
    EXPECT_EQ(m.bank().kind, 4);
    EXPECT_EQ(m.bank().results.capacitance, "28647.8227654699");
}

TEST(DesignModel, TheRestartEmptiesC1AndKeepsTheRest)
{
    DesignModel m = UpToTheKind();
    ASSERT_FALSE(m.GoOnToSheet());
    m.Restart();
    EXPECT_EQ(m.topLoad().capacitance, "");
    EXPECT_TRUE(m.topLoad().nextEnabled);
    EXPECT_EQ(m.topLoad().sphereDiameter, "30");
    EXPECT_EQ(m.secondary().inductance, "44367.86");
    EXPECT_FALSE(m.bank().nextShown);
    EXPECT_EQ(m.sheet().c1, "16.83333");

    // Steps 1 and 2 passed without calculating again: C1 and L2 read as 0.
    m.Type(InputField::CapacitorRating, "1600");
    m.Type(InputField::CapacitorCapacitance, "100000");
    m.ConfirmBank();
    ASSERT_FALSE(m.ChooseKind(2));
    ASSERT_FALSE(m.GoOnToSheet());
    EXPECT_EQ(m.sheet().c1, "0");
    EXPECT_EQ(m.sheet().l2, "0");
    EXPECT_EQ(m.sheet().series, "25");
    EXPECT_EQ(m.sheet().parallel, "7");
}

// The bank is written before the sheet refuses; nothing of the sheet is.
TEST(DesignModel, ARefusedSheetKeepsTheBanksResults)
{
    DesignModel m;
    m.Load(test::DesignWith([](DesignInputs& in) {
        in.sphereDiameter = "1E30";
        in.supplyVoltage = "1E300";
        in.supplyCurrent = "1E-5";
    }));
    ASSERT_FALSE(m.CalculateSecondary());
    ASSERT_FALSE(m.CalculateTopLoad());
    m.ConfirmBank();
    ASSERT_FALSE(m.ChooseKind(4));
    const auto refused = m.GoOnToSheet();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->step, DesignStep::Sheet);
    EXPECT_EQ(m.bank().results.series, "2.82744E+303");
    EXPECT_EQ(m.sheet().l2, "L2");
    EXPECT_FALSE(m.sheetFilled());
}

// The drawing reads the step fields as they stand when it is opened, once.
TEST(DesignModel, TheDrawingReadsTheDiameterWhenItIsOpened)
{
    DesignModel m = UpToTheKind();
    ASSERT_FALSE(m.GoOnToSheet());
    m.Type(InputField::SecondaryDiameter, "5");
    EXPECT_FALSE(m.OpenDrawing());
    EXPECT_EQ(m.drawing().innerDiameter, "内径 4.99999999999999cm");
    EXPECT_EQ(m.drawing().l1, "44367.86");
    m.Type(InputField::SecondaryDiameter, "10");
    EXPECT_FALSE(m.OpenDrawing());
    EXPECT_EQ(m.drawing().innerDiameter, "内径 4.99999999999999cm");
}

TEST(DesignModel, WhatWasTypedLoadsBackAsItWas)
{
    DesignModel typed;
    typed.Type(InputField::SecondaryDiameter, "10");
    typed.ChooseWire(7);
    typed.ClickInto(InputField::WireDiameter);
    typed.Type(InputField::WireDiameter, "0.3");
    typed.Type(InputField::Turns, "1000");
    typed.ChooseWay(TopLoadWay::Area);
    // Typed behind the placeholder without clicking: kept as it stands.
    typed.Type(InputField::SurfaceArea, "输入表面积(C㎡)2827");
    typed.Type(InputField::SupplyVoltage, "10000");
    typed.Type(InputField::CapacitorRating, "1200");
    typed.ConfirmBank();
    ASSERT_FALSE(typed.ChooseKind(5));

    const DesignInputs in = typed.Typed();
    EXPECT_EQ(in.wireDiameter, "0.3");
    EXPECT_EQ(in.area, "输入表面积(C㎡)2827");
    EXPECT_FALSE(in.sphereDiameter);
    EXPECT_EQ(in.capacitorKind, 5);

    DesignModel loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.Typed(), in);
    for (InputField field : {InputField::SecondaryDiameter, InputField::Turns, InputField::WindingHeight,
             InputField::WireDiameter, InputField::SphereDiameter, InputField::SurfaceArea, InputField::SupplyVoltage,
             InputField::SupplyCurrent, InputField::CapacitorRating, InputField::CapacitorCapacitance})
        EXPECT_EQ(loaded.text(field), typed.text(field));
    // Loading types and chooses; it calculates nothing and clicks no kind.
    EXPECT_FALSE(loaded.secondary().nextEnabled);
    EXPECT_FALSE(loaded.bank().kindsEnabled);
    EXPECT_FALSE(loaded.bank().nextShown);
    EXPECT_TRUE(loaded.secondary().wireDiameterShown());
}

// The operation is read as it is set; one that cannot be used leaves the
// last usable one in place, which a restore puts back. Switched off, the
// design has nothing to refuse and keeps that one for the next time.
TEST(DesignModel, TheLastUsableOperationStaysWhileOneCannotBeUsed)
{
    DesignModel m;
    EXPECT_TRUE(m.operationUsable());
    EXPECT_TRUE(m.lastUsableOperationIsDefault());
    OperationInputs sixty;
    sixty.mainsFrequency = "60";
    m.SetOperation(sixty);
    OperationInputs typing = sixty;
    for (const char* text : {"", "0", "0."}) {
        typing.gapSpacing = text;
        m.SetOperation(typing);
        EXPECT_FALSE(m.operationUsable()) << text;
        ASSERT_TRUE(std::holds_alternative<OperationProblem>(m.operationRead()));
        EXPECT_EQ(std::get<OperationProblem>(m.operationRead()).input, OperationInput::GapSpacing);
        EXPECT_EQ(m.lastUsableOperation(), sixty);
        EXPECT_EQ(m.lastUsableOperationRead().mainsHz, 60);
        EXPECT_FALSE(m.lastUsableOperationIsDefault());
    }
    EXPECT_EQ(m.operation(), typing);
    m.SetOperation(std::nullopt);
    EXPECT_TRUE(m.operationUsable());
    m.SetOperation(typing);
    m.RestoreUsableOperation();
    EXPECT_TRUE(m.operationUsable());
    EXPECT_EQ(m.operation(), sixty);

    // Opened with one that cannot be used: the defaults stand in.
    DesignInputs in = test::OrdinaryDesign();
    in.operation = typing;
    m.Load(in);
    EXPECT_FALSE(m.operationUsable());
    EXPECT_TRUE(m.lastUsableOperationIsDefault());
    m.Reset();
    EXPECT_TRUE(m.operationUsable());
}

TEST(DesignModel, AResetKeepsNothingOfTheDesignBefore)
{
    DesignModel m = UpToTheKind();
    ASSERT_FALSE(m.GoOnToSheet());
    (void)m.OpenDrawing();
    m.Reset();
    const DesignModel fresh;
    EXPECT_EQ(m.Typed(), fresh.Typed());
    EXPECT_EQ(m.drawing().turns, "匝数");
    EXPECT_EQ(m.bank().results.capacitance, "电容组容量");
    EXPECT_FALSE(m.drawingOpened());
    EXPECT_EQ(m.secondary().vars.secWire, 0.0f);
}

} // namespace
} // namespace coil
