#pragma once

#include "design/analysis/analysis.h"
#include "design/model/model.h"
#include "design/report/analysis_view.h"

#include <optional>

// One whole design along a user's path through the wizard, without any
// window: everything typed and chosen as the inputs say, then step 1
// calculated, step 2 calculated, step 3 confirmed, its kind clicked and its
// Next (which fills the parameter sheet), and the sheet's Next (which opens
// the drawing). The result holds exactly the texts the windows' fields show at
// the end.
namespace coil {

struct DesignResult {
    DesignModel design;
    // The step whose fault stopped the design; the steps after it never ran
    // and keep their initial texts.
    std::optional<DesignError> error;

    // What the design will do, as far as its steps went; none when the first
    // step stopped it.
    std::optional<DesignAnalysis> analysis;
    // The analysis as a builder acts on it, with the field figures it leads
    // with: only when those were worked out.
    std::optional<AnalysisView> view;

    // Whether `step` ran (the failing step counts: its fields show what it
    // wrote before the fault).
    bool Reached(DesignStep step) const { return !error || step <= error->step; }
    // The drawing found a number of turns that fits.
    bool designComplete() const { return design.primaryAccepted(); }
};

// Whether the analysis adds the field model's figures: for a design with a
// construction of its own always, for any other one when asked (with the
// construction's defaults).
enum class FieldAnalysis { WhenGiven, Always };

// Opens the drawing as the windows and the command line open it: when it
// stops without a spiral, the analysis's sentence on the bank that would tune
// the coil (RetuningAdvice) follows its closing message and its fault's. The
// windows give the field model's resonance; the command line too when it
// works out the field figures, Medhurst's estimate otherwise, so that a
// sweep costs no field solve that was not asked for.
std::optional<DesignError> OpenDrawingAdvised(
    DesignModel& design, RetuningResonance resonance = RetuningResonance::FieldModel);

// A kept design comes back where it was: filled in as if typed (Load), then
// the user's clicks made again as the windows' buttons make them, as far as
// the step it had reached (in.reached; none: no click), stopping at the first
// that refuses. The design then stands at the step whose window the user
// goes on in, design.reached(). Returns what that window tells of a refusal;
// the drawing tells its own in its closing message.
[[nodiscard]] std::optional<DesignError> Reopen(const DesignInputs& in, DesignModel& design);

// Runs the design into `result`; reusing one result keeps the texts' storage
// from design to design.
void RunDesign(const DesignInputs& in, DesignResult& result, FieldAnalysis field = FieldAnalysis::WhenGiven);

inline DesignResult RunDesign(const DesignInputs& in, FieldAnalysis field = FieldAnalysis::WhenGiven)
{
    DesignResult result;
    RunDesign(in, result, field);
    return result;
}

} // namespace coil
