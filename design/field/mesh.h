#pragma once

#include "design/field/elements.h"

#include <optional>
#include <vector>

// The bodies of the coil cut into boundary elements, each with the voltage
// it is held at: a share of the winding's joints, the top joint (the top
// load) or ground (the primary).
namespace coil::field {

enum class Held { Winding, Top, Ground };

struct Mesh {
    std::vector<Element> elements;
    std::vector<Held> held;
    // For winding elements: where the element's middle lies between the
    // joints, in sections from the lower end.
    std::vector<double> joint;
    // For the winding's elements of the even run between its graded ends:
    // their place in the run (−1 for all others). Two of them interact by
    // their distance alone, so their potential coefficients repeat.
    std::vector<int> lattice;
};

// How finely the bodies are cut: the winding in `sections` sections of two
// elements each; a flat body's last element at a free edge is further halved
// towards the edge. The defaults are the field model's coarsest resolution
// (see kSections in solver.h for the finer ones).
struct Resolution {
    int sections = 30;
    int sphereElements = 20; // over the half circle
    int toroidElements = 28; // around the whole tube
    int annulusElements = 8; // before the halving at its edges
};

// The winding, a cylinder of radius a from zLow to zHigh. A primary plane
// crossing it at zCut gets an element boundary there.
void AddWinding(Mesh& mesh, double radiusM, double zLowM, double zHighM, int sections, std::optional<double> zCutM);

// A sphere of the given radius about the axis point at zCentre.
void AddSphere(Mesh& mesh, Held held, double radiusM, double zCentreM, int elements);

// A toroid: a tube of radius tube around the circle of radius ring at
// zCentre; where the tube would cross the axis (ring < tube) only the part
// of it off the axis.
void AddToroid(Mesh& mesh, Held held, double ringRadiusM, double tubeRadiusM, double zCentreM, int elements);

// A flat annulus at height z from inner to outer radius. A winding edge on
// it at rCut gets an element boundary there.
void AddAnnulus(
    Mesh& mesh, Held held, double zM, double innerM, double outerM, int elements, std::optional<double> rCutM);

// A grounded wall: a cylinder of the given radius from the floor up to
// `topM`, cut finer towards its ends.
void AddWall(Mesh& mesh, double radiusM, double topM, int elements);

} // namespace coil::field
