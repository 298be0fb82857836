#include "steps/design_chain.h"

#include "steps/primary_calc.h"
#include "steps/topload_calc.h"

#include <array>
#include <utility>

namespace coil {
namespace {

// What the final drawing's hidden Er holds, and the texts its load reads as
// prefixes from the fields it writes.
constexpr std::string_view kDrawingSeparator = "\r\n-\r\n";
constexpr std::string_view kInnerPrefix = "内径";
constexpr std::string_view kOuterPrefix = "外径";

void Reset(DesignResult& r)
{
    r.secondary.inductance.clear();
    r.secondary.heightInches.clear();
    r.c1.clear();
    r.bank.bzny = "标准耐压";
    r.bank.drzrl = "电容组容量";
    r.bank.drzny = "电容组耐压";
    r.bank.drzcgs = "电容组串联个数";
    r.bank.drzbgs = "电容组并联个数";
    r.sheet.text1.clear();
    r.sheet.text2.clear();
    r.sheet.pl1 = "L1";
    r.sheet.pc1 = "C1";
    r.sheet.pc2 = "C2";
    r.sheet.pl2 = "L2";
    DrawingTexts& d = r.drawing;
    d.pl1 = "L1";
    d.pc1 = "C1";
    d.pl2 = "L2";
    d.pc2 = "C2";
    d.text1 = kOuterPrefix;
    d.text4 = kInnerPrefix;
    d.text2 = "匝间距";
    d.text5 = "匝数";
    d.text7 = kOuterPrefix;
    d.zjv.clear();
    d.text6.clear();
    r.designComplete = false;
    r.error.reset();
}

void Stop(DesignResult& r, DesignStep step, std::string message) { r.error = DesignError {step, std::move(message)}; }

// A field the drawing's load has no new text for keeps its text.
void Write(std::string& field, std::optional<std::string>& text)
{
    if (text)
        field = std::move(*text);
}

} // namespace

std::string_view StepName(DesignStep step)
{
    static constexpr std::array<std::string_view, 5> kNames {"secondary", "top_load", "bank", "sheet", "primary"};
    return kNames[static_cast<std::size_t>(step)];
}

void RunDesign(const DesignInputs& in, DesignResult& r)
{
    Reset(r);

    // Step 1. A wire choice puts WW back to its prompt; only the custom wire
    // shows WW, so only there can a typed diameter be in it.
    SecondaryCoilVars secondaryVars;
    std::string_view ww = kWirePrompt;
    if (in.wire) {
        ChooseWire(*in.wire, secondaryVars);
        if (*in.wire == kCustomWire && in.customWire)
            ww = *in.customWire;
    }
    auto secondary = ComputeSecondaryCoil(in.diameter, in.turns, in.height, ww, secondaryVars);
    if (!secondary.ok())
        return Stop(r, DesignStep::Secondary, secondary.fault().message);
    r.secondary = secondary.value();

    // Step 2. Choosing a way puts both placeholders back; the chosen way's
    // field is the only one that can be clicked and typed into.
    TopLoadVars topLoadVars;
    std::string_view diameterText = kDiameterPrompt;
    std::string_view areaText = kAreaPrompt;
    if (in.shape == TopLoadShape::Sphere && in.sphereDiameter)
        diameterText = *in.sphereDiameter;
    if (in.shape == TopLoadShape::Area && in.area)
        areaText = *in.area;
    auto c1 = ComputeTopLoad(diameterText, areaText, r.c1, topLoadVars);
    if (!c1.ok())
        return Stop(r, DesignStep::TopLoad, c1.fault().message);
    r.c1 = c1.value();

    // Step 3. The kind's click derates the rating typed at that moment; Next
    // computes the bank from it.
    const auto stdVolt = DeratedVoltage(in.capRating, in.kind);
    if (!stdVolt.ok())
        return Stop(r, DesignStep::Bank, stdVolt.fault().message);
    auto bank = ComputeBank(in.supplyVoltage, in.supplyCurrent, in.capCapacitance, stdVolt.value());
    if (!bank.ok())
        return Stop(r, DesignStep::Bank, bank.fault().message);
    r.bank = bank.value();

    // The same Next fills the parameter sheet (its load fills it first with
    // the same texts).
    auto sheet = FillParameterSheet(r.bank.drzcgs, r.bank.drzbgs, r.bank.drzrl, r.secondary.inductance, r.c1);
    if (!sheet.ok())
        return Stop(r, DesignStep::Sheet, sheet.fault().message);
    r.sheet = sheet.value();

    // The sheet's Next: the drawing's load reads the earlier steps' fields and
    // its own, as they stand when the window is created.
    PrimarySpiralInputs primaryIn;
    primaryIn.l1 = r.secondary.inductance;
    primaryIn.c1 = r.c1;
    primaryIn.c2 = r.bank.drzrl;
    primaryIn.height = r.secondary.heightInches;
    primaryIn.diameter = in.diameter;
    primaryIn.series = r.bank.drzcgs;
    primaryIn.parallel = r.bank.drzbgs;
    primaryIn.separator = kDrawingSeparator;
    primaryIn.innerPrefix = r.drawing.text4;
    primaryIn.outerPrefix = r.drawing.text7;
    primaryIn.listPrefix = r.drawing.zjv;
    PrimarySpiralOutputs out = ComputePrimarySpiral(primaryIn);
    DrawingTexts& d = r.drawing;
    Write(d.pl1, out.pl1);
    Write(d.pc1, out.pc1);
    Write(d.pc2, out.pc2);
    Write(d.pl2, out.pl2);
    Write(d.text1, out.text1);
    Write(d.text4, out.text4);
    Write(d.zjv, out.zjv);
    Write(d.text2, out.text2);
    Write(d.text5, out.text5);
    Write(d.text7, out.text7);
    Write(d.text6, out.text6);
    r.designComplete = out.designComplete;
    if (out.fault)
        Stop(r, DesignStep::Primary, std::move(*out.fault));
}

} // namespace coil
