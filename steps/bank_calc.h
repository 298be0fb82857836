#pragma once

#include "numeric/fault.h"

#include <string>
#include <string_view>

namespace coil {

inline constexpr std::string_view kBankInstruction =
    "输入你的特斯拉线圈单个所选电容的耐压（V）及容量（pF），以及你供给圈用的高压电源输出电流(mA)及电压(V)。";

// Voltage allowed on one capacitor of kind `element` (1 to 5) with the
// rating text `rating`, rounded to single precision.
Outcome<float> DeratedVoltage(std::string_view rating, int element);

// Texts of the hidden result fields of the bank step.
struct BankTexts {
    std::string bzny;   // derated voltage of one capacitor
    std::string drzrl;  // bank capacitance C2, pF
    std::string drzny;  // bank voltage
    std::string drzcgs; // capacitors in series
    std::string drzbgs; // strings in parallel
};

// supplyVoltage, supplyCurrent, capacitance: texts of Text4, Text3, Text2.
Outcome<BankTexts> ComputeBank(std::string_view supplyVoltage, std::string_view supplyCurrent,
                               std::string_view capacitance, float stdVolt);

} // namespace coil
