#include "design/run.h"

#include "design/text/concat.h"

namespace coil {
namespace {

// The design's steps up to the one that stopped it.
std::optional<DesignError> Walk(const DesignInputs& in, DesignModel& design, RetuningResonance resonance)
{
    if (auto error = design.CalculateSecondary())
        return error;
    if (auto error = design.CalculateTopLoad())
        return error;
    design.ConfirmBank();
    if (!in.capacitorKind)
        return DesignError {DesignStep::Bank, std::string(kNoKindChosen)};
    if (auto error = design.ChooseKind(*in.capacitorKind))
        return error;
    if (auto error = design.GoOnToSheet())
        return error;
    return OpenDrawingAdvised(design, resonance);
}

} // namespace

std::optional<DesignError> OpenDrawingAdvised(DesignModel& design, RetuningResonance resonance)
{
    std::optional<DesignError> error = design.OpenDrawing();
    if (error && error->step == DesignStep::Primary) {
        if (const std::optional<std::string> advice = RetuningAdvice(design, resonance)) {
            design.AddToDrawingMessage(*advice);
            Append(error->message, design.drawing().separator, *advice);
        }
    }
    return error;
}

void RunDesign(const DesignInputs& in, DesignResult& result, FieldAnalysis field)
{
    DesignModel& design = result.design;
    design.Load(in);
    // How the coil runs needs the field model's coupling and effective
    // capacitance, as the construction's figures do.
    const bool asBuilt = in.construction || in.operation || field == FieldAnalysis::Always;
    result.error = Walk(in, design, asBuilt ? RetuningResonance::FieldModel : RetuningResonance::Medhurst);
    result.analysis.reset();
    result.view.reset();
    // The steps done are analysed, the first one at least.
    if (result.error && result.error->step == DesignStep::Secondary)
        return;
    // The design file's reader has checked the construction; one set up
    // otherwise is checked alike.
    result.analysis = asBuilt ? AnalyseAsBuilt(design) : AnalyseDesign(design);
    if (asBuilt)
        result.view = ViewOf(design, *result.analysis);
}

} // namespace coil
