// Any texts and options in every field of a whole design: each step gives its
// texts or a fault, never crashes or loops, and no text it writes holds an
// infinity or a NaN.
#include "steps/design_chain.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void CheckText(const std::string& text, const char* field)
{
    // FormatDouble and FormatSingle write these for values that never fit.
    for (const char* bad : {"INF", "inf", "NAN", "nan"}) {
        if (text.find(bad) != std::string::npos) {
            std::fprintf(stderr, "%s holds \"%s\": %s\n", field, bad, text.c_str());
            std::abort();
        }
    }
}

// Texts that the calculations write from numbers; the user's own texts may
// say anything and are handed on unchanged only where the wizard copies them.
void CheckResult(const coil::DesignResult& r)
{
    using coil::DesignStep;
    if (r.Reached(DesignStep::Secondary) && (!r.error || r.error->step != DesignStep::Secondary)) {
        CheckText(r.secondary.inductance, "L1");
        CheckText(r.secondary.heightInches, "height");
    }
    if (r.Reached(DesignStep::Bank) && (!r.error || r.error->step > DesignStep::Bank)) {
        CheckText(r.bank.bzny, "bzny");
        CheckText(r.bank.drzrl, "drzrl");
        CheckText(r.bank.drzny, "drzny");
        CheckText(r.bank.drzcgs, "drzcgs");
        CheckText(r.bank.drzbgs, "drzbgs");
    }
    if (r.Reached(DesignStep::Sheet) && (!r.error || r.error->step > DesignStep::Sheet)) {
        CheckText(r.sheet.pl1, "sheet L1");
        CheckText(r.sheet.pc1, "sheet C1");
        CheckText(r.sheet.pc2, "sheet C2");
        CheckText(r.sheet.pl2, "sheet L2");
    }
    if (r.Reached(DesignStep::Primary)) {
        for (const std::string* text : {&r.drawing.pl1, &r.drawing.pc1, &r.drawing.pl2, &r.drawing.pc2,
                 &r.drawing.text1, &r.drawing.text4, &r.drawing.text2, &r.drawing.text5, &r.drawing.text7})
            CheckText(*text, "drawing field");
    }
    if (r.error && r.error->message.empty()) {
        std::fprintf(stderr, "a fault without a message\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    coil::DesignInputs in;
    auto text = [&provider] { return provider.ConsumeRandomLengthString(64); };
    in.diameter = text();
    if (provider.ConsumeBool())
        in.turns = text();
    else
        in.height = text();
    if (provider.ConsumeBool())
        in.wire = provider.ConsumeIntegralInRange(0, 7);
    if (provider.ConsumeBool())
        in.customWire = text();
    switch (provider.ConsumeIntegralInRange(0, 2)) {
    case 0:
        break;
    case 1:
        in.shape = coil::TopLoadShape::Sphere;
        break;
    default:
        in.shape = coil::TopLoadShape::Area;
        break;
    }
    if (provider.ConsumeBool())
        in.sphereDiameter = text();
    if (provider.ConsumeBool())
        in.area = text();
    in.supplyVoltage = text();
    in.supplyCurrent = text();
    in.capRating = text();
    in.capCapacitance = text();
    in.kind = provider.ConsumeIntegralInRange(1, 5);
    CheckResult(coil::RunDesign(in));
    return 0;
}
