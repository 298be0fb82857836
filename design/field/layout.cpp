#include "design/field/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace coil::field {
namespace {

// Beyond these the squares and ratios the model forms lose their meaning
// in double precision long before they overflow.
constexpr double kLeastLengthM = 1e-6;
constexpr double kMostLengthM = 1e5;
constexpr double kLeastTurns = 1e-6;
constexpr double kMostTurns = 1e9;

Fault Cannot(std::string_view why)
{
    std::string message(why);
    message += "，无法计算线圈的谐振。";
    return Fault {std::move(message)};
}

// A size that must be positive: a fault naming it when it is not, or out
// of range.
std::optional<Fault> CheckSize(
    double value, std::string_view name, double least = kLeastLengthM, double most = kMostLengthM)
{
    if (std::isfinite(value) && value <= 0)
        return Cannot(std::string(name) + "必须大于零");
    if (!std::isfinite(value) || value < least || value > most)
        return OutOfRangeFault(name);
    return std::nullopt;
}

// A place, which may be zero or negative.
std::optional<Fault> CheckPlace(double value, std::string_view name)
{
    if (!std::isfinite(value) || std::fabs(value) > kMostLengthM)
        return OutOfRangeFault(name);
    return std::nullopt;
}

// The top load's shape, placed with its lowest point at `lowest`.
Outcome<Layout> ShapeTopLoad(Layout layout, const TopLoadGeometry& load, double lowest)
{
    layout.shape = load.shape;
    if (load.shape == TopLoadShape::None)
        return layout;
    if (const auto fault = CheckSize(load.diameterM, "顶端电极的直径"))
        return *fault;
    if (load.shape == TopLoadShape::Sphere) {
        layout.loadRadius = 0.5 * load.diameterM;
    } else {
        if (const auto fault = CheckSize(load.tubeDiameterM, "环形顶端电极的管径"))
            return *fault;
        if (load.tubeDiameterM >= load.diameterM)
            return Cannot("环形顶端电极的管径必须小于其外径");
        layout.loadRadius = 0.5 * load.tubeDiameterM;
        layout.ringRadius = 0.5 * (load.diameterM - load.tubeDiameterM);
    }
    layout.loadCentreZ = lowest + layout.loadRadius;
    return layout;
}

// How far the top load stands out from the axis at height z, as the
// interval [from, to]; empty (from > to) where it does not reach z, a
// rounding error beyond its top or bottom counting as reaching it.
std::array<double, 2> TopLoadAt(const Layout& layout, double z)
{
    const double dz = z - layout.loadCentreZ;
    const double r = layout.loadRadius;
    if (layout.shape == TopLoadShape::None || std::fabs(dz) > r * (1 + 1e-9))
        return {1, 0};
    const double half = std::sqrt(std::max(0.0, r * r - dz * dz));
    if (layout.shape == TopLoadShape::Sphere)
        return {0, half};
    return {std::max(0.0, layout.ringRadius - half), layout.ringRadius + half};
}

// Whether the top load's outline meets the winding's cylinder below its top
// edge (where both are at the top joint's voltage and may touch). Only a top
// load lower than the winding's top can: a sphere sunk into it or a toroid
// round it. Touching lower down would join two different voltages.
bool TopLoadMeetsWinding(const Layout& layout)
{
    if (layout.shape == TopLoadShape::None || layout.loadCentreZ - layout.loadRadius >= layout.zHigh)
        return false;
    const double dr = layout.shape == TopLoadShape::Sphere ? layout.radius : layout.radius - layout.ringRadius;
    if (std::fabs(dr) > layout.loadRadius)
        return false;
    const double half = std::sqrt(layout.loadRadius * layout.loadRadius - dr * dr);
    return layout.loadCentreZ - half < layout.zHigh && layout.loadCentreZ + half >= layout.zLow;
}

} // namespace

Outcome<Layout> LayOut(const CoilGeometry& coil)
{
    if (const auto fault = CheckSize(coil.radiusM, "次级线圈的半径"))
        return *fault;
    if (const auto fault = CheckSize(coil.heightM, "次级线圈的绕线高度"))
        return *fault;
    if (const auto fault = CheckSize(coil.turns, "次级线圈的匝数", kLeastTurns, kMostTurns))
        return *fault;
    if (const auto fault = CheckPlace(coil.baseHeightM, "次级线圈底端的离地高度"))
        return *fault;
    if (coil.baseHeightM < 0)
        return Cannot("次级线圈底端不能低于地面");
    Layout layout;
    layout.radius = coil.radiusM;
    layout.zLow = coil.baseHeightM;
    layout.zHigh = coil.baseHeightM + coil.heightM;

    if (coil.topLoad.shape != TopLoadShape::None) {
        if (const auto fault = CheckPlace(coil.topLoad.gapM, "顶端电极与线圈的间距"))
            return *fault;
        const double lowest = layout.zHigh + coil.topLoad.gapM;
        if (!(lowest > 0))
            return Cannot("顶端电极不能低于地面");
        const auto shaped = ShapeTopLoad(layout, coil.topLoad, lowest);
        if (!shaped.ok())
            return shaped;
        layout = shaped.value();
        if (TopLoadMeetsWinding(layout))
            return Cannot("顶端电极与次级线圈相交或相碰");
    }

    if (coil.primary) {
        const PrimaryPlane& plane = *coil.primary;
        if (const auto fault = CheckPlace(plane.innerRadiusM, "初级线圈的内半径"))
            return *fault;
        if (const auto fault = CheckSize(plane.outerRadiusM, "初级线圈的外半径"))
            return *fault;
        if (const auto fault = CheckPlace(plane.heightM, "初级线圈的高度"))
            return *fault;
        if (plane.innerRadiusM < 0)
            return Cannot("初级线圈的内半径不能小于零");
        if (plane.outerRadiusM <= plane.innerRadiusM)
            return Cannot("初级线圈的外半径必须大于内半径");
        const double z = layout.zLow + plane.heightM;
        if (z < 0)
            return Cannot("初级线圈不能低于地面");
        // An inner radius a rounding error below the winding's is the
        // winding's own.
        double inner = plane.innerRadiusM;
        if (inner < layout.radius && inner > layout.radius * (1 - 1e-9))
            inner = layout.radius;
        if (inner < layout.radius && plane.outerRadiusM > layout.radius && z > layout.zLow && z <= layout.zHigh)
            return Cannot("初级线圈穿过了次级线圈");
        // Touching the top load, the grounded primary would meet its voltage.
        const auto load = TopLoadAt(layout, z);
        if (load[0] <= load[1] && inner <= load[1] && plane.outerRadiusM >= load[0])
            return Cannot("初级线圈与顶端电极相交或相碰");
        // A primary lying on the floor is part of the grounded floor.
        if (z > 1e-6 * std::max(coil.heightM, coil.radiusM)) {
            layout.primary = true;
            layout.primaryZ = z;
            layout.primaryInner = inner;
            layout.primaryOuter = plane.outerRadiusM;
        }
    }
    if (coil.rail) {
        const StrikeRail& rail = *coil.rail;
        if (const auto fault = CheckSize(rail.diameterM, "接地环的直径"))
            return *fault;
        if (const auto fault = CheckSize(rail.tubeDiameterM, "接地环的管径"))
            return *fault;
        if (const auto fault = CheckPlace(rail.heightM, "接地环的高度"))
            return *fault;
        if (rail.tubeDiameterM >= rail.diameterM)
            return Cannot("接地环的管径必须小于其直径");
        layout.rail = true;
        layout.railTubeRadius = 0.5 * rail.tubeDiameterM;
        layout.railRingRadius = 0.5 * rail.diameterM;
        layout.railZ = rail.heightM;
        if (layout.railZ - layout.railTubeRadius < 0)
            return Cannot("接地环不能低于地面");
        // Round the primary, clear of the winding and the top load.
        if (layout.railRingRadius - layout.railTubeRadius <= layout.radius)
            return Cannot("接地环必须在次级线圈之外");
        const auto load = TopLoadAt(layout, layout.railZ);
        if (load[0] <= load[1] && layout.railRingRadius - layout.railTubeRadius <= load[1])
            return Cannot("接地环与顶端电极相交或相碰");
        if (layout.primary && std::fabs(layout.railZ - layout.primaryZ) <= layout.railTubeRadius
            && layout.railRingRadius - layout.railTubeRadius <= layout.primaryOuter)
            return Cannot("接地环与初级线圈相交或相碰");
    }

    const double top = layout.shape == TopLoadShape::None
        ? layout.zHigh
        : std::max(layout.zHigh, layout.loadCentreZ + layout.loadRadius);
    if (coil.room.ceilingM) {
        if (const auto fault = CheckSize(*coil.room.ceilingM, "天花板的高度"))
            return *fault;
        const double highest = std::max(top, layout.rail ? layout.railZ + layout.railTubeRadius : 0.0);
        if (*coil.room.ceilingM <= highest)
            return Cannot("天花板必须高过线圈（含顶端电极）");
        layout.ceiling = *coil.room.ceilingM;
    }
    if (coil.room.wallM) {
        if (const auto fault = CheckSize(*coil.room.wallM, "到最近的墙的距离"))
            return *fault;
        double widest = layout.radius;
        if (layout.shape == TopLoadShape::Sphere)
            widest = std::max(widest, layout.loadRadius);
        else if (layout.shape == TopLoadShape::Toroid)
            widest = std::max(widest, layout.ringRadius + layout.loadRadius);
        if (layout.primary)
            widest = std::max(widest, layout.primaryOuter);
        if (coil.primary)
            widest = std::max(widest, coil.primary->outerRadiusM);
        if (layout.rail)
            widest = std::max(widest, layout.railRingRadius + layout.railTubeRadius);
        if (*coil.room.wallM <= widest)
            return Cannot("墙必须在线圈（含初级、顶端电极和接地环）之外");
        layout.wall = *coil.room.wallM;
        layout.wallTop = layout.ceiling ? *layout.ceiling : kWallReach * top;
    }
    return layout;
}

Outcome<Layout> LayOutTopLoad(const TopLoadGeometry& topLoad)
{
    if (topLoad.shape == TopLoadShape::None)
        return Fault {"没有顶端电极，无法计算它的电容。"};
    return ShapeTopLoad(Layout {}, topLoad, 0);
}

namespace {

// A rail's tube is thin beside its distance from everything else: its
// charge goes round it nearly evenly, and a third of a toroid's elements
// hold it as well (its shift moved by under 0.1 % of itself).
int RailElements(const Resolution& resolution) { return std::max(8, resolution.toroidElements / 3); }

void AddTopLoad(Mesh& mesh, const Layout& layout, const Resolution& resolution)
{
    if (layout.shape == TopLoadShape::Sphere)
        AddSphere(mesh, Held::Top, layout.loadRadius, layout.loadCentreZ, resolution.sphereElements);
    else if (layout.shape == TopLoadShape::Toroid)
        AddToroid(mesh, Held::Top, layout.ringRadius, layout.loadRadius, layout.loadCentreZ, resolution.toroidElements);
}

} // namespace

Mesh CoilMesh(const Layout& layout, const Resolution& resolution)
{
    Mesh mesh;
    // Where the primary meets the winding, an element boundary.
    std::optional<double> cut;
    if (layout.primary && layout.primaryInner <= layout.radius && layout.primaryOuter >= layout.radius)
        cut = layout.primaryZ;
    AddWinding(mesh, layout.radius, layout.zLow, layout.zHigh, resolution.sections, cut);
    AddTopLoad(mesh, layout, resolution);
    if (layout.primary) {
        std::optional<double> edge;
        if (layout.primaryInner < layout.radius)
            edge = layout.radius;
        AddAnnulus(mesh, Held::Ground, layout.primaryZ, layout.primaryInner, layout.primaryOuter,
            resolution.annulusElements, edge);
    }
    if (layout.rail)
        AddToroid(
            mesh, Held::Ground, layout.railRingRadius, layout.railTubeRadius, layout.railZ, RailElements(resolution));
    // The wall from the floor up, graded towards its top, where it meets the
    // ceiling or ends.
    if (layout.wall)
        AddWall(mesh, *layout.wall, layout.wallTop, 2 * resolution.annulusElements);
    return mesh;
}

Mesh TopLoadMesh(const Layout& layout, const Resolution& resolution)
{
    Mesh mesh;
    AddTopLoad(mesh, layout, resolution);
    return mesh;
}

} // namespace coil::field
