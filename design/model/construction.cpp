#include "design/model/construction.h"

#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/text/json_text.h"
#include "design/text/numtext.h"

#include <cmath>
#include <optional>

namespace coil {
namespace {

std::string KeyPath(std::string_view name) { return std::string(keys::kConstruction) + "." + std::string(name); }

std::string KeyPath(std::string_view parent, std::string_view name)
{
    return KeyPath(parent) + "." + std::string(name);
}

// A key's path and meaning, for a message: built only when one is said,
// since the construction is checked on every change of the design.
std::string Named(const keys::ConstructionKey& key, bool inTopLoad)
{
    const std::string path = inTopLoad ? KeyPath(keys::kConstructionTopLoad, key.name) : KeyPath(key.name);
    return path + "（" + std::string(key.meaning) + "）";
}

// The value of a length's text, or why it is none.
Outcome<double> Length(const ConstructionInputs& in, const keys::ConstructionKey& key, bool inTopLoad = false)
{
    const std::string& text = in.*key.text;
    const std::optional<double> value = ParseStrict(text);
    if (!value)
        return Fault {Named(key, inTopLoad) + "应为数字，实际是"
            + (text.empty() ? "空的文本" : "文本 " + QuotedForMessage(text)) + "。"};
    if (!std::isfinite(*value))
        return Fault {Named(key, inTopLoad) + "的数值" + std::string(kOutOfRange) + "。"};
    return *value;
}

Fault Should(const keys::ConstructionKey& key, bool inTopLoad, std::string_view what, double value)
{
    return Fault {Named(key, inTopLoad) + "应" + std::string(what) + "，实际是 " + ReadingOf(value) + "。"};
}

} // namespace

Outcome<Construction> ReadConstruction(const ConstructionInputs& in)
{
    Construction c;
    c.topLoad = in.topLoad;
    c.primary = in.primary;

    const auto base = Length(in, keys::kBaseHeight);
    if (!base.ok())
        return base.fault();
    c.baseHeightCm = base.value();
    if (c.baseHeightCm < 0)
        return Should(keys::kBaseHeight, false, "不小于 0（线圈不能低于地面）", c.baseHeightCm);

    if (c.topLoad == FieldTopLoad::Sphere && !in.sphereDiameter.empty()) {
        const auto diameter = Length(in, keys::kFittedSphereDiameter, true);
        if (!diameter.ok())
            return diameter.fault();
        if (!(diameter.value() > 0))
            return Should(keys::kFittedSphereDiameter, true, "大于 0（留空则用第二步的球）", diameter.value());
        c.sphereDiameterCm = diameter.value();
    }

    if (c.topLoad == FieldTopLoad::Toroid) {
        for (const auto& [key, value] : {std::pair {&keys::kMajorDiameter, &c.majorDiameterCm},
                 std::pair {&keys::kMinorDiameter, &c.minorDiameterCm}}) {
            const auto diameter = Length(in, *key, true);
            if (!diameter.ok())
                return diameter.fault();
            if (!(diameter.value() > 0))
                return Should(*key, true, "大于 0", diameter.value());
            *value = diameter.value();
        }
        if (c.minorDiameterCm >= c.majorDiameterCm)
            return Should(
                keys::kMinorDiameter, true, "小于外径 " + ReadingOf(c.majorDiameterCm) + " cm", c.minorDiameterCm);
    }

    const auto gap = Length(in, keys::kTopLoadGap);
    if (!gap.ok())
        return gap.fault();
    c.topLoadGapCm = gap.value();
    if (c.topLoadGapCm < 0)
        return Should(keys::kTopLoadGap, false, "不小于 0（顶端电极不能伸进线圈）", c.topLoadGapCm);

    const auto primary = Length(in, keys::kPrimaryHeight);
    if (!primary.ok())
        return primary.fault();
    c.primaryHeightCm = primary.value();
    if (c.primaryHeightCm > 0)
        return Should(keys::kPrimaryHeight, false,
            "不大于 0：蚊香的内径与次级一样宽，初级平面高过次级下端就会碰到次级的绕线", c.primaryHeightCm);
    if (c.primaryHeightCm < -c.baseHeightCm)
        return Should(keys::kPrimaryHeight, false,
            "不低于地面，即不小于 -" + ReadingOf(c.baseHeightCm) + "（次级下端离地 " + ReadingOf(c.baseHeightCm)
                + " cm）",
            c.primaryHeightCm);

    const auto conductor = Length(in, keys::kPrimaryConductorDiameter);
    if (!conductor.ok())
        return conductor.fault();
    if (!(conductor.value() > 0))
        return Should(keys::kPrimaryConductorDiameter, false, "大于 0", conductor.value());
    c.primaryConductorDiameterMm = conductor.value();
    return c;
}

Outcome<Construction> ReadConstruction(const ConstructionInputs& in, const std::optional<SpiralDimensions>& spiral)
{
    Outcome<Construction> read = ReadConstruction(in);
    if (!read.ok() || !spiral)
        return read;
    const double pitchMm = (spiral->wireCm + spiral->gapCm) * 10;
    const double conductorMm = read.value().primaryConductorDiameterMm;
    if (std::isfinite(pitchMm) && conductorMm > pitchMm)
        return Should(keys::kPrimaryConductorDiameter, false,
            "不大于图纸上蚊香的节距 " + ReadingOf(pitchMm) + " mm（线径 " + ReadingOf(spiral->wireCm * 10)
                + " mm + 匝间距 " + ReadingOf(spiral->gapCm * 10) + " mm），否则相邻两匝会重叠",
            conductorMm);
    return read;
}

} // namespace coil
