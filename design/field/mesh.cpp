#include "design/field/mesh.h"

#include "design/field/portable_math.h"
#include "design/field/rings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace coil::field {
namespace {

// A thin sheet's charge grows as 1/√(distance) towards its free edge
// (Jackson, Classical Electrodynamics, 1999, 2.11): the last element at each
// edge is halved this many times towards it, so the few elements that see
// the peak stay small against their distance from it.
constexpr int kEdgeHalvings = 6;

// Breakpoints from a to b: `pieces` even pieces, the first and last halved
// kEdgeHalvings times towards the ends.
std::vector<double> EdgeGradedBreakpoints(double a, double b, int pieces)
{
    const double step = (b - a) / pieces;
    std::vector<double> points;
    points.push_back(a);
    for (int k = kEdgeHalvings; k >= 1; --k)
        points.push_back(a + step * std::ldexp(1.0, -k));
    for (int i = 1; i < pieces; ++i)
        points.push_back(a + step * i);
    for (int k = 1; k <= kEdgeHalvings; ++k)
        points.push_back(b - step * std::ldexp(1.0, -k));
    points.push_back(b);
    return points;
}

// Moves the inner breakpoint nearest to cut onto it, so that no element's
// middle lies where another body meets this one.
void MoveNearestOnto(std::vector<double>& points, std::optional<double> cut)
{
    if (!cut || points.size() < 3 || *cut <= points.front() || *cut >= points.back())
        return;
    std::size_t nearest = 1;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        if (std::fabs(points[i] - *cut) < std::fabs(points[nearest] - *cut))
            nearest = i;
    points[nearest] = *cut;
}

void Add(Mesh& mesh, const Element& element, Held held, double joint, int lattice = -1)
{
    mesh.elements.push_back(element);
    mesh.held.push_back(held);
    mesh.joint.push_back(joint);
    mesh.lattice.push_back(lattice);
}

void AddArcs(Mesh& mesh, Held held, double centreR, double centreZ, double radius, double from, double to, int count)
{
    for (int i = 0; i < count; ++i) {
        const double a = from + (to - from) * i / count;
        const double b = from + (to - from) * (i + 1) / count;
        Add(mesh, ArcElement(centreR, centreZ, radius, a, b), held, 0);
    }
}

} // namespace

void AddWinding(Mesh& mesh, double radiusM, double zLowM, double zHighM, int sections, std::optional<double> zCutM)
{
    const int pieces = 2 * sections;
    std::vector<double> points = EdgeGradedBreakpoints(zLowM, zHighM, pieces);
    MoveNearestOnto(points, zCutM);
    const double sectionM = (zHighM - zLowM) / sections;
    const double pieceM = (zHighM - zLowM) / pieces; // as EdgeGradedBreakpoints computes it
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Element element = StraightElement(radiusM, points[i], radiusM, points[i + 1]);
        // An even piece starts and ends where EdgeGradedBreakpoints put the
        // even breakpoints, unmoved.
        const auto place = static_cast<int>(std::lround((points[i] - zLowM) / pieceM));
        const bool even = place >= 1 && place + 1 < pieces && points[i] == zLowM + pieceM * place
            && points[i + 1] == zLowM + pieceM * (place + 1);
        Add(mesh, element, Held::Winding, (element.middle.z - zLowM) / sectionM, even ? place : -1);
    }
}

void AddSphere(Mesh& mesh, Held held, double radiusM, double zCentreM, int elements)
{
    AddArcs(mesh, held, 0, zCentreM, radiusM, -0.5 * kPi, 0.5 * kPi, elements);
}

void AddToroid(Mesh& mesh, Held held, double ringRadiusM, double tubeRadiusM, double zCentreM, int elements)
{
    if (ringRadiusM >= tubeRadiusM) {
        AddArcs(mesh, held, ringRadiusM, zCentreM, tubeRadiusM, -0.5 * kPi, 1.5 * kPi, elements);
        return;
    }
    // The tube's circle crosses the axis where cos θ = −ring/tube; the body
    // is what lies off the axis, a closed outline from the axis round to it.
    const double reach = portable::Acos(-ringRadiusM / tubeRadiusM);
    const int count = std::max(8, static_cast<int>(std::lround(elements * reach / kPi)));
    AddArcs(mesh, held, ringRadiusM, zCentreM, tubeRadiusM, -reach, reach, count);
}

void AddAnnulus(
    Mesh& mesh, Held held, double zM, double innerM, double outerM, int elements, std::optional<double> rCutM)
{
    std::vector<double> points = EdgeGradedBreakpoints(innerM, outerM, elements);
    MoveNearestOnto(points, rCutM);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Add(mesh, StraightElement(points[i], zM, points[i + 1], zM), held, 0);
}

void AddWall(Mesh& mesh, double radiusM, double topM, int elements)
{
    const std::vector<double> points = EdgeGradedBreakpoints(0, topM, elements);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Add(mesh, StraightElement(radiusM, points[i], radiusM, points[i + 1]), Held::Ground, 0);
}

} // namespace coil::field
