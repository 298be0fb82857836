#include "design/field/elements.h"

#include "design/field/gauss.h"
#include "design/field/portable_math.h"
#include "design/field/rings.h"

#include <algorithm>
#include <cmath>

namespace coil::field {
namespace {

// Where a point stands from an element, in element lengths (the gap between
// the point and the circle about the element's middle that holds it), the
// Gauss rule needed for about seven digits of its potential, the kernel's
// nearest singularity being the ring through the point.
constexpr double kOnePointGap = 14;
constexpr double kTwoPointGap = 3;
constexpr double kFourPointGap = 1;

// ∫ ρ g ds over [ua, ub] of the element by one rule; g the ring kernel.
double Integrate(const Element& e, double r, double z, double ua, double ub, const GaussRule& rule)
{
    double sum = 0;
    for (int k = 0; k < rule.size; ++k) {
        const RingPoint p = PointOn(e, ua + (ub - ua) * rule.node[k]);
        sum += rule.weight[k] * p.r * RingPotentialPerCharge(r, z, p.r, p.z);
    }
    return sum * (ub - ua) * e.lengthM;
}

// The fraction of the element's length nearest to (r, z).
double NearestFraction(const Element& e, double r, double z)
{
    if (!e.arc) {
        const double dr = e.r1 - e.r0;
        const double dz = e.z1 - e.z0;
        const double t = ((r - e.r0) * dr + (z - e.z0) * dz) / (dr * dr + dz * dz);
        return std::clamp(t, 0.0, 1.0);
    }
    const double turn = 2 * kPi;
    double angle = portable::Atan2(z - e.z0, r - e.r0);
    angle = e.angle0 + std::fmod(std::fmod(angle - e.angle0, turn) + turn, turn);
    if (angle <= e.angle1)
        return (angle - e.angle0) / (e.angle1 - e.angle0);
    const RingPoint a = PointOn(e, 0);
    const RingPoint b = PointOn(e, 1);
    return portable::Hypot(r - a.r, z - a.z) <= portable::Hypot(r - b.r, z - b.z) ? 0.0 : 1.0;
}

// A point close to the element: the kernel's logarithmic peak lies just off
// the element. Each side of the nearest point is cut into pieces that grow
// twofold away from it, the first as long as the point's distance, so every
// piece sees the peak at least its own length away and six points integrate
// it to about seven digits.
double NearPotential(const Element& e, double r, double z)
{
    const double u = NearestFraction(e, r, z);
    const RingPoint nearest = PointOn(e, u);
    const double distance = portable::Hypot(r - nearest.r, z - nearest.z);
    // A point on the element itself (another body touching it): pieces stop
    // at a billionth of the length, where the rest adds nothing measurable.
    const double first = std::max(distance / e.lengthM, 1e-9);
    double sum = 0;
    for (const double end : {0.0, 1.0}) {
        const double side = std::fabs(end - u);
        if (side <= 0)
            continue;
        const double direction = end > u ? 1.0 : -1.0;
        double from = 0;
        double piece = first;
        while (from < side) {
            const double to = std::min(side, from + piece);
            const double ua = u + direction * from;
            const double ub = u + direction * to;
            sum += Integrate(e, r, z, std::min(ua, ub), std::max(ua, ub), kGauss6);
            from = to;
            piece *= 2;
        }
    }
    return sum;
}

} // namespace

RingPoint PointOn(const Element& e, double u)
{
    if (!e.arc)
        return {e.r0 + u * (e.r1 - e.r0), e.z0 + u * (e.z1 - e.z0)};
    const double angle = e.angle0 + u * (e.angle1 - e.angle0);
    double sine, cosine;
    portable::SinCos(angle, sine, cosine);
    return {e.r0 + e.radius * cosine, e.z0 + e.radius * sine};
}

namespace {

void Finish(Element& e)
{
    e.middle = PointOn(e, 0.5);
    // The band's area, 2π ∫ρ ds: exact for a straight piece by its middle
    // radius (Pappus), and for an arc by ∫ρ ds = R(r0 Δθ + R (sin θ1 − sin θ0)).
    if (!e.arc)
        e.areaM2 = 2 * kPi * e.middle.r * e.lengthM;
    else
        e.areaM2 = 2 * kPi * e.radius
            * (e.r0 * (e.angle1 - e.angle0) + e.radius * (portable::Sin(e.angle1) - portable::Sin(e.angle0)));
    std::size_t i = 0;
    for (const GaussRule* rule : {&kGauss1, &kGauss2, &kGauss4}) {
        for (int k = 0; k < rule->size; ++k) {
            const RingPoint p = PointOn(e, rule->node[k]);
            e.farRules[i++] = {p.r, p.z, rule->weight[k] * e.lengthM * p.r};
        }
    }
}

} // namespace

Element StraightElement(double r0, double z0, double r1, double z1)
{
    Element e;
    e.r0 = r0;
    e.z0 = z0;
    e.r1 = r1;
    e.z1 = z1;
    e.lengthM = portable::Hypot(r1 - r0, z1 - z0);
    Finish(e);
    return e;
}

Element ArcElement(double centreR, double centreZ, double radius, double angle0, double angle1)
{
    Element e;
    e.arc = true;
    e.r0 = centreR;
    e.z0 = centreZ;
    e.radius = radius;
    e.angle0 = angle0;
    e.angle1 = angle1;
    e.lengthM = radius * (angle1 - angle0);
    Finish(e);
    return e;
}

double ElementPotential(const Element& e, double r, double z)
{
    const double dr = r - e.middle.r;
    const double dz = z - e.middle.z;
    const double gap = (std::sqrt(dr * dr + dz * dz) - 0.5 * e.lengthM) / e.lengthM;
    double sum = 0;
    if (gap >= kOnePointGap) {
        const WeightedPoint& p = e.farRules[0];
        sum = p.weight * RingPotentialPerCharge(r, z, p.r, p.z);
    } else if (gap >= kTwoPointGap) {
        for (std::size_t k = 1; k < 3; ++k) {
            const WeightedPoint& p = e.farRules[k];
            sum += p.weight * RingPotentialPerCharge(r, z, p.r, p.z);
        }
    } else if (gap >= kFourPointGap) {
        for (std::size_t k = 3; k < 7; ++k) {
            const WeightedPoint& p = e.farRules[k];
            sum += p.weight * RingPotentialPerCharge(r, z, p.r, p.z);
        }
    } else {
        sum = NearPotential(e, r, z);
    }
    return 2 * kPi * sum / e.areaM2;
}

double SelfPotential(const Element& e)
{
    // The kernel at its own band: ρ g = (1/π) ln(1/|s − s0|) + a continuous
    // rest, since AGM(D, d) → πD / (2 ln(4D/d)) as d → 0 (King 1924) and
    // here ρ → r0, D → 2 r0 and d → |s − s0|, the distance along the outline
    // (exactly on a straight piece, to second order on an arc). The
    // logarithm is taken out and integrated in closed form; the rest, whose
    // slope alone is singular, by eight points on pieces of each half that
    // grow twofold from the middle, the first no longer than r0/2: the rest
    // changes over lengths of r0, which an element of a slender winding far
    // exceeds.
    const double r = e.middle.r;
    const double z = e.middle.z;
    const double half = 0.5 * e.lengthM;
    const auto rest = [&](double along, double u) {
        const RingPoint p = PointOn(e, u);
        return p.r * RingPotentialPerCharge(r, z, p.r, p.z) + portable::Log(along) / kPi;
    };
    double sum = 0;
    double from = 0;
    double piece = std::min(half, 0.5 * r);
    while (from < half) {
        const double to = std::min(half, from + piece);
        for (int k = 0; k < kGauss8.size; ++k) {
            const double along = from + (to - from) * kGauss8.node[k];
            const double weight = kGauss8.weight[k] * (to - from);
            const double offset = along / e.lengthM;
            sum += weight * (rest(along, 0.5 - offset) + rest(along, 0.5 + offset));
        }
        from = to;
        piece *= 2;
    }
    // ∫ ln|s − s0| ds over the element, s0 at its middle.
    sum -= e.lengthM * (portable::Log(half) - 1) / kPi;
    return 2 * kPi * sum / e.areaM2;
}

} // namespace coil::field
