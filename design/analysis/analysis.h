#pragma once

#include "design/analysis/field_analysis.h"
#include "design/model/model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the finished design will do and what to buy: the resonant frequency,
// the secondary's own capacitance, the wire needed and how the bank stands up
// to the supply. Worked out from the numbers the steps computed with (the
// secondary as its last calculation saw it, the bank's and the sheet's values,
// the drawing's spiral); it changes none of the windows' texts.
namespace coil {

// Each figure is absent when it cannot be worked out; a warning then says
// which and why.
struct SecondaryFigures {
    std::optional<double> turns; // as the secondary step used them
    std::optional<double> heightCm; // the winding height the step used
    std::optional<double> aspectRatio; // height over diameter
    std::optional<double> wireLengthM; // turns × π × diameter
    std::optional<double> selfCapacitancePF; // Medhurst's fit
};

struct ResonanceFigures {
    std::optional<double> frequencyKHz; // of L1 with C1, which both circuits are tuned to
    std::optional<double> frequencyWithSelfCapacitanceKHz; // of L1 with C1 and the self-capacitance
    std::optional<double> l2WithSelfCapacitanceUH; // the primary that matches the secondary then
    std::optional<double> bareFrequencyKHz; // of L1 with the self-capacitance alone, before the top load is fitted
};

struct BankFigures {
    std::optional<double> peakVoltageV; // of the supply, √2 × V
    std::optional<double> ratedVoltageV; // capacitors in series × derated voltage
    std::optional<double> bangEnergyJ; // stored in the bank at the supply's peak
    std::optional<double> supplyVA; // V × I
};

struct PrimaryFigures {
    std::optional<double> wireLengthM; // of the drawn flat spiral's turns
};

struct DesignAnalysis {
    SecondaryFigures secondary;
    ResonanceFigures resonance;
    BankFigures bank;
    // Present when the drawing accepted a number of turns.
    std::optional<PrimaryFigures> primary;
    // Short sentences, each naming the figures involved.
    std::vector<std::string> warnings;
    // A construction value that could not be used (AnalyseAsBuilt): said
    // after the warnings by whoever shows them, naming the value in its
    // reader's words (the sheet by its meaning, the command line by its key).
    std::optional<ConstructionFault> unusableConstruction;
    // The field model's figures, when asked for.
    std::optional<FieldFigures> field;
};

// The aspect ratio hobby practice recommends for a secondary.
inline constexpr double kLeastAspectRatio = 3;
inline constexpr double kMostAspectRatio = 6;

// The analysis of a design whose steps have all been calculated; with a
// construction, the field model's figures for the coil so built too.
DesignAnalysis AnalyseDesign(const DesignModel& design, const std::optional<Construction>& field = std::nullopt);

// The construction the design gives, or the defaults, as the model read it;
// a value that cannot be used is refused, saying which and why.
const ConstructionReading& ConstructionOf(const DesignModel& design);
// The last construction of the design that could be used (its defaults
// until one could): what the analysis shows while the one typed cannot be.
const ConstructionReading& LastUsableConstructionOf(const DesignModel& design);

// The analysis with the field model's figures for the coil as the design's
// construction (or the defaults) builds it, as the printed sheet gives it;
// a construction value that cannot be used is given instead
// (unusableConstruction).
DesignAnalysis AnalyseAsBuilt(const DesignModel& design);

// The analysis as lines for reading: each group under its title, each figure
// with its name, rounded value and unit, then the warnings.
struct ReportLine {
    std::string label; // a group's title when value is empty and indent is 0
    std::string value;
    int indent = 0;
};
std::vector<ReportLine> AnalysisReport(const DesignAnalysis& analysis);

// The report as one text, a line each.
std::string AnalysisText(const DesignAnalysis& analysis);

} // namespace coil
