#include "design/field/rings.h"

#include "design/field/gauss.h"
#include "design/field/portable_math.h"

#include <array>
#include <cmath>

namespace coil::field {
namespace {

// Both ring kernels come from the arithmetic-geometric mean of the greatest
// and least distance, D and d (Gauss 1799; King, "On the direct numerical
// calculation of elliptic functions and integrals", 1924): with a0 = D,
// b0 = d, a(n+1) = (an + bn)/2, b(n+1) = √(an bn), K(k) = πD / (2 AGM) for
// k² = 1 − (d/D)². It converges quadratically: five or six steps for rings
// an element apart, two or three for far ones.
constexpr double kAgmTolerance = 1e-15;
constexpr int kAgmSteps = 40; // the tolerance is met long before, even at d/D = 1e-300

double Agm(double a, double b)
{
    for (int step = 0; step < kAgmSteps && a - b > kAgmTolerance * a; ++step) {
        const double mean = 0.5 * (a + b);
        b = std::sqrt(a * b);
        a = mean;
    }
    return 0.5 * (a + b);
}

} // namespace

double EllipticK(double complementaryModulus) { return 0.5 * kPi / Agm(1.0, complementaryModulus); }

double RingPotentialPerCharge(double r, double z, double rho, double zeta)
{
    const double dz = z - zeta;
    const double sum = r + rho;
    const double difference = r - rho;
    const double greatest = std::sqrt(sum * sum + dz * dz);
    const double least = std::sqrt(difference * difference + dz * dz);
    return 1.0 / Agm(greatest, least);
}

double RingMutualInductanceH(double radius1M, double radius2M, double axialDistanceM)
{
    // Maxwell (Treatise, 1873, Art. 701): M = μ0 √(ab) [(2/k − k) K(k) − (2/k) E(k)],
    // k² = 4ab / ((a + b)² + z²). Written with the AGM sequence, where
    // E = K (1 − Σ(n≥0) 2^(n−1) cn²), c0 = k, c(n+1) = cn² / (4 a(n+1))
    // (Abramowitz & Stegun 1964, 17.6), the bracket is (2/k) K Σ(n≥1) 2^(n−1) cn²:
    // a sum of positive terms, so far rings (M → μ0 π a²b² / (2z³)) keep every
    // digit. With D = √((a + b)² + z²) this is M = μ0 D K(k) Σ(n≥1) 2^(n−1) cn²
    // on the AGM of 1 and k' = d/D.
    const double a = radius1M;
    const double b = radius2M;
    const double z = axialDistanceM;
    const double greatest = std::sqrt((a + b) * (a + b) + z * z);
    const double least = std::sqrt((a - b) * (a - b) + z * z);
    // From n = 1: a1 = (1 + k')/2, b1 = √k', and c1 = (1 − k')/2 without
    // cancellation, since D − d = 4ab / (D + d).
    const double complementary = least / greatest;
    double an = 0.5 * (1.0 + complementary);
    double bn = std::sqrt(complementary);
    double c = 2.0 * a * b / (greatest * (greatest + least));
    double weight = 1.0; // 2^(n−1)
    double sum = 0;
    for (int step = 0; step < kAgmSteps; ++step) {
        sum += weight * c * c;
        const double mean = 0.5 * (an + bn);
        bn = std::sqrt(an * bn);
        an = mean;
        c = c * c / (4.0 * an);
        weight *= 2.0;
        if (weight * c * c <= kAgmTolerance * sum)
            break;
    }
    const double k = 0.5 * kPi / (0.5 * (an + bn)); // K(k) on the AGM so far, converged with the sum
    return kMu0HPerM * greatest * k * sum;
}

double BandMutualInductanceH(double radiusM, double widthM, double centreDistanceM)
{
    // Points of the two bands stand x = d + t apart, t spread over [−w, w]
    // with the triangular weight (w − |t|)/w², so the mean is
    // ∫ M(|x|) (w − |x − d|)/w² dx over [d − w, d + w]. M(x) is analytic but
    // at x = 0, where it peaks as −μ0 a ln x (Maxwell, Treatise, 1873,
    // Art. 705), and at x = ±2ia, so Gauss's rule is used on pieces no
    // longer than their distance from 0 or than a, each to about twelve
    // digits. Within 1.5 widths the peak is taken out: the mean of ln|x| is
    // the logarithm of the two bands' geometric mean distance in closed form
    // (Grover, Inductance Calculations, 1946, ch. 3), and only the continuous
    // rest M(x) + μ0 a ln x is integrated.
    const double a = radiusM;
    const double w = widthM;
    const double d = std::fabs(centreDistanceM);
    const bool peaked = d < 1.5 * w;
    const double logCoefficient = kMu0HPerM * a;
    const auto weighted = [&](double x) {
        double m = RingMutualInductanceH(a, a, x);
        if (peaked)
            m += logCoefficient * portable::Log(std::fabs(x));
        return m * (w - std::fabs(x - d)) / (w * w);
    };
    // Over [from, to] on one side of 0 (sign ±1 gives the side).
    const auto piece = [&](double from, double to, double sign) {
        double sum = 0;
        for (double u = from; u < to;) {
            const double v = std::min(to, u + std::max(u, a));
            for (int k = 0; k < kGauss8.size; ++k)
                sum += (v - u) * kGauss8.weight[k] * weighted(sign * (u + (v - u) * kGauss8.node[k]));
            u = v;
        }
        return sum;
    };
    double sum = 0;
    // The weight's two slopes, each cut where x changes sign.
    for (const auto& [from, to] : {std::array<double, 2> {d - w, d}, std::array<double, 2> {d, d + w}}) {
        if (from >= 0) {
            sum += piece(from, to, 1);
        } else {
            sum += piece(0, -from, -1);
            sum += piece(0, to, 1);
        }
    }
    if (peaked) {
        // Mean of ln|x| over the triangle: [G(d + w) − 2G(d) + G(d − w)] / w²,
        // G(u) = u² ln|u| / 2 − 3u²/4 its second antiderivative.
        const auto g = [](double u) { return u == 0 ? 0.0 : 0.5 * u * u * portable::Log(std::fabs(u)) - 0.75 * u * u; };
        sum -= logCoefficient * (g(d + w) - 2 * g(d) + g(d - w)) / (w * w);
    }
    return sum;
}

} // namespace coil::field
