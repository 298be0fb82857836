#pragma once

#include "design/analysis/analysis.h"
#include "design/model/model.h"
#include "design/report/analysis_view.h"
#include "design/report/bangplot.h"
#include "design/report/strip.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The printed sheet's content, without its layout: what page 1 says, section
// by section (the inputs and results of every step written whole, each long
// number with its rounded reading beside it, the drawing's dimension texts,
// the candidates, the bank, the closing message and the analysis), and the
// plan of the support strips' template that the pages after it print.
namespace coil {

// Items of a group side by side ("输入" and "结果" rows of a step), or
// sentences one a line.
struct ReportRow {
    std::string kind; // "输入", "结果", or nothing
    std::vector<std::string> items;
    bool lineEach = false;
};

// Rows under a name in the left margin: a step, or a group of the analysis.
struct ReportGroup {
    std::string name;
    std::vector<ReportRow> rows;
};

struct ReportSection {
    enum class Kind {
        Paragraphs, // `paragraphs`, each wrapped to the page
        Groups, // `groups`
        Drawing, // the drawing with the report's dimension texts and note
        Columns, // `paragraphs` as short items in columns
        Plots, // `plots`, each across the page
    };
    Kind kind = Kind::Paragraphs;
    std::string heading; // empty: no heading
    bool warning = false; // the design did not finish: said in the warning colour
    std::vector<std::string> paragraphs;
    std::vector<ReportGroup> groups;
    std::vector<BangPlot> plots;
};

struct DesignReport {
    std::string title; // 特斯拉线圈设计图纸
    std::string byline; // who made it
    std::string footer; // at the foot of every page, beside the page number
    std::vector<ReportSection> sections;
    // The drawing's dimension fields as printed: the drawing's own texts, or,
    // when it accepted no turn count, those of the nearest buildable spiral.
    SpiralTexts dimensions;
    std::string drawingNote; // under the drawing
    // The template of the support strips, when there is a spiral to build
    // and the sheet can hold its pages.
    std::optional<StripPlan> strip;
    // Why the sheet prints no template for the spiral it draws: it would take
    // too many pages. The rest of the sheet is printed all the same (it is
    // what a builder redesigns from), a section at its end saying this in
    // the template's place.
    std::string templateLeftOut;
};

// The heading of the running coil's plots.
inline constexpr std::string_view kRunningPlotsTitle = "线圈的运行";

DesignReport ReportOf(const DesignModel& design, const DesignAnalysis& analysis);

// The template left out of a sheet whose front takes `frontPages` pages,
// when with it the sheet would have more than kMostSheetPages.
void FitTemplate(DesignReport& report, int frontPages);

// The rounded readings of the long numbers in a text, each with the unit
// written after it: "外径 50.0565859985352cm" reads "约 50.06 cm". Numbers of
// six significant digits or fewer read well as they stand: empty.
std::string ReadingsIn(std::string_view text);
// The text whole, its reading beside it: "外径 50.0565859985352cm（约 50.06 cm）".
std::string WithReading(std::string_view text);
// A figure a window shows without its unit: "L1 44367.86 µH（约 44368 µH）";
// an empty field prints as "（空）".
std::string FigureText(std::string_view label, std::string_view text, std::string_view unit);

// "第 2 页，共 3 页".
std::string PageOfPages(int page, int count);

} // namespace coil
