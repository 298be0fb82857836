#include "design/field/portable_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

// The methods and their constants are those of fdlibm (Sun Microsystems,
// 1993), which the BSDs' and musl's C libraries still use: its notice reads
//
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely
//   granted, provided that this notice is preserved.
//
// Written again here in C++; the cosine's kernel is FreeBSD's later form.
// The tangent's reduction by π/2 is Cody and Waite's in three parts, which
// holds for every angle the field model makes (a few turns at most); far out
// it stays the same everywhere, only less exact.

namespace coil::portable {
namespace {

std::int32_t High(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<std::int32_t>(bits >> 32);
}

std::uint32_t Low(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<std::uint32_t>(bits);
}

double WithHigh(double x, std::int32_t high)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | (bits & 0xFFFFFFFF);
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ln 2 in two parts, the first with its low 32 bits zero.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
// The series of log((1+s)/(1−s)) = 2s + Lg1·s³ + …, fitted on |s| < 0.1716.
constexpr double kLg1 = 6.666666666666735130e-01;
constexpr double kLg2 = 3.999999999940941908e-01;
constexpr double kLg3 = 2.857142874366239149e-01;
constexpr double kLg4 = 2.222219843214978396e-01;
constexpr double kLg5 = 1.818357216161805012e-01;
constexpr double kLg6 = 1.531383769920937332e-01;
constexpr double kLg7 = 1.479819860511658591e-01;

// sin and cos on [−π/4, π/4].
constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

// 2/π, and π/2 in three parts of 33 bits with what each leaves over.
constexpr double kInvPio2 = 6.36619772367581382433e-01;
constexpr double kPio2_1 = 1.57079632673412561417e+00;
constexpr double kPio2_1t = 6.07710050650619224932e-11;
constexpr double kPio2_2 = 6.07710050630396597660e-11;
constexpr double kPio2_2t = 2.02226624879595063154e-21;
constexpr double kPio2_3 = 2.02226624871116645580e-21;
constexpr double kPio2_3t = 8.47842766036889956997e-32;

// atan(0.5), atan(1), atan(1.5), atan(∞) in two parts, and the series.
constexpr double kAtanHi[]
    = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr double kAtanLo[]
    = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17, 6.12323399573676603587e-17};
constexpr double kAT[] = {3.33333333333329318027e-01, -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02, -7.69187620504482999495e-02, 6.66107313738753120669e-02,
    -5.83357013379057348645e-02, 4.97687799461593236017e-02, -3.65315727442169155270e-02, 1.62858201153657823623e-02};

constexpr double kPiO2 = 1.5707963267948965580e+00;
constexpr double kPiO4 = 7.8539816339744827900e-01;
constexpr double kPi = 3.1415926535897931160e+00;
constexpr double kPiLo = 1.2246467991473531772e-16;

// sin(x + y) for |x + y| ≤ π/4, y the part of x below its last bit
// (`withTail` false: y is zero).
double KernelSin(double x, double y, bool withTail)
{
    if ((High(x) & 0x7fffffff) < 0x3e400000) // |x| < 2^-27: sin x rounds to x
        return x;
    const double z = x * x;
    const double v = z * x;
    const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
    if (!withTail)
        return x + v * (kS1 + z * r);
    return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

// cos(x + y) for |x + y| ≤ π/4.
double KernelCos(double x, double y)
{
    const double z = x * x;
    double w = z * z;
    const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
    const double hz = 0.5 * z;
    w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x less its nearest multiple n·π/2, as y0 + y1; n modulo 4.
int ReducedByHalfPi(double x, double& y0, double& y1)
{
    double t = std::fabs(x);
    // Far beyond any angle the model makes: a whole number of turns off
    // first (exactly, by a 2π that is not), so that the rest stays finite.
    if (t > 0x1p50)
        t = std::fmod(t, 2 * kPi);
    // Below 3π/4, as most of the model's angles are, the multiple is one.
    double n = High(t) < 0x4002d97c ? 1.0 : std::floor(t * kInvPio2 + 0.5);
    double r = t - n * kPio2_1;
    double w = n * kPio2_1t;
    const std::int32_t exponent = (High(t) >> 20) & 0x7ff;
    y0 = r - w;
    // Where the first part cancelled many bits, the next parts of π/2 give
    // them back.
    if (exponent - ((High(y0) >> 20) & 0x7ff) > 16) {
        double before = r;
        w = n * kPio2_2;
        r = before - w;
        w = n * kPio2_2t - ((before - r) - w);
        y0 = r - w;
        if (exponent - ((High(y0) >> 20) & 0x7ff) > 49) {
            before = r;
            w = n * kPio2_3;
            r = before - w;
            w = n * kPio2_3t - ((before - r) - w);
            y0 = r - w;
        }
    }
    y1 = (r - y0) - w;
    if (x < 0) {
        y0 = -y0;
        y1 = -y1;
        n = -n;
    }
    // n is a whole number; the quarter turns it counts, modulo a full turn.
    return (std::fabs(n) < 0x1p30 ? static_cast<int>(n) : static_cast<int>(std::fmod(n, 4.0))) & 3;
}

double Atan(double x)
{
    const std::int32_t hx = High(x);
    const std::int32_t ix = hx & 0x7fffffff;
    if (ix >= 0x44100000) { // |x| ≥ 2^66, or not a number
        if (std::isnan(x))
            return x + x;
        return hx > 0 ? kAtanHi[3] + kAtanLo[3] : -kAtanHi[3] - kAtanLo[3];
    }
    int id = -1;
    if (ix < 0x3fdc0000) { // |x| < 0.4375
        if (ix < 0x3e200000) // |x| < 2^-29
            return x;
    } else {
        x = std::fabs(x);
        if (ix < 0x3ff30000) { // |x| < 1.1875
            if (ix < 0x3fe60000) { // 7/16 ≤ |x| < 11/16
                id = 0;
                x = (2.0 * x - 1.0) / (2.0 + x);
            } else { // 11/16 ≤ |x| < 19/16
                id = 1;
                x = (x - 1.0) / (x + 1.0);
            }
        } else if (ix < 0x40038000) { // |x| < 2.4375
            id = 2;
            x = (x - 1.5) / (1.0 + 1.5 * x);
        } else { // 2.4375 ≤ |x| < 2^66
            id = 3;
            x = -1.0 / x;
        }
    }
    const double z = x * x;
    const double w = z * z;
    const double s1 = z * (kAT[0] + w * (kAT[2] + w * (kAT[4] + w * (kAT[6] + w * (kAT[8] + w * kAT[10])))));
    const double s2 = w * (kAT[1] + w * (kAT[3] + w * (kAT[5] + w * (kAT[7] + w * kAT[9]))));
    if (id < 0)
        return x - x * (s1 + s2);
    const double r = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
    return hx < 0 ? -r : r;
}

} // namespace

double Log(double x)
{
    std::int32_t hx = High(x);
    const std::uint32_t lx = Low(x);
    int k = 0;
    if (hx < 0x00100000) { // below the least normal, or negative
        if (((hx & 0x7fffffff) | static_cast<std::int32_t>(lx)) == 0)
            return -kInfinity;
        if (hx < 0)
            return kNaN;
        k -= 54; // a subnormal: scaled up
        x *= 0x1p54;
        hx = High(x);
    }
    if (hx >= 0x7ff00000)
        return x + x;
    k += (hx >> 20) - 1023;
    hx &= 0x000fffff;
    // x = 2^k·m with m in [√2/2, √2).
    const std::int32_t i = (hx + 0x95f64) & 0x100000;
    x = WithHigh(x, hx | (i ^ 0x3ff00000));
    k += i >> 20;
    const double f = x - 1.0;
    const double dk = k;
    if ((0x000fffff & (2 + hx)) < 3) { // |f| < 2^-20
        if (f == 0)
            return k == 0 ? 0.0 : dk * kLn2Hi + dk * kLn2Lo;
        const double r = f * f * (0.5 - 0.33333333333333333 * f);
        return k == 0 ? f - r : dk * kLn2Hi - ((r - dk * kLn2Lo) - f);
    }
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (kLg2 + w * (kLg4 + w * kLg6));
    const double t2 = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
    const double r = t2 + t1;
    if (((hx - 0x6147a) | (0x6b851 - hx)) > 0) {
        const double hfsq = 0.5 * f * f;
        return k == 0 ? f - (hfsq - s * (hfsq + r)) : dk * kLn2Hi - ((hfsq - (s * (hfsq + r) + dk * kLn2Lo)) - f);
    }
    return k == 0 ? f - s * (f - r) : dk * kLn2Hi - ((s * (f - r) - dk * kLn2Lo) - f);
}

double Sin(double x)
{
    if (!std::isfinite(x))
        return kNaN;
    if ((High(x) & 0x7fffffff) <= 0x3fe921fb) // |x| ≲ π/4
        return KernelSin(x, 0.0, false);
    double y0, y1;
    switch (ReducedByHalfPi(x, y0, y1)) {
    case 0:
        return KernelSin(y0, y1, true);
    case 1:
        return KernelCos(y0, y1);
    case 2:
        return -KernelSin(y0, y1, true);
    default:
        return -KernelCos(y0, y1);
    }
}

double Cos(double x)
{
    if (!std::isfinite(x))
        return kNaN;
    const std::int32_t ix = High(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb) // |x| ≲ π/4
        return ix < 0x3e46a09e ? 1.0 : KernelCos(x, 0.0); // below 2^-27·√2 cos x rounds to 1
    double y0, y1;
    switch (ReducedByHalfPi(x, y0, y1)) {
    case 0:
        return KernelCos(y0, y1);
    case 1:
        return -KernelSin(y0, y1, true);
    case 2:
        return -KernelCos(y0, y1);
    default:
        return KernelSin(y0, y1, true);
    }
}

void SinCos(double x, double& sine, double& cosine)
{
    if (!std::isfinite(x)) {
        sine = cosine = kNaN;
        return;
    }
    const std::int32_t ix = High(x) & 0x7fffffff;
    if (ix <= 0x3fe921fb) { // |x| ≲ π/4
        sine = KernelSin(x, 0.0, false);
        cosine = ix < 0x3e46a09e ? 1.0 : KernelCos(x, 0.0);
        return;
    }
    double y0, y1;
    const int quadrant = ReducedByHalfPi(x, y0, y1);
    const double s = KernelSin(y0, y1, true);
    const double c = KernelCos(y0, y1);
    switch (quadrant) {
    case 0:
        sine = s;
        cosine = c;
        break;
    case 1:
        sine = c;
        cosine = -s;
        break;
    case 2:
        sine = -s;
        cosine = -c;
        break;
    default:
        sine = -c;
        cosine = s;
    }
}

double Atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (x == 1.0)
        return Atan(y);
    const int m = (std::signbit(y) ? 1 : 0) | (std::signbit(x) ? 2 : 0); // 2·sign(x) + sign(y)
    if (y == 0) {
        switch (m) {
        case 0:
        case 1:
            return y;
        case 2:
            return kPi;
        default:
            return -kPi;
        }
    }
    if (x == 0)
        return m & 1 ? -kPiO2 : kPiO2;
    if (std::isinf(x)) {
        if (std::isinf(y)) {
            switch (m) {
            case 0:
                return kPiO4;
            case 1:
                return -kPiO4;
            case 2:
                return 3.0 * kPiO4;
            default:
                return -3.0 * kPiO4;
            }
        }
        switch (m) {
        case 0:
            return 0.0;
        case 1:
            return -0.0;
        case 2:
            return kPi;
        default:
            return -kPi;
        }
    }
    if (std::isinf(y))
        return m & 1 ? -kPiO2 : kPiO2;
    const int k = ((High(y) & 0x7fffffff) - (High(x) & 0x7fffffff)) >> 20;
    double z;
    if (k > 60) // |y/x| > 2^60
        z = kPiO2 + 0.5 * kPiLo;
    else if ((m & 2) && k < -60) // |y|/x < −2^60
        z = 0.0;
    else
        z = Atan(std::fabs(y / x));
    switch (m) {
    case 0:
        return z;
    case 1:
        return -z;
    case 2:
        return kPi - (z - kPiLo);
    default:
        return (z - kPiLo) - kPi;
    }
}

double Acos(double x)
{
    if (!(std::fabs(x) <= 1))
        return kNaN;
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Hypot(double x, double y)
{
    x = std::fabs(x);
    y = std::fabs(y);
    if (std::isinf(x) || std::isinf(y))
        return kInfinity;
    if (std::isnan(x) || std::isnan(y))
        return kNaN;
    if (x < y)
        std::swap(x, y);
    // The smaller beneath the larger's last bit: the larger is the length.
    if (y <= x * 0x1p-60)
        return x;
    // Squares kept within range, by powers of two, which are exact.
    if (x > 0x1p500)
        return 0x1p600 * std::sqrt((x * 0x1p-600) * (x * 0x1p-600) + (y * 0x1p-600) * (y * 0x1p-600));
    if (y < 0x1p-500)
        return 0x1p-600 * std::sqrt((x * 0x1p600) * (x * 0x1p600) + (y * 0x1p600) * (y * 0x1p600));
    return std::sqrt(x * x + y * y);
}

} // namespace coil::portable
