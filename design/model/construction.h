#pragma once

#include "design/text/fault.h"
#include "design/steps/primary.h"

#include <optional>
#include <string>

// How the finished coil stands, which the wizard's own steps leave open but
// its resonance depends on: the height of the winding above the floor, the
// top load actually fitted and where it sits, and where the drawn primary
// lies. Lengths in cm.
namespace coil {

enum class FieldTopLoad {
    Sphere, // the second step's sphere (for the area way, the sphere of that area)
    Toroid, // given by its overall and its tube diameter
    None, // a bare secondary
};

// The construction as typed: texts, as every other input of a design.
struct ConstructionInputs {
    std::string baseHeight {"50"}; // from the floor to the winding's lower end
    FieldTopLoad topLoad = FieldTopLoad::Sphere;
    std::string sphereDiameter; // a sphere's; empty: the second step's sphere
    std::string majorDiameter; // a toroid's overall diameter
    std::string minorDiameter; // a toroid's tube diameter
    std::string topLoadGap {"0"}; // from the winding's upper end to the top load's lowest point
    std::string primaryHeight {"0"}; // from the winding's lower end to the primary's plane
    bool primary = true; // the drawn primary stands in place
    // The conductor the primary is wound from (wire, or a copper tube's
    // outside), mm; the drawing's is 1 mm.
    std::string primaryConductorDiameter {"1"};

    bool operator==(const ConstructionInputs&) const = default;
};

// The construction in numbers.
struct Construction {
    double baseHeightCm = 50;
    FieldTopLoad topLoad = FieldTopLoad::Sphere;
    std::optional<double> sphereDiameterCm; // none: the second step's sphere
    double majorDiameterCm = 0;
    double minorDiameterCm = 0;
    double topLoadGapCm = 0;
    double primaryHeightCm = 0;
    bool primary = true;
    double primaryConductorDiameterMm = 1;
};

// The construction's values read and checked. A value that is no number, a
// length that must be positive and is not, a toroid's tube no narrower than
// the toroid, or a place below the floor is refused with a message that
// names its key ("construction.base_height") and what it should be. The
// primary's plane lies at or below the winding's lower end: the drawn spiral
// is wound round an opening as wide as the secondary, so higher up it would
// touch the winding. The primary's conductor must be thinner than the drawn
// spiral's pitch, which only the design knows: see ConstructionOf.
Outcome<Construction> ReadConstruction(const ConstructionInputs& in);

// The same for a design whose drawing found `spiral`: its primary's conductor
// is wound at the drawn pitch (the drawn wire and gap), so it can be no
// thicker than that pitch; one as thick touches its neighbours, as in a
// close-wound spiral.
Outcome<Construction> ReadConstruction(const ConstructionInputs& in, const std::optional<SpiralDimensions>& spiral);

} // namespace coil
