#pragma once

#include "design/field/top_load_shape.h"
#include "design/text/fault.h"

#include <array>
#include <optional>
#include <vector>

// The secondary as a distributed circuit: its winding cut into sections that
// carry currents (their inductances from the rings' mutual inductances) and
// whose joints carry charges (their capacitances from an electrostatic solve
// of the winding, the top load and the primary above a grounded floor). The
// bare and the top-loaded coil both come out of this one model, with no
// assumed voltage or current profile along the winding.
//
// All lengths in metres, the coil's axis vertical, the floor at height 0.
namespace coil::field {

// Joined to the winding's top and coaxial with it.
struct TopLoadGeometry {
    TopLoadShape shape = TopLoadShape::None;
    double diameterM = 0; // a sphere's diameter; a toroid's overall (major) diameter
    double tubeDiameterM = 0; // a toroid's tube (minor) diameter
    // From the winding's upper end up to the top load's lowest point; 0: it
    // rests on the winding. Below 0 only where it clears the winding (a
    // toroid the winding passes into).
    double gapM = 0;
};

// The grounded primary: a flat annulus coaxial with the winding.
struct PrimaryPlane {
    double innerRadiusM = 0;
    double outerRadiusM = 0;
    double heightM = 0; // above the winding's lower end; below it when negative, never below the floor
};

// A grounded strike rail round the primary: a tube bent into a circle
// coaxial with the winding. An open ring, as a rail must be (closed, it
// would be a shorted turn): the field model takes its charge, not its
// currents.
struct StrikeRail {
    double diameterM = 0; // of the circle through the tube's centre
    double heightM = 0; // of the tube's centre above the floor
    double tubeDiameterM = 0;
};

// The room, grounded: a ceiling, a plane at its height above the floor, and
// the nearest wall, taken as a cylinder about the coil's axis at its
// distance (from the floor to the ceiling, or without one to kWallReach
// times the coil's top). A wall all round the coil does more than the one
// wall near it: the frequency it gives is the lowest the room can pull the
// coil to.
struct Room {
    std::optional<double> ceilingM;
    std::optional<double> wallM;
};
inline constexpr double kWallReach = 3;

struct CoilGeometry {
    double radiusM = 0; // of the winding
    double heightM = 0; // of the winding
    double turns = 0;
    double baseHeightM = 0.5; // of the winding's lower end above the floor
    TopLoadGeometry topLoad;
    std::optional<PrimaryPlane> primary;
    std::optional<StrikeRail> rail;
    Room room;
};

struct Modes {
    double fundamentalHz = 0;
    double secondModeHz = 0;
    double inductanceH = 0; // of the whole winding, the sum of the sections' inductance matrix
    double coarsestFundamentalHz = 0; // at the first resolution, kSections.front()
    int sections = 0; // the resolution reached
    // The fundamental's and the second mode's relative change from the
    // resolution before; both below kSettledChange when the refinement
    // converged.
    double lastChange = 0;
    double secondLastChange = 0;
    // When asked for: the fundamental's voltage at each joint of the winding
    // at the resolution reached, from the first above the grounded base to
    // the top, as shares of the top's.
    std::vector<double> voltageShares;
};

// Whether SolveModes also gives the fundamental's shape along the winding.
enum class ModeShape { Left, Wanted };

// The refinement: each step cuts every body finer (the winding into this
// many sections, the other bodies in proportion), until the frequencies (or
// the capacitance) move by less than kSettledChange from one resolution to
// the next, or it reaches the finest.
inline constexpr std::array<int, 4> kSections {30, 40, 50, 60};
inline constexpr double kSettledChange = 1e-3;

// The two lowest resonances of the coil with the base grounded and the top
// open (or joined to its top load). Refined until both settle; at the finest
// resolution the changes say how far either still moved.
Outcome<Modes> SolveModes(const CoilGeometry& coil, ModeShape shape = ModeShape::Left);

// The fundamental at the coarsest resolution alone. Two coils' ratio at it
// says how far the change from one to the other moves the fundamental: the
// refinement's own error is the same on both and drops out of it.
Outcome<double> CoarsestFundamentalHz(const CoilGeometry& coil);

// The top load alone where the coil puts it (its lowest point at
// baseHeightM + heightM + gapM above the floor), without winding and primary,
// farad.
Outcome<double> TopLoadCapacitanceF(const CoilGeometry& coil);

// The top load alone in free space, far from any floor, farad.
Outcome<double> FreeTopLoadCapacitanceF(const TopLoadGeometry& topLoad);

} // namespace coil::field
