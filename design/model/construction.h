#pragma once

#include "design/model/typed_input.h"

#include "design/field/top_load_shape.h"
#include "design/steps/primary.h"
#include "design/text/fault.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// How the finished coil stands, which the wizard's own steps leave open but
// its resonance depends on: the height of the winding above the floor, the
// top load actually fitted and where it sits, and where the drawn primary
// lies. Lengths in cm.
namespace coil {

// Which top load is fitted: the second step's sphere (for the area way, the
// sphere of that area) or one of its own, a toroid, or none.
using field::TopLoadShape;

// The construction's values that are typed, each a field of the dialog.
enum class ConstructionInput {
    BaseHeight, // from the floor to the winding's lower end
    FittedSphereDiameter, // a fitted sphere's
    MajorDiameter, // a toroid's overall diameter
    MinorDiameter, // a toroid's tube diameter
    TopLoadGap, // from the winding's upper end to the top load's lowest point
    PrimaryHeight, // from the winding's lower end to the primary's plane
    PrimaryConductorDiameter, // the conductor the primary is wound from
    RailDiameter, // a grounded strike rail's, through its tube's centre; blank: none
    RailHeight, // its tube's centre above the floor
    RailTubeDiameter,
    CeilingHeight, // above the floor; blank: none
    WallDistance, // from the coil's axis to the nearest wall; blank: none
};

// Whether the input may be left blank for "there is none": the strike rail
// (by its diameter; its height and tube then go unread) and the room.
constexpr bool MayBeBlank(ConstructionInput input)
{
    return input == ConstructionInput::FittedSphereDiameter || input == ConstructionInput::RailDiameter
        || input == ConstructionInput::RailHeight || input == ConstructionInput::RailTubeDiameter
        || input == ConstructionInput::CeilingHeight || input == ConstructionInput::WallDistance;
}

// Whether a construction with `topLoad` fitted uses the typed input: the
// sphere's diameter only a sphere, the tube's and the ring's only a toroid,
// the gap above the winding any top load; the others every construction.
// What is not used is neither read nor offered for editing.
constexpr bool UsesInput(TopLoadShape topLoad, ConstructionInput input)
{
    switch (input) {
    case ConstructionInput::FittedSphereDiameter:
        return topLoad == TopLoadShape::Sphere;
    case ConstructionInput::MajorDiameter:
    case ConstructionInput::MinorDiameter:
        return topLoad == TopLoadShape::Toroid;
    case ConstructionInput::TopLoadGap:
    case ConstructionInput::BaseHeight:
    case ConstructionInput::PrimaryHeight:
    case ConstructionInput::PrimaryConductorDiameter:
    case ConstructionInput::RailDiameter:
    case ConstructionInput::RailHeight:
    case ConstructionInput::RailTubeDiameter:
    case ConstructionInput::CeilingHeight:
    case ConstructionInput::WallDistance:
        return true;
    }
    return false;
}

// The construction as typed: texts, as every other input of a design.
struct ConstructionInputs {
    std::string baseHeight {"50"};
    TopLoadShape topLoad = TopLoadShape::Sphere;
    std::string sphereDiameter; // empty: the second step's sphere
    std::string majorDiameter;
    std::string minorDiameter;
    std::string topLoadGap {"0"};
    std::string primaryHeight {"0"};
    bool primary = true; // the drawn primary stands in place
    // Wire, or a copper tube's outside, mm; the drawing's is 1 mm.
    std::string primaryConductorDiameter {"1"};
    // The strike rail and the room; blank: there is none.
    std::string railDiameter;
    std::string railHeight;
    std::string railTubeDiameter;
    std::string ceilingHeight;
    std::string wallDistance;

    bool operator==(const ConstructionInputs&) const = default;
};

// The construction's typed values in the registry of typed inputs
// (design/model/typed_input.h).
using ConstructionValue = TypedInput<ConstructionInputs, ConstructionInput>;

inline constexpr std::array<ConstructionValue, 12> kConstructionValues {{
    {ConstructionInput::BaseHeight, "BaseHeight", &ConstructionInputs::baseHeight, "次级下端离地面的高度(cm)", "cm",
        "base_height", "地面（接地的平面）到次级绕线下端的高度(cm)，默认 50", "总是"},
    {ConstructionInput::FittedSphereDiameter, "FittedSphereDiameter", &ConstructionInputs::sphereDiameter,
        "实际装上的金属球的直径(cm)", "cm", "top_load.diameter",
        "金属球的直径(cm)，只用于 sphere，可省略：省略或为空时用第二步的球", "顶端电极为金属球时"},
    {ConstructionInput::MajorDiameter, "ToroidMajorDiameter", &ConstructionInputs::majorDiameter, "环形顶端的外径(cm)",
        "cm", "top_load.major_diameter", "环形顶端的外径(cm)，只用于 toroid，必填", "顶端电极为环形时"},
    {ConstructionInput::MinorDiameter, "ToroidMinorDiameter", &ConstructionInputs::minorDiameter, "环形顶端的管径(cm)",
        "cm", "top_load.minor_diameter", "环形顶端的管径(cm)，只用于 toroid，必填，小于外径", "顶端电极为环形时"},
    {ConstructionInput::TopLoadGap, "TopLoadGap", &ConstructionInputs::topLoadGap, "次级上端到顶端电极最低点的距离(cm)",
        "cm", "top_load_gap", "次级绕线上端到顶端电极最低点的距离(cm)，默认 0（顶端放在线圈上）", "总是"},
    {ConstructionInput::PrimaryHeight, "PrimaryHeight", &ConstructionInputs::primaryHeight,
        "初级平面高出次级下端的高度(cm)", "cm", "primary_height",
        "初级平面高出次级绕线下端的高度(cm)，默认 0；不能为正：\n蚊香的内径与次级一样宽，抬高就会碰到次级", "总是"},
    {ConstructionInput::PrimaryConductorDiameter, "PrimaryConductorDiameter",
        &ConstructionInputs::primaryConductorDiameter, "初级导线（铜管）的直径(mm)", "mm", "primary_conductor_diameter",
        "绕初级蚊香的导线或铜管的外径(mm)，默认 1（图纸所用的线径）；\n"
        "应小于图纸蚊香的节距（线径 + 匝间距），抽头、应绕匝数和耦合都按它计算",
        "总是"},
    {ConstructionInput::RailDiameter, "RailDiameter", &ConstructionInputs::railDiameter, "接地环的直径(cm)", "cm",
        "strike_rail_diameter",
        "接地环（围着初级、接地、有开口的圆环，接住打向初级的电弧）的直径(cm)，按管子中心计；\n"
        "可省略：省略或为空时没有接地环",
        "有接地环时"},
    {ConstructionInput::RailHeight, "RailHeight", &ConstructionInputs::railHeight, "接地环离地面的高度(cm)", "cm",
        "strike_rail_height", "接地环管子中心离地面的高度(cm)，有接地环时必填", "有接地环时"},
    {ConstructionInput::RailTubeDiameter, "RailTubeDiameter", &ConstructionInputs::railTubeDiameter, "接地环的管径(cm)",
        "cm", "strike_rail_tube_diameter", "接地环所用管子或导线的外径(cm)，有接地环时必填", "有接地环时"},
    {ConstructionInput::CeilingHeight, "CeilingHeight", &ConstructionInputs::ceilingHeight, "天花板离地面的高度(cm)",
        "cm", "ceiling_height", "天花板（按接地的平面计算）离地面的高度(cm)，可省略：省略或为空时没有天花板",
        "有天花板时"},
    {ConstructionInput::WallDistance, "WallDistance", &ConstructionInputs::wallDistance, "线圈轴线到最近的墙的距离(cm)",
        "cm", "wall_distance",
        "线圈轴线到最近的墙的距离(cm)，可省略：省略或为空时没有墙；\n"
        "按围着线圈一周、在这个距离上的接地圆筒计算，比只有一面墙的影响大，是房间能使频率降低的上限",
        "有墙时"},
}};

constexpr const ConstructionValue& ValueOf(ConstructionInput input)
{
    for (const ConstructionValue& value : kConstructionValues)
        if (value.input == input)
            return value;
    return kConstructionValues[0];
}

// The construction in numbers, each read once from its text.
struct Construction {
    double baseHeightCm = 50;
    TopLoadShape topLoad = TopLoadShape::Sphere;
    std::optional<double> sphereDiameterCm; // none: the second step's sphere
    double majorDiameterCm = 0;
    double minorDiameterCm = 0;
    double topLoadGapCm = 0;
    double primaryHeightCm = 0;
    bool primary = true;
    double primaryConductorDiameterMm = 1;
    struct Rail {
        double diameterCm = 0;
        double heightCm = 0;
        double tubeDiameterCm = 0;
        bool operator==(const Rail&) const = default;
    };
    std::optional<Rail> rail;
    std::optional<double> ceilingHeightCm;
    std::optional<double> wallDistanceCm;
};

// Which value cannot be used and why: `reason` follows the value's name in
// a sentence ("应为数字，实际是空的文本。"). Whoever shows it names the value
// in its reader's words: the dialog by its field's label, the command line
// by its key.
struct ConstructionFault {
    ConstructionInput input;
    std::string reason;

    bool operator==(const ConstructionFault&) const = default;
};

// The fault in the construction's own words, for the analysis and the
// printed sheet: "次级下端离地面的高度(cm)应不小于 0（…），实际是 -1。"
std::string InWords(const ConstructionFault& fault);

// The construction's values read and checked. A value that is no number, a
// length that must be positive and is not, a toroid's tube no narrower than
// the toroid, or a place below the floor is refused, saying which value and
// what it should be. The primary's plane lies at or below the winding's
// lower end: the drawn spiral is wound round an opening as wide as the
// secondary, so higher up it would touch the winding. The primary's
// conductor must be thinner than the drawn spiral's pitch, which only the
// design knows: see the overload with the spiral.
using ConstructionReading = Outcome<Construction, ConstructionFault>;
ConstructionReading ReadConstruction(const ConstructionInputs& in);

// The same for a design whose drawing found `spiral`: its primary's conductor
// is wound at the drawn pitch (the drawn wire and gap), so it can be no
// thicker than that pitch; one as thick touches its neighbours, as in a
// close-wound spiral.
ConstructionReading ReadConstruction(const ConstructionInputs& in, const std::optional<SpiralDimensions>& spiral);

// The spiral's check alone, on a reading already made: `read` as
// ReadConstruction(in, spiral) gives it for the inputs `read` came from,
// since the spiral only ever refuses a usable construction.
ConstructionReading FitToSpiral(ConstructionReading read, const std::optional<SpiralDimensions>& spiral);

} // namespace coil
