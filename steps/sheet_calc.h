#pragma once

#include "numeric/fault.h"

#include <string>
#include <string_view>

namespace coil {

// The six fields of the parameter sheet.
struct SheetTexts {
    std::string text1; // capacitors in series
    std::string text2; // strings in parallel
    std::string pl1;
    std::string pc1;
    std::string pc2;
    std::string pl2;
};

Outcome<SheetTexts> FillParameterSheet(std::string_view drzcgs, std::string_view drzbgs,
                                       std::string_view drzrl, std::string_view l1,
                                       std::string_view c1);

} // namespace coil
