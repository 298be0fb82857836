#pragma once

#include "design/model/construction.h"
#include "design/model/operation_inputs.h"
#include "design/steps/bank.h"
#include "design/steps/primary.h"
#include "design/steps/secondary.h"
#include "design/steps/sheet.h"
#include "design/steps/topload.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

// One design as the wizard's windows hold it: every field text of every step,
// exactly as the user typed it or a step wrote it, the choices made, and the
// user's operations on them. The windows show it; the command line, the
// fuzzers and the benchmarks drive it through the same operations.
namespace coil {

// The steps in the order a user goes through them, each with its window:
// the primary's is the drawing.
enum class DesignStep { Secondary, TopLoad, Bank, Sheet, Primary };

// "secondary", "top_load", "bank", "sheet", "primary".
std::string_view StepName(DesignStep step);

// Why an operation did not finish: the step whose calculation refused, and the
// message its window shows.
struct DesignError {
    DesignStep step;
    std::string message;
};

// The fields a user can type into, named by what they hold.
enum class InputField {
    // Step 1
    SecondaryDiameter, // DD, cm
    Turns, // NN
    WindingHeight, // HH, cm
    WireDiameter, // WW, the custom wire's outer diameter, mm
    Inductance, // Text1, L1 in uH (a result the user may type over)
    // Step 2
    SphereDiameter, // Text1, cm
    SurfaceArea, // Text2, cm²
    TopCapacitance, // Text3, C1 in pF (a result the user may type over)
    // Step 3
    SupplyVoltage, // Text4, V
    SupplyCurrent, // Text3, mA
    CapacitorRating, // Text1, V
    CapacitorCapacitance, // Text2, pF
    // The parameter sheet: nothing reads what is typed there.
    SheetL1,
    SheetC1,
    SheetL2,
    SheetC2,
    SheetSeries,
    SheetParallel,
    // The drawing: nothing reads what is typed there either, but for its
    // hidden separator, which the closing message is joined with.
    DrawingOuterDiameter,
    DrawingOuterLimit,
    DrawingGap,
    DrawingWire,
    DrawingTurns,
    DrawingInnerDiameter,
    DrawingL1,
    DrawingC1,
    DrawingL2,
    DrawingC2,
    DrawingCandidates,
    DrawingMessage,
    DrawingSeparator,
};

enum class TopLoadWay { Sphere, Area };

struct SecondaryStep {
    std::string diameter; // DD
    std::string turns; // NN
    std::string height; // HH
    std::string wireDiameter {kWirePrompt}; // WW
    std::string inductance; // Text1
    std::string heightInches; // Text3 (hidden)
    std::optional<int> wire; // the wire option chosen
    bool nextEnabled = false;
    SecondaryCoilVars vars;
    // The diameter's text read (cm) as it stands, once each time it is set;
    // and the one the last calculation took, its turns and height in vars.
    double typedDiameterCm = 0;
    double diameterCm = 0;

    // The custom diameter's field is shown only for the custom wire.
    bool wireDiameterShown() const { return wire == kCustomWire; }
};

struct TopLoadStep {
    std::string sphereDiameter {kDiameterPrompt}; // Text1
    std::string area {kAreaPrompt}; // Text2
    std::string capacitance; // Text3
    std::optional<TopLoadWay> way;
    bool nextEnabled = false;
    TopLoadVars vars;
    // The sphere's diameter (cm) the last calculation worked with, as the
    // secondary keeps its diameter; the step itself keeps five times it.
    double sphereDiameterCm = 0;

    // Only the chosen way's field is shown.
    bool sphereDiameterShown() const { return way == TopLoadWay::Sphere; }
    bool areaShown() const { return way == TopLoadWay::Area; }
};

struct BankStep {
    std::string supplyVoltage; // Text4
    std::string supplyCurrent; // Text3
    std::string capacitorRating; // Text1
    std::string capacitorCapacitance; // Text2
    // The hidden result fields, with what they hold before the first pass.
    BankTexts results {"标准耐压", "电容组容量", "电容组耐压", "电容组串联个数", "电容组并联个数"};
    // The numbers of the last pass that computed the results.
    BankValues values;
    std::optional<int> kind; // the capacitor kind selected
    // The results have been computed at least once: values holds a bank.
    bool computed = false;
    bool kindsEnabled = false; // Frame1
    bool nextShown = false; // Command2
    float stdVolt = 0;

    std::string_view instruction() const { return kindsEnabled ? kChooseKindInstruction : kBankInstruction; }
};

// The drawing's fields, with the texts the window is created with.
struct DrawingTexts {
    std::string outerDiameter {"外径"}; // Text7
    std::string outerLimit {"外径"}; // Text1 (hidden)
    std::string gap {"匝间距"}; // Text2
    std::string wire {"线径1mm漆包线"}; // Text3, never written
    std::string turns {"匝数"}; // Text5
    std::string innerDiameter {"内径"}; // Text4
    std::string l1 {"L1"};
    std::string c1 {"C1"};
    std::string l2 {"L2"};
    std::string c2 {"C2"};
    std::string candidates; // zjv
    std::string message; // Text6
    std::string separator {"\r\n-\r\n"}; // Er (hidden): between the message's paragraphs
};

// How the coil is built: edited in the analysis, kept with the design.
struct ConstructionStep {
    ConstructionInputs texts;
    // The design has a construction of its own: it came with one, or the user
    // changed one of its fields. Until then the defaults stand in.
    bool given = false;
};

// What the user typed and chose in every step, as a design file or the
// command line gives it. Only what the wizard lets a user do is kept: the
// custom wire's diameter counts with the custom wire only, and the diameter
// or area only with its way.
struct DesignInputs {
    // Step 1. Turns and height exclude each other. wireDiameter is what was
    // typed after clicking its field (none: it still shows its prompt).
    std::string secondaryDiameter;
    std::string turns;
    std::string height;
    std::optional<int> wire;
    std::optional<std::string> wireDiameter;
    // Step 2: what was typed after clicking the chosen way's field (none: the
    // placeholder stays).
    std::optional<TopLoadWay> topLoadWay;
    std::optional<std::string> sphereDiameter;
    std::optional<std::string> area;
    // Step 3.
    std::string supplyVoltage;
    std::string supplyCurrent;
    std::string capacitorRating;
    std::string capacitorCapacitance;
    std::optional<int> capacitorKind;
    // How the coil is built, when given.
    std::optional<ConstructionInputs> construction;
    // How it is run, when given.
    std::optional<OperationInputs> operation;
    // The step the design had been carried to when it was kept, which
    // opening it walks back to (Reopen in design/run.h); none: it opens
    // with nothing calculated.
    std::optional<DesignStep> reached;

    bool operator==(const DesignInputs&) const = default;
};

class DesignModel {
public:
    const SecondaryStep& secondary() const { return m_secondary; }
    const TopLoadStep& topLoad() const { return m_topLoad; }
    const BankStep& bank() const { return m_bank; }
    const SheetTexts& sheet() const { return m_sheet; }
    // The values the sheet shows, and its L2, as last filled.
    const SheetValues& sheetValues() const { return m_sheetValues; }
    const DrawingTexts& drawing() const { return m_drawing; }
    const ConstructionStep& construction() const { return m_construction; }
    // How the coil is run, as typed, once given (a design file's, or the
    // analysis's inputs edited).
    const std::optional<OperationInputs>& operation() const { return m_operation; }
    // The operation in numbers, read whenever it is set, or which input
    // cannot be used; and the last one that could, the defaults until then:
    // what the analysis shows while an input holds a value it cannot use.
    // Without an operation there is nothing to refuse.
    const std::variant<Operation, OperationProblem>& operationRead() const { return m_operationRead; }
    bool operationUsable() const { return !m_operation || std::holds_alternative<Operation>(m_operationRead); }
    const OperationInputs& lastUsableOperation() const { return m_lastUsableOperation; }
    const Operation& lastUsableOperationRead() const { return m_lastUsableOperationRead; }
    // The construction in numbers, read from its texts whenever one changes
    // (ReadConstruction with the drawing's spiral), or which value cannot be
    // used; and the last one that could, the defaults until then: what the
    // analysis shows while a field holds a value it cannot use, and what the
    // sheet may be exported with.
    const ConstructionReading& constructionRead() const { return m_constructionRead; }
    bool constructionUsable() const { return m_constructionRead.ok(); }
    const ConstructionInputs& lastUsableConstruction() const { return m_lastUsableConstruction; }
    const ConstructionReading& lastUsableConstructionRead() const { return m_lastUsableRead; }
    // The last usable construction and operation are the defaults, as they
    // are until the user makes or opens a usable one of their own: what
    // stands in for a value that cannot be used is then the defaults, not
    // anything the user had.
    bool lastUsableConstructionIsDefault() const { return m_lastUsableConstruction == ConstructionInputs {}; }
    bool lastUsableOperationIsDefault() const { return m_lastUsableOperation == OperationInputs {}; }
    // The sheet has been filled at least once.
    bool sheetFilled() const { return m_sheetFilled; }
    // The drawing is computed once, when it is first opened.
    bool drawingOpened() const { return m_drawingOpened; }
    // The drawing found a number of turns that fits.
    bool primaryAccepted() const { return m_primaryAccepted; }
    // The drawing's calculation stopped at a fault (its message says which).
    bool drawingStopped() const { return m_drawingStopped; }
    // The drawing's spiral in numbers: the accepted one, or else the nearest
    // buildable one its message names.
    const std::optional<SpiralDimensions>& spiral() const { return m_spiral; }
    // The drawing's outer-diameter limit (cm), once worked out.
    const std::optional<double>& outerLimitCm() const { return m_outerLimitCm; }
    // How far the design has been carried: the furthest step whose window
    // the buttons now lead to without calculating anything again. Step 1
    // calculated opens the way to step 2, step 2 calculated to step 3, the
    // bank's Next shown and the sheet filled to the sheet, and the drawing
    // opened to the drawing; the bank's reset (also the sheet's restart)
    // takes the sheet and the drawing back to step 3.
    DesignStep reached() const;

    const std::string& text(InputField field) const;

    // A new design, as the wizard starts; keeps the texts' storage.
    void Reset();

    // The user edits a field: it takes `text`. Turns and height exclude each
    // other, so typing into one empties the other.
    void Type(InputField field, std::string_view text);
    // A value of how the coil is built, as typed into the analysis.
    void Type(ConstructionInput input, std::string_view text);
    // A click into a field that still shows its prompt empties it; any other
    // text stays.
    void ClickInto(InputField field);

    // Step 1.
    void ChooseWire(int index);
    [[nodiscard]] std::optional<DesignError> CalculateSecondary();

    // Step 2. Choosing a way puts both placeholders back.
    void ChooseWay(TopLoadWay way);
    [[nodiscard]] std::optional<DesignError> CalculateTopLoad();

    // Step 3. OK enables the kinds; the reset takes back OK, the kind's click
    // and the two capacitor fields. A kind's click derates the rating typed at
    // that moment.
    void ConfirmBank();
    void ResetBank();
    [[nodiscard]] std::optional<DesignError> ChooseKind(int kind);
    // Next: the bank into the hidden fields, then the parameter sheet from
    // them. A refused sheet leaves the bank's results written, as the step
    // computed them before it turned to the sheet.
    [[nodiscard]] std::optional<DesignError> GoOnToSheet();

    // The sheet's restart: the bank step reset as by its own button, and C1
    // emptied. Everything else stays.
    void Restart();

    // The construction's choices: which top load is fitted, whether the
    // drawn primary stands in place.
    void ChooseFieldTopLoad(TopLoadShape topLoad);
    void PutPrimaryInPlace(bool inPlace);
    // The last usable construction back in place of the one typed.
    void RestoreUsableConstruction();
    // How the coil is run, as typed (or none: not given).
    void SetOperation(std::optional<OperationInputs> operation);
    // The last usable operation back in place of the one typed, if any.
    void RestoreUsableOperation();

    // The drawing, computed from the fields as they stand when it is first
    // opened; later calls change nothing. Texts written before a fault stay.
    std::optional<DesignError> OpenDrawing();
    // A sentence the analysis adds to the drawing's closing message (a new
    // paragraph after the drawing's own text, which stays as it was).
    void AddToDrawingMessage(std::string_view sentence);

    // A new design filled in as if typed: the wire, way and kind chosen, each
    // prompt clicked before its text is typed. No step is calculated, and the
    // kind is shown selected without its click (the kinds wait for OK).
    void Load(const DesignInputs& in);
    // What the user typed and chose, as Load takes it back, and the step the
    // design has reached, which Load leaves (it calculates nothing) and
    // Reopen walks back to: what a design file keeps.
    DesignInputs Typed() const;

private:
    std::string& TextRef(InputField field);
    // After every change to the construction or the spiral.
    void CheckConstruction();
    // After every change to the operation.
    void CheckOperation();

    SecondaryStep m_secondary;
    TopLoadStep m_topLoad;
    BankStep m_bank;
    SheetTexts m_sheet {"", "", "L1", "C1", "C2", "L2"};
    SheetValues m_sheetValues;
    DrawingTexts m_drawing;
    ConstructionStep m_construction;
    ConstructionReading m_constructionRead {Construction {}};
    ConstructionInputs m_lastUsableConstruction;
    ConstructionReading m_lastUsableRead {Construction {}};
    bool m_sheetFilled = false;
    bool m_drawingOpened = false;
    bool m_primaryAccepted = false;
    bool m_drawingStopped = false;
    std::optional<SpiralDimensions> m_spiral;
    std::optional<double> m_outerLimitCm;
    std::optional<OperationInputs> m_operation;
    std::variant<Operation, OperationProblem> m_operationRead {Operation {}};
    OperationInputs m_lastUsableOperation;
    Operation m_lastUsableOperationRead;
};

} // namespace coil
