/*
 * Turns a coil construction's typed texts into numbers. Each value is checked in a fixed order,
 * and the first fault found is returned; it names the input and a reason that completes a sentence
 * after that input's meaning. Length reads one input through the registry's member pointer, and
 * Should words what the value should be. The overload with a spiral reads first, then passes the
 * result through FitToSpiral, which adds only the conductor-against-pitch check.
 */
#include "design/model/construction.h"

#include "design/text/numtext.h"
#include "design/text/typed_value.h"

#include <cmath>
#include <optional>

namespace coil {
namespace {

// The value of a length's text, or why it is none.
Outcome<double, ConstructionFault> Length(const ConstructionInputs& in, ConstructionInput input)
{
    // The registry entry holds a pointer to the member of ConstructionInputs, so this one reader
    // serves every input; "。" is appended so the reason ends as a sentence.
    const Outcome<double, std::string> value = TypedNumber(in.*ValueOf(input).text);
    if (!value.ok())
        return ConstructionFault {input, value.fault() + "。"};
    return value.value();
}

ConstructionFault Should(ConstructionInput input, std::string_view what, double value)
{
    return {input, ShouldBe(what, value) + "。"};
}

} // namespace

// The reason is only a sentence tail, so the input's meaning from the registry is put in front of
// it.
std::string InWords(const ConstructionFault& fault) { return std::string(ValueOf(fault.input).meaning) + fault.reason; }

ConstructionReading ReadConstruction(const ConstructionInputs& in)
{
    using enum ConstructionInput;
    Construction c;
    c.topLoad = in.topLoad;
    c.primary = in.primary;

    // The base height is read before the primary height because the primary's lower bound is its
    // negative.
    const auto base = Length(in, BaseHeight);
    if (!base.ok())
        return base.fault();
    c.baseHeightCm = base.value();
    if (c.baseHeightCm < 0)
        return Should(BaseHeight, "不小于 0（线圈不能低于地面）", c.baseHeightCm);

    // Only an exactly empty text means "use the second step's sphere"; a text of spaces is still
    // read as a length.
    if (c.topLoad == TopLoadShape::Sphere && !in.sphereDiameter.empty()) {
        const auto diameter = Length(in, FittedSphereDiameter);
        if (!diameter.ok())
            return diameter.fault();
        // Written as !(x > 0) so that NaN is refused along with zero and negatives.
        if (!(diameter.value() > 0))
            return Should(FittedSphereDiameter, "大于 0（留空则用第二步的球）", diameter.value());
        c.sphereDiameterCm = diameter.value();
    }

    if (c.topLoad == TopLoadShape::Toroid) {
        for (const auto& [input, value] :
            {std::pair {MajorDiameter, &c.majorDiameterCm}, std::pair {MinorDiameter, &c.minorDiameterCm}}) {
            const auto diameter = Length(in, input);
            if (!diameter.ok())
                return diameter.fault();
            if (!(diameter.value() > 0))
                return Should(input, "大于 0", diameter.value());
            *value = diameter.value();
        }
        // Both diameters are read before this comparison; an equal tube and overall diameter is
        // refused too.
        if (c.minorDiameterCm >= c.majorDiameterCm)
            return Should(MinorDiameter, "小于外径 " + ReadingOf(c.majorDiameterCm) + " cm", c.minorDiameterCm);
    }

    const auto gap = Length(in, TopLoadGap);
    if (!gap.ok())
        return gap.fault();
    c.topLoadGapCm = gap.value();
    if (c.topLoadGapCm < 0)
        return Should(TopLoadGap, "不小于 0（顶端电极不能伸进线圈）", c.topLoadGapCm);

    const auto primary = Length(in, PrimaryHeight);
    if (!primary.ok())
        return primary.fault();
    c.primaryHeightCm = primary.value();
    if (c.primaryHeightCm > 0)
        return Should(PrimaryHeight, "不大于 0：蚊香的内径与次级一样宽，初级平面高过次级下端就会碰到次级的绕线",
            c.primaryHeightCm);
    // Example: with the winding 50 cm up, -50 puts the primary on the floor and is accepted, while
    // -60 would be below it and is refused.
    if (c.primaryHeightCm < -c.baseHeightCm)
        return Should(PrimaryHeight,
            "不低于地面，即不小于 -" + ReadingOf(c.baseHeightCm) + "（次级下端离地 " + ReadingOf(c.baseHeightCm)
                + " cm）",
            c.primaryHeightCm);

    const auto conductor = Length(in, PrimaryConductorDiameter);
    if (!conductor.ok())
        return conductor.fault();
    if (!(conductor.value() > 0))
        return Should(PrimaryConductorDiameter, "大于 0", conductor.value());
    c.primaryConductorDiameterMm = conductor.value();

    // The strike rail, where its diameter is given, and the room.
    const auto blank = [&in](ConstructionInput input) {
        // Blank means only spaces or tabs, which is looser than the empty test used for the
        // sphere.
        return (in.*ValueOf(input).text).find_first_not_of(" \t") == std::string::npos;
    };
    // The rail is present as soon as its diameter is not blank; its height and tube are then
    // required, and a blank one faults in Length. c.rail is set only after every rail check
    // passes.
    if (!blank(RailDiameter)) {
        Construction::Rail rail;
        for (const auto& [input, value] : {std::pair {RailDiameter, &rail.diameterCm},
                 std::pair {RailHeight, &rail.heightCm}, std::pair {RailTubeDiameter, &rail.tubeDiameterCm}}) {
            const auto length = Length(in, input);
            if (!length.ok())
                return length.fault();
            *value = length.value();
        }
        if (!(rail.diameterCm > 0))
            return Should(RailDiameter, "大于 0（留空则没有接地环）", rail.diameterCm);
        if (rail.heightCm < 0)
            return Should(RailHeight, "不小于 0（接地环不能低于地面）", rail.heightCm);
        if (!(rail.tubeDiameterCm > 0))
            return Should(RailTubeDiameter, "大于 0", rail.tubeDiameterCm);
        if (rail.tubeDiameterCm >= rail.diameterCm)
            return Should(
                RailTubeDiameter, "小于接地环的直径 " + ReadingOf(rail.diameterCm) + " cm", rail.tubeDiameterCm);
        c.rail = rail;
    }
    for (const auto& [input, value] :
        {std::pair {CeilingHeight, &c.ceilingHeightCm}, std::pair {WallDistance, &c.wallDistanceCm}}) {
        // A blank ceiling or wall leaves its optional empty, meaning there is none.
        if (blank(input))
            continue;
        const auto length = Length(in, input);
        if (!length.ok())
            return length.fault();
        if (!(length.value() > 0))
            return Should(input, "大于 0（留空则没有）", length.value());
        *value = length.value();
    }
    return c;
}

ConstructionReading ReadConstruction(const ConstructionInputs& in, const std::optional<SpiralDimensions>& spiral)
{
    return FitToSpiral(ReadConstruction(in), spiral);
}

ConstructionReading FitToSpiral(ConstructionReading read, const std::optional<SpiralDimensions>& spiral)
{
    // A faulty reading, or a design without a drawn spiral, is returned unchanged.
    if (!read.ok() || !spiral)
        return read;
    // Pitch is the drawn wire plus gap, in mm. For example, 0.1 cm + 0.2 cm gives 3 mm: a 3 mm
    // conductor passes and 3.5 mm is refused. A non-finite pitch skips the check.
    const double pitchMm = units::CmToMm(spiral->wireCm + spiral->gapCm);
    const double conductorMm = read.value().primaryConductorDiameterMm;
    if (std::isfinite(pitchMm) && conductorMm > pitchMm)
        return Should(ConstructionInput::PrimaryConductorDiameter,
            "不大于图纸上蚊香的节距 " + ReadingOf(pitchMm) + " mm（线径 " + ReadingOf(units::CmToMm(spiral->wireCm))
                + " mm + 匝间距 " + ReadingOf(units::CmToMm(spiral->gapCm)) + " mm），否则相邻两匝会重叠",
            conductorMm);
    return read;
}

} // namespace coil
