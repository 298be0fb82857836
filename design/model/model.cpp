/*
 * DesignModel holds every field text of each wizard step and runs the steps' calculations in
 * order: secondary coil, top load, bank with parameter sheet, then the drawing. Each calculating
 * method reads the texts as they stand, calls that step's computation, writes the result texts
 * back and sets the flag that reached() reads to tell how far the design has come. Construction
 * and operation inputs are read again after every change, and each keeps its last successful
 * reading as a fallback. OpenDrawing runs once, and its accepted spiral then limits which
 * constructions read as usable. Load replays a DesignInputs through the same edit operations a
 * user makes, and Typed gives the same inputs back.
 */
#include "design/model/model.h"

#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <array>
#include <utility>

namespace coil {
namespace {

// Every refusing method returns this, or nullopt on success, so callers learn from one value which
// step refused and why.
std::optional<DesignError> Refused(DesignStep step, const Fault& fault) { return DesignError {step, fault.message}; }

// Where the drawing's load puts a text it produced; a field without one keeps
// its text.
void Write(std::string& field, std::optional<std::string>& text)
{
    // A step that produced no text leaves the field's initial text, such as "L1" for the drawing's
    // L1, in place.
    if (text)
        field = std::move(*text);
}

} // namespace

std::string_view StepName(DesignStep step)
{
    // Indexed by the enum's underlying value, so the order must match DesignStep: Secondary (0)
    // gives "secondary" and Primary (4) gives "primary".
    static constexpr std::array<std::string_view, 5> kNames {"secondary", "top_load", "bank", "sheet", "primary"};
    return kNames[static_cast<std::size_t>(step)];
}

// Checks the steps in order and returns the first one not yet done, so a later flag counts only
// when every earlier one is set.
DesignStep DesignModel::reached() const
{
    if (!m_secondary.nextEnabled)
        return DesignStep::Secondary;
    if (!m_topLoad.nextEnabled)
        return DesignStep::TopLoad;
    // ResetBank clears nextShown but leaves m_sheetFilled set, so after a reset this still returns
    // Bank even if the drawing was opened.
    if (!m_sheetFilled || !m_bank.nextShown)
        return DesignStep::Bank;
    if (!m_drawingOpened)
        return DesignStep::Sheet;
    return DesignStep::Primary;
}

// Shares TextRef's switch; the non-const call only picks a member, which is handed back as a const
// reference.
const std::string& DesignModel::text(InputField field) const { return const_cast<DesignModel*>(this)->TextRef(field); }

std::string& DesignModel::TextRef(InputField field)
{
    switch (field) {
    case InputField::SecondaryDiameter:
        return m_secondary.diameter;
    case InputField::Turns:
        return m_secondary.turns;
    case InputField::WindingHeight:
        return m_secondary.height;
    case InputField::WireDiameter:
        return m_secondary.wireDiameter;
    case InputField::Inductance:
        return m_secondary.inductance;
    case InputField::SphereDiameter:
        return m_topLoad.sphereDiameter;
    case InputField::SurfaceArea:
        return m_topLoad.area;
    case InputField::TopCapacitance:
        return m_topLoad.capacitance;
    case InputField::SupplyVoltage:
        return m_bank.supplyVoltage;
    case InputField::SupplyCurrent:
        return m_bank.supplyCurrent;
    case InputField::CapacitorRating:
        return m_bank.capacitorRating;
    case InputField::CapacitorCapacitance:
        return m_bank.capacitorCapacitance;
    case InputField::SheetL1:
        return m_sheet.l1;
    case InputField::SheetC1:
        return m_sheet.c1;
    case InputField::SheetL2:
        return m_sheet.l2;
    case InputField::SheetC2:
        return m_sheet.c2;
    case InputField::SheetSeries:
        return m_sheet.series;
    case InputField::SheetParallel:
        return m_sheet.parallel;
    case InputField::DrawingOuterDiameter:
        return m_drawing.outerDiameter;
    case InputField::DrawingOuterLimit:
        return m_drawing.outerLimit;
    case InputField::DrawingGap:
        return m_drawing.gap;
    case InputField::DrawingWire:
        return m_drawing.wire;
    case InputField::DrawingTurns:
        return m_drawing.turns;
    case InputField::DrawingInnerDiameter:
        return m_drawing.innerDiameter;
    case InputField::DrawingL1:
        return m_drawing.l1;
    case InputField::DrawingC1:
        return m_drawing.c1;
    case InputField::DrawingL2:
        return m_drawing.l2;
    case InputField::DrawingC2:
        return m_drawing.c2;
    case InputField::DrawingCandidates:
        return m_drawing.candidates;
    case InputField::DrawingMessage:
        return m_drawing.message;
    case InputField::DrawingSeparator:
        return m_drawing.separator;
    }
    // Every field is named above; the compiler warns when one is missing.
    return m_drawing.message;
}

void DesignModel::Reset()
{
    // Assigning from a fresh design reuses the storage of every text.
    static const DesignModel kFresh;
    *this = kFresh;
}

void DesignModel::Type(InputField field, std::string_view text)
{
    // The number is read again on each edit, and CalculateSecondary uses it rather than the text.
    TextRef(field).assign(text);
    if (field == InputField::SecondaryDiameter)
        m_secondary.typedDiameterCm = ParseLenient(m_secondary.diameter);
    // Only the user's edit empties the other field, so the emptying does not
    // come back.
    if (field == InputField::Turns)
        m_secondary.height.clear();
    else if (field == InputField::WindingHeight)
        m_secondary.turns.clear();
}

void DesignModel::Type(ConstructionInput input, std::string_view text)
{
    (m_construction.texts.*ValueOf(input).text).assign(text);
    // Set before the check, so a value that cannot be read still marks the construction as the
    // design's own, and Typed saves it.
    m_construction.given = true;
    CheckConstruction();
}

void DesignModel::ClickInto(InputField field)
{
    std::string_view prompt;
    // Only these three fields start out showing a prompt; clicks into any other field change
    // nothing.
    if (field == InputField::WireDiameter)
        prompt = kWirePrompt;
    else if (field == InputField::SphereDiameter)
        prompt = kDiameterPrompt;
    else if (field == InputField::SurfaceArea)
        prompt = kAreaPrompt;
    else
        return;
    std::string& text = TextRef(field);
    // Only the exact prompt is emptied: a typed "0.8" in the wire diameter field stays.
    if (text == prompt)
        text.clear();
}

void DesignModel::ChooseWire(int index)
{
    // Qualified, because unqualified lookup inside the class would find this member, which takes
    // one argument.
    coil::ChooseWire(index, m_secondary.vars);
    m_secondary.wire = index;
    // Any choice discards a custom diameter typed earlier.
    m_secondary.wireDiameter = kWirePrompt;
}

std::optional<DesignError> DesignModel::CalculateSecondary()
{
    SecondaryStep& s = m_secondary;
    // The calculation fills vars with the turns and height it used, even when it refuses.
    auto result = ComputeSecondaryCoil(s.typedDiameterCm, s.turns, s.height, s.wireDiameter, s.vars);
    if (!result.ok())
        return Refused(DesignStep::Secondary, result.fault());
    // Copied only on success, so after a refusal diameterCm still holds the last accepted
    // diameter.
    s.diameterCm = s.typedDiameterCm;
    SecondaryCoilTexts texts = std::move(result).value();
    s.inductance = std::move(texts.inductance);
    s.heightInches = std::move(texts.heightInches);
    s.nextEnabled = true;
    return std::nullopt;
}

void DesignModel::ChooseWay(TopLoadWay way)
{
    m_topLoad.way = way;
    // Both fields go back to their prompts, so text typed under the other way is lost; Load
    // therefore chooses the way before typing.
    m_topLoad.sphereDiameter = kDiameterPrompt;
    m_topLoad.area = kAreaPrompt;
}

std::optional<DesignError> DesignModel::CalculateTopLoad()
{
    TopLoadStep& t = m_topLoad;
    auto result = ComputeTopLoad(t.sphereDiameter, t.area, t.capacitance, t.vars);
    // Updated even when the calculation refuses. The cast avoids whole-number division: a diam5 of
    // 12 gives 2.4 cm, not 2.
    t.sphereDiameterCm = static_cast<double>(t.vars.diam5) / 5;
    if (!result.ok())
        return Refused(DesignStep::TopLoad, result.fault());
    t.capacitance = std::move(result).value();
    t.nextEnabled = true;
    return std::nullopt;
}

void DesignModel::ConfirmBank() { m_bank.kindsEnabled = true; }

void DesignModel::ResetBank()
{
    // With nextShown cleared, reached() falls back to Bank. The kind, the supply fields and the
    // earlier bank results stay.
    m_bank.nextShown = false;
    m_bank.kindsEnabled = false;
    m_bank.capacitorRating.clear();
    m_bank.capacitorCapacitance.clear();
}

std::optional<DesignError> DesignModel::ChooseKind(int kind)
{
    // The option stays selected whatever its click gives.
    m_bank.kind = kind;
    // The rating text is derated at click time; editing the rating afterwards changes nothing
    // until a kind is clicked again.
    const auto derated = DeratedVoltage(m_bank.capacitorRating, kind);
    if (!derated.ok())
        return Refused(DesignStep::Bank, derated.fault());
    m_bank.stdVolt = derated.value();
    m_bank.nextShown = true;
    return std::nullopt;
}

std::optional<DesignError> DesignModel::GoOnToSheet()
{
    BankStep& b = m_bank;
    // Uses stdVolt from the last successful kind click, which stays 0 while no click has
    // succeeded.
    auto bank = ComputeBank(b.supplyVoltage, b.supplyCurrent, b.capacitorCapacitance, b.stdVolt);
    if (!bank.ok())
        return Refused(DesignStep::Bank, bank.fault());
    BankResult computed = std::move(bank).value();
    // Stored before the sheet is attempted, so a sheet refusal still leaves these results and
    // computed set.
    b.results = std::move(computed.texts);
    b.values = computed.values;
    b.computed = true;

    // L1 and C1 are passed as their texts, so values the user typed over the results are used.
    auto sheet = FillParameterSheet(
        b.results.series, b.results.parallel, b.results.capacitance, m_secondary.inductance, m_topLoad.capacitance);
    if (!sheet.ok())
        return Refused(DesignStep::Sheet, sheet.fault());
    SheetResult filled = std::move(sheet).value();
    m_sheet = std::move(filled.texts);
    m_sheetValues = filled.values;
    m_sheetFilled = true;
    return std::nullopt;
}

void DesignModel::Restart()
{
    ResetBank();
    // Only C1's text is emptied; the top load's nextEnabled stays set.
    m_topLoad.capacitance.clear();
}

void DesignModel::ChooseFieldTopLoad(TopLoadShape topLoad)
{
    m_construction.texts.topLoad = topLoad;
    m_construction.given = true;
    CheckConstruction();
}

void DesignModel::PutPrimaryInPlace(bool inPlace)
{
    m_construction.texts.primary = inPlace;
    m_construction.given = true;
    CheckConstruction();
}

void DesignModel::RestoreUsableConstruction()
{
    m_construction.texts = m_lastUsableConstruction;
    // The restored texts equal the last usable ones, so the check takes its shorter path and only
    // fits them to the current spiral.
    CheckConstruction();
}

void DesignModel::CheckConstruction()
{
    const std::optional<SpiralDimensions> none;
    // The spiral constrains the construction only when the drawing accepted a design; a nearest
    // buildable spiral from a rejected design does not.
    const std::optional<SpiralDimensions>& spiral = m_primaryAccepted ? m_spiral : none;
    // The last usable texts, as they mostly are, need only the spiral's
    // check: the rest of their reading cannot change.
    if (m_lastUsableRead.ok() && m_construction.texts == m_lastUsableConstruction)
        m_constructionRead = FitToSpiral(m_lastUsableRead, spiral);
    else
        m_constructionRead = ReadConstruction(m_construction.texts, spiral);
    // Only a successful reading becomes the fallback; a refused one leaves the previous pair in
    // place.
    if (m_constructionRead.ok()) {
        m_lastUsableConstruction = m_construction.texts;
        m_lastUsableRead = m_constructionRead;
    }
}

void DesignModel::SetOperation(std::optional<OperationInputs> operation)
{
    m_operation = std::move(operation);
    CheckOperation();
}

void DesignModel::RestoreUsableOperation()
{
    // With no operation, operationRead already mirrors the last usable reading.
    if (!m_operation)
        return;
    m_operation = m_lastUsableOperation;
    // This pair was stored together by CheckOperation, so no second read is needed.
    m_operationRead = m_lastUsableOperationRead;
}

void DesignModel::CheckOperation()
{
    // Without an operation there is nothing to refuse; the last usable one
    // stays, for the next.
    if (!m_operation) {
        m_operationRead = m_lastUsableOperationRead;
        return;
    }
    m_operationRead = ReadOperation(*m_operation);
    // A reading that fails keeps the previous usable pair as the fallback.
    if (const auto* usable = std::get_if<Operation>(&m_operationRead)) {
        m_lastUsableOperation = *m_operation;
        m_lastUsableOperationRead = *usable;
    }
}

std::optional<DesignError> DesignModel::OpenDrawing()
{
    // A second call returns nullopt even if the first one faulted, so a drawing fault is reported
    // only once.
    if (m_drawingOpened)
        return std::nullopt;
    // Set before computing, so a drawing that faults still counts as opened and reached() returns
    // Primary.
    m_drawingOpened = true;

    DrawingTexts& d = m_drawing;
    PrimarySpiralInputs in;
    in.l1 = m_secondary.inductance;
    in.c1 = m_topLoad.capacitance;
    in.c2 = m_bank.results.capacitance;
    in.heightInches = m_secondary.heightInches;
    in.secondaryDiameterCm = m_secondary.typedDiameterCm;
    in.series = m_bank.results.series;
    in.parallel = m_bank.results.parallel;
    // The separator and the three prefixes are the drawing's current texts, which the computation
    // builds its outputs from.
    in.separator = d.separator;
    in.innerPrefix = d.innerDiameter;
    in.outerPrefix = d.outerDiameter;
    in.candidatesPrefix = d.candidates;
    PrimarySpiralOutputs out = ComputePrimarySpiral(in);

    Write(d.l1, out.l1);
    Write(d.c1, out.c1);
    Write(d.c2, out.c2);
    Write(d.l2, out.l2);
    Write(d.outerLimit, out.outerLimit);
    Write(d.innerDiameter, out.innerDiameter);
    Write(d.candidates, out.candidates);
    Write(d.gap, out.gap);
    Write(d.turns, out.turns);
    Write(d.outerDiameter, out.outerDiameter);
    Write(d.message, out.message);
    // designComplete decides whether m_spiral will constrain the construction in
    // CheckConstruction.
    m_primaryAccepted = out.designComplete;
    m_drawingStopped = out.fault.has_value();
    m_spiral = out.spiral;
    m_outerLimitCm = out.outerLimitCm;
    // The spiral now known, a construction that was usable without it may
    // no longer be: its conductor thicker than the pitch.
    const std::optional<SpiralDimensions> none;
    // Rechecks the fallback against the new spiral, the short way when its stored reading is good.
    // For example, a conductor that fit before the spiral was known may now be thicker than the
    // pitch.
    const bool stillUsable = m_lastUsableRead.ok()
        ? FitToSpiral(m_lastUsableRead, m_primaryAccepted ? m_spiral : none).ok()
        : ReadConstruction(m_lastUsableConstruction, m_primaryAccepted ? m_spiral : none).ok();
    if (!stillUsable) {
        // The fallback becomes the defaults, read against the same spiral, so there is always a
        // fallback to restore.
        m_lastUsableConstruction = ConstructionInputs {};
        m_lastUsableRead = ReadConstruction(m_lastUsableConstruction, m_primaryAccepted ? m_spiral : none);
    }
    // Runs after the fallback is settled, so a refused current construction finds a fallback that
    // fits the spiral.
    CheckConstruction();
    if (out.fault)
        return DesignError {DesignStep::Primary, std::move(*out.fault)};
    return std::nullopt;
}

void DesignModel::AddToDrawingMessage(std::string_view sentence)
{
    // Each sentence becomes a new paragraph, joined with the separator's text.
    Append(m_drawing.message, m_drawing.separator, sentence);
}

void DesignModel::Load(const DesignInputs& in)
{
    // Starts from a fresh design, so nothing from the previous one carries over.
    Reset();
    if (in.wire) {
        ChooseWire(*in.wire);
        // ChooseWire puts the prompt back; the click empties it, so the typed diameter replaces it
        // rather than being compared with it.
        if (*in.wire == kCustomWire && in.wireDiameter) {
            ClickInto(InputField::WireDiameter);
            Type(InputField::WireDiameter, *in.wireDiameter);
        }
    }
    Type(InputField::SecondaryDiameter, in.secondaryDiameter);
    // Typing into one of these empties the other: the height first, so that
    // turns given as well win as they do in the calculation.
    if (!in.height.empty())
        Type(InputField::WindingHeight, in.height);
    // Typed after the height, whose text it then empties: height "40" with turns "800" leaves
    // turns "800" and an empty height.
    if (!in.turns.empty())
        Type(InputField::Turns, in.turns);

    if (in.topLoadWay) {
        ChooseWay(*in.topLoadWay);
        const bool sphere = *in.topLoadWay == TopLoadWay::Sphere;
        const std::optional<std::string>& typed = sphere ? in.sphereDiameter : in.area;
        const InputField field = sphere ? InputField::SphereDiameter : InputField::SurfaceArea;
        if (typed) {
            ClickInto(field);
            Type(field, *typed);
        }
    }

    Type(InputField::SupplyVoltage, in.supplyVoltage);
    Type(InputField::SupplyCurrent, in.supplyCurrent);
    Type(InputField::CapacitorRating, in.capacitorRating);
    Type(InputField::CapacitorCapacitance, in.capacitorCapacitance);
    // Set directly, without ChooseKind: stdVolt stays 0 and nextShown stays false until the kind
    // is clicked.
    m_bank.kind = in.capacitorKind;
    // Without a construction of its own the design has the defaults, which
    // read as they stand; only the drawing's spiral can refuse them.
    if (in.construction) {
        // Marked as given, so Typed writes this construction back out.
        m_construction = {*in.construction, true};
        CheckConstruction();
    }
    m_operation = in.operation;
    // Called even with no operation, so operationRead is reset to the fallback, which is the
    // defaults after Reset.
    CheckOperation();
}

DesignInputs DesignModel::Typed() const
{
    DesignInputs in;
    in.secondaryDiameter = m_secondary.diameter;
    in.turns = m_secondary.turns;
    in.height = m_secondary.height;
    in.wire = m_secondary.wire;
    // Mirrors Load: a diameter is saved only for the custom wire, and only once the prompt has
    // been replaced.
    if (m_secondary.wireDiameterShown() && m_secondary.wireDiameter != kWirePrompt)
        in.wireDiameter = m_secondary.wireDiameter;
    in.topLoadWay = m_topLoad.way;
    if (m_topLoad.sphereDiameterShown() && m_topLoad.sphereDiameter != kDiameterPrompt)
        in.sphereDiameter = m_topLoad.sphereDiameter;
    if (m_topLoad.areaShown() && m_topLoad.area != kAreaPrompt)
        in.area = m_topLoad.area;
    in.supplyVoltage = m_bank.supplyVoltage;
    in.supplyCurrent = m_bank.supplyCurrent;
    in.capacitorRating = m_bank.capacitorRating;
    in.capacitorCapacitance = m_bank.capacitorCapacitance;
    in.capacitorKind = m_bank.kind;
    // Left empty when the design still uses the default construction, so loading it again keeps
    // the defaults.
    if (m_construction.given)
        in.construction = m_construction.texts;
    in.operation = m_operation;
    // Stored so that reopening the design can walk back to this step, since Load itself calculates
    // nothing.
    in.reached = reached();
    return in;
}

} // namespace coil
