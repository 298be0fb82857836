#include "design/report/analysis_view.h"

#include "design/analysis/supply.h"
#include "design/report/strip.h"
#include "design/steps/secondary.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <cmath>

namespace coil {

using namespace units;
namespace {

// The inputs a row depends on, as design files name them.
constexpr std::string_view kSecondaryInput = "secondary";
constexpr std::string_view kTopLoadInput = "top_load";
constexpr std::string_view kBankInput = "bank";
constexpr std::string_view kConstructionInput = "construction";
constexpr std::string_view kConductorInput = "construction.primary_conductor_diameter";
constexpr std::string_view kHeightInput = "construction.primary_height";
constexpr std::string_view kOperationInput = "operation";

class ViewMaker {
public:
    ViewMaker(const DesignModel& design, const DesignAnalysis& analysis)
        : m_design(design)
        , m_a(analysis)
    {
    }

    AnalysisView Make()
    {
        m_out.missing = m_a.missing;
        m_out.staleNote = StandInNote(m_a);
        Secondary();
        TopLoad();
        Bank();
        Primary();
        Resonance();
        Gap();
        Safety();
        const OrderedWarnings warnings = WarningsInOrder(m_a);
        m_out.warnings = warnings.texts;
        m_out.safetyWarnings = warnings.safety;
        Details();
        return std::move(m_out);
    }

private:
    ViewGroup& Group(std::string title) { return m_out.card.emplace_back(ViewGroup {std::move(title), {}}); }

    // A row of a figure read to four digits; none when it is missing.
    static void Add(ViewGroup& group, std::string_view label, const std::optional<double>& value, std::string_view unit,
        std::string reason, std::string_view input, ViewState state = ViewState::Usable)
    {
        if (!value)
            return;
        group.rows.push_back(
            {std::string(label), ReadingOf(*value), std::string(unit), std::move(reason), state, std::string(input)});
    }
    static void AddWords(ViewGroup& group, std::string_view label, std::string value, std::string reason,
        std::string_view input, ViewState state = ViewState::Usable)
    {
        group.rows.push_back({std::string(label), std::move(value), "", std::move(reason), state, std::string(input)});
    }
    // A group whose step is not done yet says so in its one row.
    static void NotYet(ViewGroup& group, std::string why, std::string_view input)
    {
        AddWords(group, "还没有算出", "—", std::move(why), input);
    }

    // Figures from the field model are the last usable construction's
    // while the one typed cannot be used; the running's likewise.
    ViewState FieldState() const
    {
        return m_a.constructionStandIn == StandIn::None ? ViewState::Usable : ViewState::Stale;
    }
    ViewState RunningState() const
    {
        return m_a.operationStandIn == StandIn::None && m_a.constructionStandIn == StandIn::None ? ViewState::Usable
                                                                                                 : ViewState::Stale;
    }
    ViewState WarnedOr(bool warned, ViewState otherwise) const
    {
        return warned && otherwise != ViewState::Stale ? ViewState::Warning : otherwise;
    }

    void Secondary()
    {
        ViewGroup& g = Group("1 绕次级线圈");
        const SecondaryFigures& s = m_a.secondary;
        const double diameter = m_design.secondary().diameterCm;
        Add(g, "匝数", s.turns, "匝", Concat("在直径 ", ReadingOf(diameter, "cm"), " 的管子上一匝挨一匝地绕"),
            kSecondaryInput);
        const bool squat = s.aspectRatio && *s.aspectRatio < kLeastAspectRatio;
        const bool slender = s.aspectRatio && *s.aspectRatio > kMostAspectRatio;
        Add(g, "绕线高度", s.heightCm, "cm",
            s.aspectRatio ? Concat("高径比 ", ReadingOf(*s.aspectRatio), "，业余常用 ", ReadingOf(kLeastAspectRatio),
                " 到 ", ReadingOf(kMostAspectRatio))
                          : std::string("从管子下端量起"),
            kSecondaryInput, squat || slender ? ViewState::Warning : ViewState::Usable);
        const std::optional<int>& wire = m_design.secondary().wire;
        Add(g, "漆包线", s.wireLengthM, "m",
            Concat(wire && *wire != kCustomWire ? Concat("买", WireCaption(*wire), "的漆包线，") : std::string(),
                "再多留一些接线的长度"),
            kSecondaryInput);
        if (g.rows.empty())
            NotYet(g, "第一步还没有算出次级", kSecondaryInput);
    }

    void TopLoad()
    {
        ViewGroup& g = Group("2 顶端电极");
        if (!m_a.field) {
            if (!m_a.resonance)
                NotYet(g, "第二步还没有算出顶端", kTopLoadInput);
            else
                AddWords(g, "金属球", ReadingOf(m_design.topLoad().sphereDiameterCm, "cm"), "第二步的球，装在次级上端",
                    kTopLoadInput);
            return;
        }
        const FieldFigures& f = *m_a.field;
        const Construction& c = f.construction;
        std::string what;
        switch (c.topLoad) {
        case TopLoadShape::Sphere:
            what = f.sphereDiameterCm ? Concat("金属球，直径 ", ReadingOf(*f.sphereDiameterCm, "cm")) : "没有";
            break;
        case TopLoadShape::Toroid:
            what = Concat(
                "环形，外径 ", ReadingOf(c.majorDiameterCm, "cm"), "，管径 ", ReadingOf(c.minorDiameterCm, "cm"));
            break;
        case TopLoadShape::None:
            what = "没有（裸次级）";
            break;
        }
        AddWords(g, "顶端电极", what, Concat("最低点离次级上端 ", ReadingOf(c.topLoadGapCm, "cm")), kConstructionInput,
            FieldState());
        Add(g, "它在原位的电容", Converted(f.topLoadCapacitanceF, ToPico), "pF", "场模型：装在线圈上方时对地的电容",
            kConstructionInput, FieldState());
    }

    void Bank()
    {
        ViewGroup& g = Group("3 电容组");
        if (!m_design.bank().computed) {
            NotYet(g, "第三步还没有算出电容组", kBankInput);
            return;
        }
        const BankValues& bank = m_design.bank().values;
        AddWords(g, "按图纸组成",
            Concat("每串 ", ReadingOf(bank.series), " 个 × ", ReadingOf(bank.parallel), " 串，共 ",
                ReadingOf(bank.series * bank.parallel), " 个"),
            Concat("每个 ", ReadingOf(PicoToNano(bank.capacitorPF), "nF"), "，降额后耐压 ",
                ReadingOf(bank.deratedVoltageV, "V")),
            kBankInput);
        if (const auto built = BankAsBuiltPF(bank))
            Add(g, "容量", PicoToNano(*built), "nF",
                Concat("个数只能取整；参数表上的 C2 是 ", ReadingOf(PicoToNano(bank.capacitancePF), "nF"),
                    "，下面的抽头按实际的容量"),
                kBankInput);
    }

    void Primary()
    {
        ViewGroup& g = Group("4 初级蚊香");
        if (!m_design.drawingOpened()) {
            NotYet(g, "还没有打开图纸", kConductorInput);
            return;
        }
        const auto& spiral = m_design.spiral();
        if (!m_design.primaryAccepted() || !spiral) {
            NotYet(g, "图纸没有找到合适的蚊香，见图纸下方的说明", kConductorInput);
            return;
        }
        if (!m_a.field || !m_a.field->tapTurns || !m_a.field->turnsToWind) {
            Add(g, "匝数", static_cast<double>(spiral->turns), "匝", "图纸上的蚊香（没有场模型的抽头）",
                kConductorInput);
            if (m_a.primary)
                Add(g, "铜线", m_a.primary->wireLengthM, "m", "图纸上的匝数的铜线长度", kConductorInput);
            return;
        }
        const FieldFigures& f = *m_a.field;
        const double extra = *f.turnsToWind - spiral->turns;
        Add(g, "应绕匝数", f.turnsToWind, "匝",
            extra > 0 ? Concat("图纸上 ", std::to_string(spiral->turns), " 匝，多绕 ", ReadingOf(extra),
                " 匝让抽头能上下调 ", TapRangeText(), "，见支架模板上的虚线")
                      : Concat("抽头能上下调 ", TapRangeText()),
            kConductorInput, FieldState());
        const std::optional<StripPlan> plan
            = PlanStrip(*spiral, f.tapTurns, static_cast<int>(std::max(0.0, *f.turnsToWind)));
        if (plan) {
            const TapMark mark = TapMarkOf(*plan, *f.tapTurns);
            const std::string where = mark.tenthsOfMm == 0
                ? Concat("在 ", std::to_string(mark.mark), " 号刻线上")
                : Concat("在 ", std::to_string(mark.mark), " 号刻线", mark.tenthsOfMm < 0 ? "前 " : "后 ",
                    MmText(mark.tenthsOfMm), " mm");
            AddWords(g, "抽头", where,
                Concat("从内端数 ", ReadingOf(*f.tapTurns), " 匝，沿导线 ",
                    ReadingOf(plan->ConductorMm(*f.tapTurns), "mm"), "，见支架模板上的红线"),
                kConductorInput, FieldState());
        }
        Add(g, "铜线（铜管）", f.wireLengthToWindM, "m",
            Concat("应绕匝数的长度，直径 ", ReadingOf(f.construction.primaryConductorDiameterMm, "mm")),
            kConductorInput, FieldState());
    }

    void Resonance()
    {
        ViewGroup& g = Group("5 谐振与耦合");
        if (!m_a.field || !m_a.field->frequencyHz) {
            if (m_a.resonance && m_a.resonance->frequencyHz)
                Add(g, "谐振频率（估计）", Converted(m_a.resonance->frequencyHz, ToKilo), "kHz",
                    "向导的估计，没有场模型的结果", kTopLoadInput);
            else
                NotYet(g, "需要第一、二步的次级和顶端", kTopLoadInput);
            return;
        }
        const FieldFigures& f = *m_a.field;
        const std::optional<double>& tuned = f.calibratedFrequencyHz ? f.calibratedFrequencyHz : f.frequencyHz;
        std::string why = f.calibratedFrequencyHz ? "按实测的裸次级谐振频率校正的场模型" : "场模型按实际结构算出";
        if (m_a.resonance && m_a.resonance->frequencyHz)
            Append(why, "；向导的 ", ReadingOf(ToKilo(*m_a.resonance->frequencyHz), "kHz"), " 是估计，见详细数值");
        Add(g, "谐振频率", Converted(tuned, ToKilo), "kHz", std::move(why), kConstructionInput, FieldState());
        Add(g, "不带顶端的谐振频率", Converted(f.bareFrequencyHz, ToKilo), "kHz", "装顶端前可以用信号源核对",
            kConstructionInput, FieldState());
        Add(g, "初级需要的电感", Converted(f.l2TunedH, ToMicro), "µH", "与实际的电容组在上面的频率谐振",
            kConductorInput, FieldState());
        if (f.coupling) {
            const bool out = *f.coupling < kLeastCoupling || *f.coupling > kMostCoupling;
            Add(g, "耦合系数 k", f.coupling, "",
                Concat("绕到抽头的匝与次级之间；火花隙线圈宜在 ", ReadingOf(kLeastCoupling), " 到 ",
                    ReadingOf(kMostCoupling)),
                kHeightInput, WarnedOr(out, FieldState()));
        }
        const double height = f.couplingHeightCm ? *f.couplingHeightCm : f.construction.primaryHeightCm;
        AddWords(g, "初级平面",
            height == 0 ? std::string("与次级下端齐平") : Concat("次级下端以下 ", ReadingOf(-height, "cm")),
            f.couplingHeightCm ? Concat("放到这里 k 才回到范围内；现在",
                f.construction.primaryHeightCm == 0
                    ? std::string("与次级下端齐平")
                    : Concat("在下端以下 ", ReadingOf(-f.construction.primaryHeightCm, "cm")))
                               : std::string("就放在这个高度"),
            kHeightInput, WarnedOr(f.couplingHeightCm.has_value(), FieldState()));
    }

    void Gap()
    {
        if (!m_a.operation)
            return;
        ViewGroup& g = Group("6 火花隙");
        const OperationFigures& o = *m_a.operation;
        if (!o.gap || !o.supply) {
            NotYet(g, "电源或电容组的数值不全，见注意", kOperationInput);
            return;
        }
        const GapFigures& gap = *o.gap;
        const double peak = o.supply->peakVoltageV;
        const bool advised = gap.advisedVoltageV.has_value();
        Add(g, "击穿电压（按所设）", ToKilo(gap.breakdownVoltageV), "kV",
            Concat("各个串联间隙之和；电源峰值 ", ReadingOf(ToKilo(peak), "kV")), kOperationInput, RunningState());
        Add(g, "每秒放电次数", gap.breaksPerSecond, "次", "按电容组的充电过程算出，通电后第一秒；每个市电周期两次最好",
            kOperationInput, WarnedOr(gap.misfires, RunningState()));
        if (gap.leastFiringVoltageV)
            Add(g, "通常的点火电压", ToKilo(gap.firingVoltageV), "kV", "各次放电的中位数", kOperationInput,
                RunningState());
        Add(g, "火花隙的功率", gap.powerW, "W",
            Concat("电源送出 ", ReadingOf(gap.supplyPowerW, "W"), "，额定 ",
                ReadingOf(
                    FromMilli(m_design.bank().values.supplyVoltageV * m_design.bank().values.supplyCurrentMA), "VA")),
            kOperationInput, RunningState());
        AddWords(g, "火花长度", Concat(ReadingOf(gap.sparkLengthLowCm), " 到 ", ReadingOf(gap.sparkLengthHighCm, "cm")),
            "Freau 的经验估计，按火花隙的功率", kOperationInput, RunningState());
        if (advised)
            Add(g, "建议的击穿电压", ToKilo(*gap.advisedVoltageV), "kV", "每个市电周期放电两次、电压最高的设置，见注意",
                kOperationInput, WarnedOr(true, RunningState()));
    }

    void Safety()
    {
        ViewGroup& g = Group("7 安全");
        if (m_a.bank && m_a.bank->peakVoltageV && m_a.bank->ratedVoltageV) {
            const bool low = *m_a.bank->ratedVoltageV < *m_a.bank->peakVoltageV;
            Add(g, "电容组的额定耐压", m_a.bank->ratedVoltageV, "V",
                Concat(low ? "低于" : "不低于", "电源峰值 ", ReadingOf(*m_a.bank->peakVoltageV, "V")), kBankInput,
                low ? ViewState::Warning : ViewState::Usable);
        }
        if (m_a.operation && m_a.operation->gap && m_a.operation->supply) {
            const GapFigures& gap = *m_a.operation->gap;
            const SupplyFigures& s = *m_a.operation->supply;
            const double peak = s.peakVoltageV;
            const bool high = gap.voltageWithoutFiringV > 1.1 * peak;
            Add(g, "火花隙不放电时的最高电压", ToKilo(gap.voltageWithoutFiringV), "kV",
                Concat("电容组和变压器上，通电后一秒内；电源峰值 ", ReadingOf(ToKilo(peak), "kV")), kOperationInput,
                WarnedOr(high, RunningState()));
            Add(g, "安全间隙", s.safetyGapMm, "mm", "并联在变压器输出端，在电源峰值电压下击穿", kOperationInput,
                RunningState());
            if (const auto& currents = m_a.operation->bankCurrents) {
                const double rating = m_design.bank().values.deratedVoltageV;
                Add(g, "每个电容上的最高电压", currents->capacitorVoltageV, "V",
                    Concat("运行时；降额后耐压 ", ReadingOf(rating, "V")), kOperationInput,
                    WarnedOr(currents->capacitorVoltageV > rating, RunningState()));
                if (currents->bleederOhm)
                    Add(g, "泄放电阻", ToMega(*currents->bleederOhm), "MΩ",
                        Concat("每个电容并联一个，停机后一分钟内放到 ", ReadingOf(supply::kSafeVolts, "V"), " 以下"),
                        kOperationInput, RunningState());
                else
                    AddWords(g, "泄放电阻", "不需要", Concat("每个电容上不超过 ", ReadingOf(supply::kSafeVolts, "V")),
                        kOperationInput, RunningState());
            }
        }
        if (g.rows.empty())
            NotYet(g, "需要第三步的电容组", kBankInput);
    }

    // The report's lines but its warnings, which the view gives above, and
    // after the wizard's own estimates why they differ from the card's.
    void Details()
    {
        const std::vector<ReportLine> lines = AnalysisReport(m_a);
        bool estimates = false;
        for (const ReportLine& line : lines) {
            if (line.indent == 0 && line.label == kWarningsTitle)
                break;
            if (line.indent == 0 && estimates && m_a.field) {
                m_out.details.push_back({std::string(kWhyEstimates), "", 1});
                estimates = false;
            }
            if (line.indent == 0 && line.label == kEstimatesTitle)
                estimates = true;
            m_out.details.push_back(line);
        }
    }

    static constexpr std::string_view kEstimatesTitle = "谐振（向导估算）";
    static constexpr std::string_view kWhyEstimates
        = "这几个是估计：向导把顶端当作自由空间中的金属球，没有计入次级自身的电容和它对顶端的屏蔽；Medhurst "
          "的公式计入了自身电容，但顶端仍按自由空间计算。上面的谐振频率由场模型按实际结构算出，两者都计入。参数表的 "
          "L2 = L1·C1/C2 按向导的估计和 C2 调谐；上面初级需要的电感按场模型的频率和实际组成的电容组。";

    const DesignModel& m_design;
    const DesignAnalysis& m_a;
    AnalysisView m_out;
};

} // namespace

std::string_view StateName(ViewState state)
{
    switch (state) {
    case ViewState::Usable:
        return "usable";
    case ViewState::Stale:
        return "stale";
    case ViewState::Warning:
        return "warning";
    }
    return "usable";
}

AnalysisView ViewOf(const DesignModel& design, const DesignAnalysis& analysis)
{
    return ViewMaker(design, analysis).Make();
}

std::string RowText(const ViewRow& row)
{
    std::string text = Concat(row.label, "：", row.value);
    if (!row.unit.empty())
        Append(text, " ", row.unit);
    if (!row.reason.empty())
        Append(text, "（", row.reason, "）");
    return text;
}

std::string ViewText(const AnalysisView& view)
{
    std::string text;
    if (!view.missing.empty())
        Append(text, view.missing, "\n");
    if (!view.staleNote.empty())
        Append(text, view.staleNote, "\n");
    for (const ViewGroup& group : view.card) {
        Append(text, group.title, "\n");
        for (const ViewRow& row : group.rows)
            Append(text, "  ", row.state == ViewState::Warning ? "！" : "", RowText(row), "\n");
    }
    Append(text, kWarningsTitle, "\n");
    if (view.warnings.empty())
        Append(text, "  ", kNoWarnings, "\n");
    for (const std::string& warning : view.warnings)
        Append(text, "  · ", warning, "\n");
    Append(text, kDetailsTitle, "\n");
    for (const ReportLine& line : view.details) {
        text.append(2 * static_cast<std::size_t>(line.indent + 1), ' ');
        text += line.label;
        if (!line.value.empty())
            Append(text, "：", line.value);
        text += '\n';
    }
    return text;
}

} // namespace coil
