#pragma once

#include "design/text/fault.h"

#include <string>
#include <string_view>

// The parameter sheet: L1, C1, C2, the primary inductance L2 that tunes the
// primary to the secondary, and the make-up of the capacitor bank.
namespace coil {

struct SheetTexts {
    std::string series; // capacitors in series (Text1)
    std::string parallel; // strings in parallel (Text2)
    std::string l1; // uH (PL1)
    std::string c1; // pF (PC1)
    std::string c2; // pF (PC2)
    std::string l2; // uH (PL2)
};

// The values as the sheet shows them, and the L2 worked out from them.
struct SheetValues {
    double l1UH = 0;
    double c1PF = 0;
    double c2PF = 0;
    double l2UH = 0;
};

struct SheetResult {
    SheetTexts texts;
    SheetValues values;
};

// The sheet from the bank's series and parallel counts and capacitance C2,
// the secondary's L1 and the top load's C1, each as its field shows it.
Outcome<SheetResult> FillParameterSheet(std::string_view seriesText, std::string_view parallelText,
    std::string_view bankCapacitanceText, std::string_view l1Text, std::string_view c1Text);

} // namespace coil
