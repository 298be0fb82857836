#pragma once

#include "design/field/mesh.h"
#include "design/field/solver.h"
#include "design/text/fault.h"

// Where the coil's bodies stand, from its description, and the checks that
// they can stand there: the last guard before the field model, after the
// windows have checked what the user typed.
namespace coil::field {

struct Layout {
    double radius = 0; // of the winding
    double zLow = 0; // the winding's lower end
    double zHigh = 0; // its upper end
    TopLoadShape shape = TopLoadShape::None;
    double loadRadius = 0; // the sphere's; the toroid's tube's
    double ringRadius = 0; // the circle through the toroid tube's centre
    double loadCentreZ = 0;
    bool primary = false; // none, or one lying on the floor
    double primaryZ = 0;
    double primaryInner = 0;
    double primaryOuter = 0;
    bool rail = false;
    double railRingRadius = 0;
    double railTubeRadius = 0;
    double railZ = 0;
    std::optional<double> ceiling;
    std::optional<double> wall; // its radius
    double wallTop = 0;
};

Outcome<Layout> LayOut(const CoilGeometry& coil);

// The top load alone, anywhere (for free space).
Outcome<Layout> LayOutTopLoad(const TopLoadGeometry& topLoad);

// The winding, the top load and the primary as the layout places them.
Mesh CoilMesh(const Layout& layout, const Resolution& resolution);

// The top load alone.
Mesh TopLoadMesh(const Layout& layout, const Resolution& resolution);

} // namespace coil::field
