#pragma once

#include "design/analysis/analysis.h"
#include "design/model/model.h"
#include "design/report/analysis_lines.h"

#include <string>
#include <string_view>
#include <vector>

// The analysis as a builder acts on it, made once here and only rendered by
// every face (the analysis dialog, the page, the printed sheet and the
// command line's card): first what to build, in the order it is built —
// wind the secondary, fit the top load, wire the bank, wind the primary and
// tap it, what the coil will then resonate at, set the gap, check what can
// hurt — each figure with one short reason; then the warnings, safety
// first; then every figure in detail, the estimates among them said to be
// estimates.
namespace coil {

// Whether a row's figure can be used as it stands, stands in for one that
// cannot be worked out now (the last usable construction's or operation's),
// or asks for attention.
enum class ViewState { Usable, Stale, Warning };
std::string_view StateName(ViewState state); // "usable", "stale", "warning"

struct ViewRow {
    std::string label;
    std::string value; // rounded for reading, or a few words
    std::string unit; // empty for a count or words
    std::string reason; // one short sentence
    ViewState state = ViewState::Usable;
    // The input it depends on, as a design file names it
    // ("construction.primary_conductor_diameter", "bank", "operation").
    std::string input;
};

struct ViewGroup {
    std::string title;
    std::vector<ViewRow> rows;
};

struct AnalysisView {
    std::string missing; // the steps not yet done, in a line; empty once the drawing is open
    std::string staleNote; // whose figures stand in while a value cannot be used; empty when none do
    std::vector<ViewGroup> card; // what to build, in the order it is built
    std::vector<std::string> warnings; // safety first
    std::size_t safetyWarnings = 0; // how many of the warnings, from the first, are about safety
    // Every figure of the analysis in its groups, the estimates said to be
    // estimates and why they differ from the figures above.
    std::vector<ReportLine> details;
};

// The view of `analysis` of `design`: AnalyseAsBuilt's, AnalyseAsEdited's or
// AnalyseDesign's, as the face shows it.
AnalysisView ViewOf(const DesignModel& design, const DesignAnalysis& analysis);

// A row as one line: "匝数：1567 匝（在直径 10 cm 的管子上一匝挨一匝地绕）".
std::string RowText(const ViewRow& row);

// The view as a card of plain text, a line a row: what the command line's
// --text writes, and what every face's text comes down to.
std::string ViewText(const AnalysisView& view);

// Titles every face writes over the view's parts after the card.
inline constexpr std::string_view kWarningsTitle = "注意";
inline constexpr std::string_view kDetailsTitle = "详细数值";
// What the warnings' place says when there are none.
inline constexpr std::string_view kNoWarnings = "没有需要注意的地方";

} // namespace coil
