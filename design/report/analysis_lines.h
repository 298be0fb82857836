#pragma once

#include "design/analysis/analysis.h"

#include <cstddef>
#include <string>
#include <vector>

// The analysis as a reader is given it, group by group, figure by figure, in
// the order the library works the figures out, with the warnings after: the
// details under the card, the command line's report and the tests' text.
namespace coil {

// The analysis as lines for reading: each group under its title, each figure
// with its name, rounded value and unit, then the warnings.
struct ReportLine {
    std::string label; // a group's title when value is empty and indent is 0
    std::string value;
    int indent = 0;
};
std::vector<ReportLine> AnalysisReport(const DesignAnalysis& analysis);

// The analysis's warnings as a reader is given them: those about safety
// first, then the others, each in the order they were found, every µH
// written so.
struct OrderedWarnings {
    std::vector<std::string> texts;
    std::size_t safety = 0; // how many, from the first, are about safety
};
OrderedWarnings WarningsInOrder(const DesignAnalysis& analysis);

// The report as one text, a line each.
std::string AnalysisText(const DesignAnalysis& analysis);

} // namespace coil
