// The analysis as a builder acts on it: the README's design's card in the
// order a coil is built, worked figures pinned, the states a row can be in,
// and what a design not yet finished shows.
#include "design/report/analysis_view.h"
#include "design/run.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace coil {
namespace {

using test::DesignWith;
using test::OrdinaryDesign;

const ViewRow* Row(const AnalysisView& view, std::string_view group, std::string_view label)
{
    for (const ViewGroup& g : view.card)
        if (g.title.find(group) != std::string::npos)
            for (const ViewRow& row : g.rows)
                if (row.label == label)
                    return &row;
    return nullptr;
}

// Three 0.5 mm gaps, which fire on every half cycle of the bank as built.
DesignInputs Running()
{
    return DesignWith([](DesignInputs& in) {
        OperationInputs& op = in.operation.emplace();
        op.staticGaps = "3";
        op.gapSpacing = "0.5";
    });
}

TEST(AnalysisView, TheOrdinaryDesignInTheOrderItIsBuilt)
{
    const DesignResult r = RunDesign(Running());
    ASSERT_TRUE(r.view);
    const AnalysisView& v = *r.view;
    std::vector<std::string> titles;
    for (const ViewGroup& g : v.card)
        titles.push_back(g.title);
    EXPECT_EQ(titles,
        (std::vector<std::string> {"1 绕次级线圈", "2 顶端电极", "3 电容组", "4 初级蚊香",
            "5 谐振与耦合", "6 火花隙", "7 安全"}));
    struct Expected {
        const char* group;
        const char* label;
        const char* value;
        const char* unit;
        ViewState state;
    };
    const Expected rows[] = {
        {"次级", "匝数", "1567", "匝", ViewState::Usable},
        {"次级", "绕线高度", "50", "cm", ViewState::Usable},
        {"次级", "漆包线", "492.4", "m", ViewState::Usable},
        {"顶端", "顶端电极", "金属球，直径 30 cm", "", ViewState::Usable},
        {"电容组", "按图纸组成", "每串 11 个 × 1 串，共 11 个", "", ViewState::Usable},
        {"电容组", "容量", "24.55", "nF", ViewState::Usable},
        // The tap as the template marks it: 10.68 turns, 6.3 mm short of
        // mark 11 along the strip.
        {"初级", "应绕匝数", "12", "匝", ViewState::Usable},
        {"初级", "抽头", "在 11 号刻线前 6.3 mm", "", ViewState::Usable},
        {"初级", "铜线（铜管）", "12.83", "m", ViewState::Usable},
        // The one resonance to trust, the field model's, not the wizard's
        // 184.2 kHz nor Medhurst's 152.7 kHz.
        {"谐振", "谐振频率", "171.7", "kHz", ViewState::Usable},
        {"谐振", "初级需要的电感", "34.99", "µH", ViewState::Usable},
        {"谐振", "耦合系数 k", "0.1259", "", ViewState::Usable},
        {"火花隙", "击穿电压（按所设）", "7.712", "kV", ViewState::Usable},
        {"安全", "电容组的额定耐压", "10560", "V", ViewState::Warning},
        {"安全", "安全间隙", "4.21", "mm", ViewState::Usable},
    };
    for (const Expected& e : rows) {
        const ViewRow* row = Row(v, e.group, e.label);
        ASSERT_NE(row, nullptr) << e.label;
        EXPECT_EQ(row->value, e.value) << e.label;
        EXPECT_EQ(row->unit, e.unit) << e.label;
        EXPECT_EQ(row->state, e.state) << e.label;
        EXPECT_FALSE(row->reason.empty()) << e.label;
        EXPECT_FALSE(row->input.empty()) << e.label;
    }
    EXPECT_NE(Row(v, "初级", "抽头")->reason.find("10576 mm"), std::string::npos);

    // The warnings, safety first: the bank's rating and the transformer's
    // voltage should the gap not fire.
    ASSERT_GE(v.safetyWarnings, 2u);
    EXPECT_NE(v.warnings[0].find("额定耐压"), std::string::npos);
    EXPECT_NE(v.warnings[1].find("安全间隙"), std::string::npos);
    // The details keep every figure, the estimates said to be estimates.
    const auto said = [&v](std::string_view text) {
        return std::any_of(v.details.begin(), v.details.end(),
            [text](const ReportLine& line) { return line.label.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("谐振（向导估算）"));
    EXPECT_TRUE(said("这几个是估计"));
    EXPECT_FALSE(said("注意"));
}

// While a value cannot be used the figures that depend on it stand in for
// the last usable ones; a figure out of range asks for attention.
TEST(AnalysisView, StatesOfTheRows)
{
    DesignModel design = RunDesign(Running()).design;
    const auto stateOf = [&](std::string_view group, std::string_view label) {
        const AnalysisView v = ViewOf(design, AnalyseAsEdited(design));
        const ViewRow* row = Row(v, group, label);
        return row ? std::optional(row->state) : std::nullopt;
    };
    EXPECT_EQ(stateOf("谐振", "谐振频率"), ViewState::Usable);

    design.Type(ConstructionInput::BaseHeight, "abc");
    EXPECT_EQ(stateOf("谐振", "谐振频率"), ViewState::Stale);
    EXPECT_EQ(stateOf("火花隙", "击穿电压（按所设）"), ViewState::Stale);
    EXPECT_EQ(stateOf("次级", "匝数"), ViewState::Usable);
    design.Type(ConstructionInput::BaseHeight, "50");

    OperationInputs op = *design.operation();
    op.gapSpacing = "0.";
    design.SetOperation(op);
    EXPECT_EQ(stateOf("谐振", "谐振频率"), ViewState::Usable);
    EXPECT_EQ(stateOf("火花隙", "击穿电压（按所设）"), ViewState::Stale);
    EXPECT_FALSE(ViewOf(design, AnalyseAsEdited(design)).staleNote.empty());

    // The primary raised far below the winding: k out of range, and where
    // the plane would bring it back.
    design.Type(ConstructionInput::PrimaryHeight, "-40");
    op.gapSpacing = "0.5";
    design.SetOperation(op);
    EXPECT_EQ(stateOf("谐振", "耦合系数 k"), ViewState::Warning);
    EXPECT_EQ(stateOf("谐振", "初级平面"), ViewState::Warning);
}

// A design only as far as its first two steps: the card says what is still
// to come instead of leaving groups out.
TEST(AnalysisView, WhatIsNotDoneYetIsSaid)
{
    DesignModel design;
    design.Load(OrdinaryDesign());
    ASSERT_FALSE(design.CalculateSecondary());
    ASSERT_FALSE(design.CalculateTopLoad());
    const AnalysisView v = ViewOf(design, AnalyseAsBuilt(design));
    EXPECT_FALSE(v.missing.empty());
    EXPECT_NE(Row(v, "次级", "匝数"), nullptr);
    for (const char* group : {"电容组", "初级"}) {
        const ViewRow* row = Row(v, group, "还没有算出");
        ASSERT_NE(row, nullptr) << group;
        EXPECT_EQ(row->value, "—");
    }
    EXPECT_NE(Row(v, "谐振", "谐振频率"), nullptr);
}

// The card as text holds every row whole.
TEST(AnalysisView, TheTextHoldsEveryRow)
{
    const DesignResult r = RunDesign(Running());
    const std::string text = ViewText(*r.view);
    for (const ViewGroup& g : r.view->card) {
        EXPECT_NE(text.find(g.title + "\n"), std::string::npos) << g.title;
        for (const ViewRow& row : g.rows)
            EXPECT_NE(text.find(row.label + "：" + row.value), std::string::npos) << row.label;
    }
    for (const std::string& w : r.view->warnings)
        EXPECT_NE(text.find(w), std::string::npos);
}

} // namespace
} // namespace coil
