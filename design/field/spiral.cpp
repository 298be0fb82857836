#include "design/field/spiral.h"

#include "design/field/portable_math.h"
#include "design/field/rings.h"

#include <cmath>

namespace coil::field {
namespace {

bool Sound(const FlatSpiralWinding& s)
{
    return std::isfinite(s.firstRadiusM) && std::isfinite(s.pitchM) && std::isfinite(s.wireRadiusM) && s.wireRadiusM > 0
        && s.pitchM > 0 && s.firstRadiusM > s.wireRadiusM;
}

double MeanRadius(const FlatSpiralWinding& s, double k, double share)
{
    return s.firstRadiusM + (k + 0.5 * share) * s.pitchM;
}

// The inductance of the whole turns 0…k−1 (`whole`) with a part of turn k
// of share f added: the part's own, and twice its mutual inductance with
// each whole turn.
double WithPart(const FlatSpiralWinding& s, double whole, int k, double f)
{
    if (f <= 0)
        return whole;
    const double r = MeanRadius(s, k, f);
    double mutual = 0;
    for (int i = 0; i < k; ++i)
        mutual += RingMutualInductanceH(MeanRadius(s, i, 1), r, 0);
    return whole + 2 * f * mutual + f * f * WireRingSelfInductanceH(r, s.wireRadiusM);
}

} // namespace

double WireRingSelfInductanceH(double radiusM, double wireRadiusM)
{
    return kMu0HPerM * radiusM * (portable::Log(8 * radiusM / wireRadiusM) - 2);
}

double WireRingsInductanceH(const std::vector<WireRing>& rings, double wireRadiusM)
{
    double sum = 0;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const WireRing& a = rings[i];
        sum += a.weight * a.weight * WireRingSelfInductanceH(a.radiusM, wireRadiusM);
        for (std::size_t j = 0; j < i; ++j) {
            const WireRing& b = rings[j];
            sum += 2 * a.weight * b.weight * RingMutualInductanceH(a.radiusM, b.radiusM, a.heightM - b.heightM);
        }
    }
    return sum;
}

std::vector<WireRing> SpiralRings(const FlatSpiralWinding& spiral, double turns)
{
    std::vector<WireRing> rings;
    if (!(turns > 0) || !std::isfinite(turns))
        return rings;
    const double whole = std::floor(turns);
    for (int k = 0; k < whole; ++k)
        rings.push_back({MeanRadius(spiral, k, 1), 0, 1});
    const double part = turns - whole;
    if (part > 0)
        rings.push_back({MeanRadius(spiral, whole, part), 0, part});
    return rings;
}

double FlatSpiralInductanceH(const FlatSpiralWinding& spiral, double turns)
{
    return WireRingsInductanceH(SpiralRings(spiral, turns), spiral.wireRadiusM);
}

std::optional<double> FlatSpiralTurnsFor(const FlatSpiralWinding& s, double inductanceH)
{
    if (!Sound(s) || !(inductanceH > 0) || !std::isfinite(inductanceH))
        return std::nullopt;
    // Whole turns added one by one until the next would pass the inductance
    // asked for; then the share of that turn, halving.
    double whole = 0;
    int k = 0;
    for (;; ++k) {
        if (k >= kMostSpiralTurns)
            return std::nullopt;
        const double next = WithPart(s, whole, k, 1);
        if (!std::isfinite(next))
            return std::nullopt;
        if (next >= inductanceH)
            break;
        whole = next;
    }
    double low = 0;
    double high = 1;
    for (int step = 0; step < 100 && high - low > 1e-13; ++step) {
        const double middle = 0.5 * (low + high);
        (WithPart(s, whole, k, middle) < inductanceH ? low : high) = middle;
    }
    return k + 0.5 * (low + high);
}

} // namespace coil::field
