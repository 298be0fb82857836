#include "design/run.h"

#include "design/text/concat.h"

namespace coil {
namespace {

// The user's clicks on a design just filled in, as the windows' buttons make
// them, as far as the window of `upTo`: step 1 calculated and its Next; step
// 2 calculated and its Next; step 3's OK, the kind shown selected clicked
// and its Next, which fills the sheet; the sheet's Next, which opens the
// drawing. Stops at the first that refuses, with what it says.
std::optional<DesignError> Walk(DesignModel& design, RetuningResonance resonance, DesignStep upTo)
{
    if (upTo == DesignStep::Secondary)
        return std::nullopt;
    if (auto error = design.CalculateSecondary())
        return error;
    if (upTo == DesignStep::TopLoad)
        return std::nullopt;
    if (auto error = design.CalculateTopLoad())
        return error;
    if (upTo == DesignStep::Bank)
        return std::nullopt;
    design.ConfirmBank();
    const std::optional<int> kind = design.bank().kind;
    if (!kind)
        return DesignError {DesignStep::Bank, std::string(kNoKindChosen)};
    if (auto error = design.ChooseKind(*kind))
        return error;
    if (auto error = design.GoOnToSheet())
        return error;
    if (upTo == DesignStep::Sheet)
        return std::nullopt;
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

std::optional<DesignError> Reopen(const DesignInputs& in, DesignModel& design)
{
    design.Load(in);
    // The drawing as its window gives it, and a fault of it told in its
    // closing message, as the sheet's Next leaves it.
    std::optional<DesignError> refused
        = Walk(design, RetuningResonance::FieldModel, in.reached.value_or(DesignStep::Secondary));
    if (refused && refused->step == DesignStep::Primary)
        return std::nullopt;
    return refused;
}

void RunDesign(const DesignInputs& in, DesignResult& result, FieldAnalysis field)
{
    DesignModel& design = result.design;
    design.Load(in);
    // How the coil runs needs the field model's coupling and effective
    // capacitance, as the construction's figures do.
    const bool asBuilt = in.construction || in.operation || field == FieldAnalysis::Always;
    result.error
        = Walk(design, asBuilt ? RetuningResonance::FieldModel : RetuningResonance::Medhurst, DesignStep::Primary);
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
