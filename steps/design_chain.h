#pragma once

#include "steps/bank_calc.h"
#include "steps/secondary_calc.h"
#include "steps/sheet_calc.h"

#include <optional>
#include <string>
#include <string_view>

// One whole design along a user's path through the wizard, without any window:
// step 1 calculate, step 2 choose the way, click its field, type and calculate,
// step 3 type, OK, choose the kind and Next (which fills the parameter sheet),
// and the sheet's Next (which dimensions the primary). Every value goes from
// step to step as the text the windows hand over, so the result holds exactly
// the texts the windows' fields show at the end.
namespace coil {

enum class TopLoadShape { Sphere, Area };

struct DesignInputs {
    // Step 1: the texts of DD, NN and HH; the wire option clicked (0 to 7,
    // none when no option was clicked); what was typed into WW after clicking
    // it (none: WW still shows its prompt). WW is shown only for the custom
    // wire (7), so a typed diameter counts only there.
    std::string diameter;
    std::string turns;
    std::string height;
    std::optional<int> wire;
    std::optional<std::string> customWire;

    // Step 2: the way chosen (none when no option was clicked) and what was
    // typed into the diameter or area field after clicking it (none: the
    // placeholder stays). Only the chosen way's field can be clicked.
    std::optional<TopLoadShape> shape;
    std::optional<std::string> sphereDiameter;
    std::optional<std::string> area;

    // Step 3: the texts of Text4, Text3, Text1 and Text2, and the kind of
    // capacitor chosen (1 to 5).
    std::string supplyVoltage;
    std::string supplyCurrent;
    std::string capRating;
    std::string capCapacitance;
    int kind = 0;
};

enum class DesignStep { Secondary, TopLoad, Bank, Sheet, Primary };

// "secondary", "top_load", "bank", "sheet", "primary".
std::string_view StepName(DesignStep step);

struct DesignError {
    DesignStep step;
    std::string message; // the message the window shows
};

// The final drawing's fields, starting from the texts the window is created
// with.
struct DrawingTexts {
    std::string pl1 = "L1";
    std::string pc1 = "C1";
    std::string pl2 = "L2";
    std::string pc2 = "C2";
    std::string text1 = "外径"; // outer-diameter limit (hidden)
    std::string text4 = "内径"; // inner diameter
    std::string text2 = "匝间距"; // gap between turns
    std::string text5 = "匝数"; // number of turns
    std::string text7 = "外径"; // outer diameter
    std::string zjv; // candidate list
    std::string text6; // closing message
};

// Every field the design writes, each with the text its window shows at the
// end: the initial text where nothing wrote it.
struct DesignResult {
    SecondaryCoilTexts secondary; // Form1.Text1, Form1.Text3
    std::string c1; // Form2.Text3
    BankTexts bank {"标准耐压", "电容组容量", "电容组耐压", "电容组串联个数", "电容组并联个数"};
    SheetTexts sheet {"", "", "L1", "C1", "C2", "L2"};
    DrawingTexts drawing;
    // True when the primary accepted a number of turns.
    bool designComplete = false;
    // The step whose fault stopped the design; the steps after it never ran
    // and keep their initial texts.
    std::optional<DesignError> error;

    // Whether `step` ran (the failing step counts: its fields show what it
    // wrote before the fault).
    bool Reached(DesignStep step) const { return !error || step <= error->step; }
};

// Runs the design into `result`, which is reset first; reusing one result
// keeps the strings' storage from design to design.
void RunDesign(const DesignInputs& in, DesignResult& result);

inline DesignResult RunDesign(const DesignInputs& in)
{
    DesignResult result;
    RunDesign(in, result);
    return result;
}

} // namespace coil
