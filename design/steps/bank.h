#pragma once

#include "design/text/fault.h"

#include <string>
#include <string_view>

// Step 3: the primary capacitor bank from the supply and the one kind of
// capacitor at hand.
namespace coil {

// The capacitor kinds, numbered as their options are (there is no kind 0).
inline constexpr int kFirstCapacitorKind = 1;
inline constexpr int kLastCapacitorKind = 5;

// Caption of capacitor kind `kind` (kFirstCapacitorKind to kLastCapacitorKind).
std::string_view CapacitorKindCaption(int kind);

// The step's instruction before OK, and after it.
inline constexpr std::string_view kBankInstruction
    = "输入你的特斯拉线圈单个所选电容的耐压（V）及容量（pF），以及你供给圈用的高压电源输出电流(mA)及电压(V)。";
inline constexpr std::string_view kChooseKindInstruction = "在右侧选择你要使用的电容器类型";

// What the step says when Next is asked for before a kind was chosen.
inline constexpr std::string_view kNoKindChosen = "请在“选择你所使用的电容类型”中选择一种电容。";

// Voltage allowed on one capacitor of kind `kind` with the rating text
// `ratingText` (V), rounded to single precision.
Outcome<float> DeratedVoltage(std::string_view ratingText, int kind);

// The step's results, kept in hidden fields for the later steps.
struct BankTexts {
    std::string deratedVoltage; // of one capacitor, V (bzny)
    std::string capacitance; // the bank's C2, pF (drzrl)
    std::string voltage; // the bank's voltage, V (drzny)
    std::string series; // capacitors in series in one string (drzcgs)
    std::string parallel; // strings in parallel (drzbgs)
};

// The numbers the bank was worked out with: the supply as typed, and the
// results as the step reads its own hidden fields back.
struct BankValues {
    double supplyVoltageV = 0;
    double supplyCurrentMA = 0;
    double deratedVoltageV = 0; // of one capacitor
    double capacitancePF = 0; // C2
    double series = 0;
    double capacitorPF = 0; // one capacitor, as typed
    double parallel = 0; // strings
};

struct BankResult {
    BankTexts texts;
    BankValues values;
};

// The bank from the texts of the supply voltage (V), the supply current (mA)
// and one capacitor's capacitance (pF), and the derated voltage of the kind
// chosen (stdVolt).
Outcome<BankResult> ComputeBank(std::string_view supplyVoltageText, std::string_view supplyCurrentText,
    std::string_view capacitanceText, float stdVolt);

} // namespace coil
