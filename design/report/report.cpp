#include "design/report/report.h"

#include "design/text/numtext.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace coil {
namespace {

using Kind = ReportSection::Kind;

// An empty field prints as such rather than as nothing at all.
std::string Shown(const std::string& text) { return text.empty() ? "（空）" : text; }
std::string Shown(const std::optional<std::string>& text) { return text ? Shown(*text) : "（空）"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A number in a text as a reader sees it: an optional minus, digits with at
// most one point, an optional exponent; then the letters of its unit.
struct NumberInText {
    std::size_t begin = 0, end = 0; // of the number
    std::string_view unit;
};

std::optional<NumberInText> NextNumber(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        const bool lead = IsDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1]));
        if (!lead)
            continue;
        NumberInText n;
        n.begin = i > 0 && text[i - 1] == '-' ? i - 1 : i;
        std::size_t j = i;
        bool point = false;
        while (j < text.size() && (IsDigit(text[j]) || (text[j] == '.' && !point))) {
            point = point || text[j] == '.';
            ++j;
        }
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < text.size() && (text[k] == '+' || text[k] == '-'))
                ++k;
            if (k < text.size() && IsDigit(text[k])) {
                while (k < text.size() && IsDigit(text[k]))
                    ++k;
                j = k;
            }
        }
        n.end = j;
        std::size_t u = j;
        while (u < text.size() && IsAsciiLetter(text[u]))
            ++u;
        n.unit = text.substr(j, u - j);
        return n;
    }
    return std::nullopt;
}

// The significant digits of a number's text, leading zeros not counted.
std::size_t SignificantDigits(std::string_view number)
{
    std::size_t digits = 0;
    bool leading = true;
    for (const char c : number) {
        if (c == 'e' || c == 'E')
            break;
        if (!IsDigit(c))
            continue;
        if (leading && c == '0')
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// The closing message as its paragraphs, split where the window shows a
// line holding a "-".
std::vector<std::string> Paragraphs(const std::string& message, const std::string& separator)
{
    std::vector<std::string> paragraphs;
    std::string_view rest(message);
    const auto add = [&paragraphs](std::string_view text) {
        // A line break the user typed into the box splits a paragraph too.
        while (!text.empty()) {
            const std::size_t end = text.find_first_of("\r\n");
            if (end != 0)
                paragraphs.emplace_back(text.substr(0, end));
            if (end == std::string_view::npos)
                break;
            text.remove_prefix(end + 1);
        }
    };
    while (!separator.empty()) {
        const std::size_t at = rest.find(separator);
        if (at == std::string_view::npos)
            break;
        add(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    add(rest);
    return paragraphs;
}

ReportSection Section(Kind kind, std::string heading, bool warning = false)
{
    ReportSection section;
    section.kind = kind;
    section.heading = std::move(heading);
    section.warning = warning;
    return section;
}

ReportGroup SecondaryGroup(const DesignModel& design, const DesignInputs& typed)
{
    std::vector<std::string> inputs {"次级直径 " + Shown(typed.secondaryDiameter) + " cm"};
    if (!typed.turns.empty())
        inputs.push_back("绕的匝数 " + typed.turns);
    else
        inputs.push_back("绕线高度 " + Shown(typed.height) + " cm");
    if (!typed.wire || *typed.wire < 0 || *typed.wire >= kWireCount)
        inputs.push_back("漆包线 （未选择）");
    else if (*typed.wire == kCustomWire)
        inputs.push_back(
            "漆包线 " + std::string(WireCaption(*typed.wire)) + "，外径 " + Shown(typed.wireDiameter) + " mm");
    else
        inputs.push_back("漆包线 " + std::string(WireCaption(*typed.wire)));
    const SecondaryStep& step = design.secondary();
    return {"第一步 次级线圈",
        {{"输入", inputs, false},
            {"结果",
                {FigureText("估计电感量 L1", step.inductance, "µH"), FigureText("绕线高度", step.heightInches, "英寸")},
                false}}};
}

ReportGroup TopLoadGroup(const DesignModel& design, const DesignInputs& typed)
{
    std::string way = "顶端形状 （未选择）";
    if (typed.topLoadWay == TopLoadWay::Sphere)
        way = "金属球体，直径 " + Shown(typed.sphereDiameter) + " cm";
    else if (typed.topLoadWay == TopLoadWay::Area)
        way = "直接输入表面积，表面积 " + Shown(typed.area) + " cm²";
    return {"第二步 顶端",
        {{"输入", {way}, false}, {"结果", {FigureText("顶端电容 C1", design.topLoad().capacitance, "pF")}, false}}};
}

std::string KindOf(const DesignInputs& typed)
{
    const bool known = typed.capacitorKind && *typed.capacitorKind >= kFirstCapacitorKind
        && *typed.capacitorKind <= kLastCapacitorKind;
    return known ? std::string(CapacitorKindCaption(*typed.capacitorKind)) : "（未选择）";
}

ReportGroup BankGroup(const DesignModel& design, const DesignInputs& typed)
{
    const BankTexts& results = design.bank().results;
    return {"第三步 电容组",
        {{"输入",
             {"电源电压 " + Shown(typed.supplyVoltage) + " V", "电源电流 " + Shown(typed.supplyCurrent) + " mA",
                 "单个电容耐压 " + Shown(typed.capacitorRating) + " V",
                 "单个电容容量 " + Shown(typed.capacitorCapacitance) + " pF", "电容类型 " + KindOf(typed)},
             false},
            {"结果",
                {FigureText("单个电容降额后耐压", results.deratedVoltage, "V"),
                    FigureText("电容组容量 C2", results.capacitance, "pF"),
                    FigureText("电容组耐压", results.voltage, "V"), FigureText("串联个数", results.series, ""),
                    FigureText("并联个数", results.parallel, "")},
                false}}};
}

ReportGroup SheetGroup(const SheetTexts& sheet)
{
    return {"参数表",
        {{"结果",
            {FigureText("L1", sheet.l1, "µH"), FigureText("C1", sheet.c1, "pF"), FigureText("L2", sheet.l2, "µH"),
                FigureText("C2", sheet.c2, "pF"), FigureText("电容串联数量", sheet.series, ""),
                FigureText("电容并联数量", sheet.parallel, "")},
            false}}};
}

ReportGroup PrimaryGroup(const DrawingTexts& drawing, const SheetTexts& sheet)
{
    std::vector<std::string> items {
        "外径上限（绕线高度的 " + ReadingOf(kOuterLimitShare) + " 倍）：" + WithReading(drawing.outerLimit),
        WithReading(drawing.innerDiameter), WithReading(drawing.gap), WithReading(drawing.turns),
        WithReading(drawing.outerDiameter)};
    if (drawing.l1 == sheet.l1 && drawing.c1 == sheet.c1 && drawing.l2 == sheet.l2 && drawing.c2 == sheet.c2) {
        items.push_back("图纸上的 L1、C1、L2、C2 与参数表相同");
    } else {
        items.push_back(FigureText("图纸上的 L1", drawing.l1, "µH"));
        items.push_back(FigureText("C1", drawing.c1, "pF"));
        items.push_back(FigureText("L2", drawing.l2, "µH"));
        items.push_back(FigureText("C2", drawing.c2, "pF"));
    }
    return {"初级蚊香", {{"结果", items, false}}};
}

// The drawing's own texts; when it accepted no turn count it shows the
// nearest buildable spiral its message names, each dimension written as the
// drawing's fields write theirs.
SpiralTexts DrawnDimensions(const DesignModel& design)
{
    const DrawingTexts& drawing = design.drawing();
    SpiralTexts texts {drawing.turns, drawing.gap, drawing.wire, drawing.innerDiameter, drawing.outerDiameter};
    if (!design.primaryAccepted() && design.spiral()) {
        static const DrawingTexts kLabels;
        const SpiralDimensions& spiral = *design.spiral();
        texts.outer = kLabels.outerDiameter + FormatSigned(spiral.outerCm) + "cm";
        texts.gap = kLabels.gap + FormatSigned(spiral.gapCm) + "cm";
        texts.turns = kLabels.turns + FormatSigned(spiral.turns);
    }
    return texts;
}

std::string BankLine(const DesignModel& design, const DesignInputs& typed)
{
    if (!design.sheetFilled())
        return "参数表还没有填出，电容组未定。";
    const SheetTexts& sheet = design.sheet();
    std::string line = "电容组：串联 " + Shown(sheet.series) + " 个 × 并联 " + Shown(sheet.parallel) + " 组";
    const auto series = ParseStrict(sheet.series);
    const auto parallel = ParseStrict(sheet.parallel);
    if (series && parallel && *series >= 0 && *parallel >= 0 && *series == std::floor(*series)
        && *parallel == std::floor(*parallel) && *series * *parallel < 1e15)
        line += "，共 " + std::to_string(static_cast<long long>(*series * *parallel)) + " 个";
    line += "；电容类型：" + KindOf(typed) + "，每个 " + Shown(typed.capacitorRating) + " V、"
        + Shown(typed.capacitorCapacitance) + " pF";
    return line;
}

// The report's lines as groups: figures side by side, sentences one a line.
void AddLineGroups(const std::vector<ReportLine>& report, std::vector<ReportGroup>& groups)
{
    for (std::size_t i = 0; i < report.size();) {
        ReportGroup group {report[i].label, {}};
        ReportRow figures {"", {}, false};
        ReportRow sentences {"", {}, true};
        for (++i; i < report.size() && report[i].indent > 0; ++i) {
            if (report[i].value.empty())
                sentences.items.push_back(report[i].label);
            else
                figures.items.push_back(report[i].label + "：" + report[i].value);
        }
        if (!figures.items.empty())
            group.rows.push_back(std::move(figures));
        if (!sentences.items.empty())
            group.rows.push_back(std::move(sentences));
        groups.push_back(std::move(group));
    }
}

// The analysis as the view gives it: the card, a row a line with its
// reason, then the warnings, safety first. Every figure in detail follows in
// a section of its own, open on paper.
std::vector<ReportGroup> AnalysisGroups(const AnalysisView& view)
{
    std::vector<ReportGroup> groups;
    if (!view.missing.empty())
        groups.push_back({"", {{"", {view.missing}, true}}});
    for (const ViewGroup& group : view.card) {
        ReportRow rows {"", {}, true};
        for (const ViewRow& row : group.rows)
            rows.items.push_back(RowText(row));
        groups.push_back({group.title, {std::move(rows)}});
    }
    ReportRow warnings {"", {}, true};
    for (const std::string& warning : view.warnings)
        warnings.items.push_back("· " + warning);
    if (warnings.items.empty())
        warnings.items.emplace_back(kNoWarnings);
    groups.push_back({std::string(kWarningsTitle), {std::move(warnings)}});
    return groups;
}

// The template's pages replaced by a line at the sheet's end saying why.
void LeaveOutTemplate(DesignReport& report, std::string why)
{
    report.strip.reset();
    ReportSection section = Section(Kind::Paragraphs, "初级蚊香支架模板（1:1）", true);
    section.paragraphs.push_back(why + "，所以没有打印。");
    report.sections.push_back(std::move(section));
    report.templateLeftOut = std::move(why);
}

} // namespace

DesignReport ReportOf(const DesignModel& design, const DesignAnalysis& analysis)
{
    DesignReport report;
    report.title = "特斯拉线圈设计图纸";
    report.byline = "coilwizard 火花隙特斯拉线圈设计向导";
    report.footer = "coilwizard 特斯拉线圈设计图纸";
    const DesignInputs typed = design.Typed();
    const DrawingTexts& drawing = design.drawing();
    const std::vector<std::string> closing = Paragraphs(drawing.message, drawing.separator);

    if (!design.drawingOpened()) {
        ReportSection notice = Section(Kind::Paragraphs, "", true);
        notice.paragraphs.push_back("这个设计还没有算到设计图纸：下面各栏是窗口中此刻的文字，没有算出的栏保持原样。");
        report.sections.push_back(std::move(notice));
    } else if (!design.primaryAccepted() && !closing.empty()) {
        ReportSection explanation = Section(Kind::Paragraphs, "设计图纸窗口的说明", true);
        explanation.paragraphs = closing;
        report.sections.push_back(std::move(explanation));
    }

    ReportSection steps = Section(Kind::Groups, "各步的输入与结果");
    steps.groups = {SecondaryGroup(design, typed), TopLoadGroup(design, typed), BankGroup(design, typed),
        SheetGroup(design.sheet()), PrimaryGroup(drawing, design.sheet())};
    report.sections.push_back(std::move(steps));

    // The drawing, and the template of the spiral it shows.
    std::string heading = "设计图纸";
    report.drawingNote = "示意图，不按比例；尺寸以标注为准。";
    if (!design.primaryAccepted() && design.spiral()) {
        heading += "：图中标注的是最接近可绕制的蚊香（超出外径上限）";
        report.drawingNote += "没有合适的匝数，图中是最接近可绕制的蚊香。";
    } else if (!design.primaryAccepted()) {
        report.drawingNote += "没有可绕制的蚊香，所以也没有支架模板。";
    }
    if (design.spiral()) {
        // A spiral the drawing accepted shows where to tap it and the turns
        // to wind for that, as the field model finds them.
        std::optional<double> tap;
        int turnsToWind = 0;
        if (design.primaryAccepted() && analysis.field && analysis.field->tapTurns && analysis.field->turnsToWind) {
            tap = analysis.field->tapTurns;
            turnsToWind = static_cast<int>(std::min(*analysis.field->turnsToWind, 100000.0));
        }
        report.strip = PlanStrip(*design.spiral(), tap, turnsToWind);
        if (!report.strip)
            report.drawingNote += "蚊香的尺寸不能画成支架模板。";
    }
    report.dimensions = DrawnDimensions(design);
    report.sections.push_back(Section(Kind::Drawing, heading));

    ReportSection candidates = Section(Kind::Columns, "各匝数算出的匝间距（图纸下方的列表）");
    for (const std::string_view entry : CandidateEntries(drawing.candidates))
        candidates.paragraphs.push_back(WithReading(entry));
    if (!candidates.paragraphs.empty())
        report.sections.push_back(std::move(candidates));

    ReportSection bank = Section(Kind::Paragraphs, "电容组");
    bank.paragraphs.push_back(BankLine(design, typed));
    report.sections.push_back(std::move(bank));

    if (design.primaryAccepted() && !closing.empty()) {
        ReportSection words = Section(Kind::Paragraphs, "结束语");
        words.paragraphs = closing;
        report.sections.push_back(std::move(words));
    }

    ReportSection figures = Section(Kind::Groups, "设计分析");
    const AnalysisView view = ViewOf(design, analysis);
    figures.groups = AnalysisGroups(view);
    report.sections.push_back(std::move(figures));
    ReportSection details = Section(Kind::Groups, std::string(kDetailsTitle));
    AddLineGroups(view.details, details.groups);
    report.sections.push_back(std::move(details));

    // How the coil runs, as a builder would rather look at it: the bank
    // charging and the gap firing, one bang, the voltage along the winding.
    if (analysis.operation && (analysis.operation->charging || analysis.operation->bang)) {
        const OperationFigures& o = *analysis.operation;
        ReportSection plots = Section(Kind::Plots, std::string(kRunningPlotsTitle));
        if (o.charging && !o.charging->curve.empty())
            plots.plots.push_back(PlanChargingPlot(*o.charging));
        if (o.bang)
            plots.plots.push_back(PlanBangPlot(*o.bang));
        if (o.winding)
            plots.plots.push_back(PlanWindingPlot(*o.winding));
        report.sections.push_back(std::move(plots));
    }
    if (report.strip && report.strip->pieces.empty())
        LeaveOutTemplate(report,
            "蚊香的支架条长 " + CmOfMm(report.strip->outerMm - report.strip->innerMm) + " cm，按 1:1 画出的模板要超过 "
                + std::to_string(kMostSheetPages) + " 页");
    return report;
}

void FitTemplate(DesignReport& report, int frontPages)
{
    if (!report.strip)
        return;
    const auto pages = static_cast<int>(report.strip->pieces.size());
    if (frontPages + pages > kMostSheetPages)
        LeaveOutTemplate(report,
            "支架模板要 " + std::to_string(pages) + " 页，与前面的 " + std::to_string(frontPages)
                + " 页合起来超过了图纸最多的 " + std::to_string(kMostSheetPages) + " 页");
}

std::string ReadingsIn(std::string_view text)
{
    std::string readings;
    for (auto n = NextNumber(text, 0); n; n = NextNumber(text, n->end)) {
        // A digit glued to a letter names something (L1, C2), it is no value.
        if (n->begin > 0 && IsAsciiLetter(text[n->begin - 1]))
            continue;
        const std::string_view number = text.substr(n->begin, n->end - n->begin);
        if (SignificantDigits(number) <= 6)
            continue;
        const std::optional<double> value = ParseStrict(number);
        if (!value || !std::isfinite(*value))
            continue;
        const std::string reading = ReadingOf(*value);
        if (reading == number)
            continue;
        readings += readings.empty() ? "约 " : "、";
        readings += n->unit.empty() ? reading : reading + " " + std::string(n->unit);
    }
    return readings;
}

std::string WithReading(std::string_view text)
{
    const std::string reading = ReadingsIn(text);
    return reading.empty() ? std::string(text) : std::string(text) + "（" + reading + "）";
}

std::string FigureText(std::string_view label, std::string_view text, std::string_view unit)
{
    if (text.empty())
        return std::string(label) + " （空）";
    std::string figure = std::string(label) + " " + std::string(text);
    if (!unit.empty())
        figure += " " + std::string(unit);
    std::string reading = ReadingsIn(text);
    // One reading takes the figure's unit; several stand as they read.
    if (!reading.empty() && !unit.empty() && reading.find("、") == std::string::npos)
        reading += " " + std::string(unit);
    if (!reading.empty())
        figure += "（" + reading + "）";
    return figure;
}

std::string PageOfPages(int page, int count)
{
    return "第 " + std::to_string(page) + " 页，共 " + std::to_string(count) + " 页";
}

} // namespace coil
