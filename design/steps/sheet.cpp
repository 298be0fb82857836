#include "design/steps/sheet.h"

#include "design/text/numtext.h"

#include <cmath>

namespace coil {
namespace {

// The sheet's values come from the result fields of the earlier steps; a fault
// names the field the user can correct there.
constexpr std::string_view kL1Field = "第一步的“估计电感量”";
constexpr std::string_view kC1Field = "第二步的“计算结果”";
constexpr std::string_view kC2Field = "第三步的“电源电压”和“电源电流”";

Fault OutOfRange(std::string_view what, std::string_view field)
{
    return Fault {
        std::string(what) + "的数值" + std::string(kOutOfRange) + "，请检查" + std::string(field) + "后重新计算。"};
}

} // namespace

Outcome<SheetResult> FillParameterSheet(std::string_view seriesText, std::string_view parallelText,
    std::string_view bankCapacitanceText, std::string_view l1Text, std::string_view c1Text)
{
    SheetResult result;
    SheetTexts& out = result.texts;
    out.series = std::string(seriesText);
    out.parallel = std::string(parallelText);

    // L2 comes from the values as the sheet shows them, that is to 15 digits:
    // each is written and read back (a finite value's text always reads).
    const double l1Value = ParseLenient(l1Text);
    if (!std::isfinite(l1Value))
        return OutOfRange("L1", kL1Field);
    const double l1Shown = WriteDouble(out.l1, l1Value);

    const double c1Value = ParseLenient(c1Text);
    if (!std::isfinite(c1Value))
        return OutOfRange("C1", kC1Field);
    const double c1Shown = WriteDouble(out.c1, c1Value);

    const double c2Value = ParseLenient(bankCapacitanceText);
    if (!std::isfinite(c2Value))
        return OutOfRange("C2", kC2Field);
    const double c2Shown = WriteDouble(out.c2, c2Value);

    if (c2Shown == 0)
        return Fault {"电容组容量 C2 为 0，无法算出 L2：请在" + std::string(kC2Field)
            + "中填写电源的实际数值，再点“下一步”重新计算电容组。"};
    const double product = l1Shown * c1Shown;
    if (!std::isfinite(product))
        return OutOfRange("L1 与 C1 的乘积", std::string(kL1Field) + "和" + std::string(kC1Field));
    const double l2 = product / c2Shown;
    if (!std::isfinite(l2))
        return OutOfRange("L2（L1×C1÷C2）", std::string(kC1Field) + "和" + std::string(kC2Field));
    out.l2 = FormatDouble(l2);
    result.values = {l1Shown, c1Shown, c2Shown, l2};
    return result;
}

} // namespace coil
