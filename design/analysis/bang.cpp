#include "design/analysis/bang.h"

#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace coil::bang {
namespace {

using Matrix = Eigen::Matrix4d;
using Vector = Eigen::Vector4d;

// Steps per period of the faster mode: fine enough for the peaks to be met
// within a fraction of a percent, and every step is exact in any case.
constexpr double kStepsPerPeriod = 48;
constexpr std::size_t kMostSteps = 400000;
// The bang is followed until this share of its energy is left.
constexpr double kEnergyLeft = 1e-3;

// The state scaled so that each component is the square root of twice an
// energy: a = √C2·v1, b = √L2·i1, c = √C·v2, d = √L1·i2. The stored energy
// is then ½(a² + b² + c² + d²) + k·b·d, and without loss the equations
// have entries of the size of the circuits' own angular frequencies.
struct Scale {
    double a, b, c, d;
};

Scale ScaleOf(const CoupledCircuits& c)
{
    return {std::sqrt(c.primaryCapacitanceF), std::sqrt(c.primaryInductanceH), std::sqrt(c.secondaryCapacitanceF),
        std::sqrt(c.secondaryInductanceH)};
}

// y' = A·y for two series RLC circuits coupled by M = k·√(L1·L2):
//   C2·v1' = −i1,   L2·i1' + M·i2' = v1 − R1·i1,
//   C·v2'  = −i2,   L1·i2' + M·i1' = v2 − R2·i2
// (Terman, Radio Engineers' Handbook, 1943, §3 coupled circuits). In the
// scaled state the inductive pair is [1 k; k 1]·[b' d'] = [ωp·a − γ1·b,
// ωs·c − γ2·d] with ωp = 1/√(L2·C2), ωs = 1/√(L1·C), γ1 = R1/L2, γ2 = R2/L1.
Matrix SystemMatrix(const CoupledCircuits& c)
{
    const double wp = 1 / std::sqrt(c.primaryInductanceH * c.primaryCapacitanceF);
    const double ws = 1 / std::sqrt(c.secondaryInductanceH * c.secondaryCapacitanceF);
    const double g1 = c.primaryResistanceOhm / c.primaryInductanceH;
    const double g2 = c.secondaryResistanceOhm / c.secondaryInductanceH;
    const double k = c.coupling;
    const double s = 1 / (1 - k * k);
    Matrix a = Matrix::Zero();
    a(0, 1) = -wp;
    a(2, 3) = -ws;
    a(1, 0) = s * wp;
    a(1, 1) = -s * g1;
    a(1, 2) = -s * k * ws;
    a(1, 3) = s * k * g2;
    a(3, 0) = -s * k * wp;
    a(3, 1) = s * k * g1;
    a(3, 2) = s * ws;
    a(3, 3) = -s * g2;
    return a;
}

Sample SampleOf(const Scale& scale, const Vector& y, double t)
{
    return {t, y(0) / scale.a, y(1) / scale.b, y(2) / scale.c, y(3) / scale.d};
}

double PrimaryEnergy(const Vector& y) { return 0.5 * (y(0) * y(0) + y(1) * y(1)); }

// The two angular frequencies of the lossless pair, from
// (1 − k²)·ω⁴ − (ωp² + ωs²)·ω² + ωp²·ωs² = 0.
std::pair<double, double> Modes(const CoupledCircuits& c)
{
    const double p = 1 / (c.primaryInductanceH * c.primaryCapacitanceF);
    const double s = 1 / (c.secondaryInductanceH * c.secondaryCapacitanceF);
    const double q = 1 - c.coupling * c.coupling;
    const double root = std::sqrt((p - s) * (p - s) + 4 * c.coupling * c.coupling * p * s);
    // The smaller root written without cancellation: ω−² = 2·p·s / (p + s + root).
    const double lower = std::sqrt(2 * p * s / (p + s + root));
    const double upper = std::sqrt((p + s + root) / (2 * q));
    return {lower, upper};
}

// The τ in [0, span] from `y` on where f(exp(A·τ)·y) is least: golden
// section, to a millionth of the span.
template<class Objective>
std::pair<double, Vector> Least(const Matrix& a, const Vector& y, double span, const Objective& f)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const auto at = [&](double t) -> Vector { return (a * t).exp() * y; };
    double low = 0;
    double high = span;
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double fLeft = f(at(left));
    double fRight = f(at(right));
    while (high - low > 1e-6 * span) {
        if (fLeft <= fRight) {
            high = right;
            right = left;
            fRight = fLeft;
            left = high - ratio * (high - low);
            fLeft = f(at(left));
        } else {
            low = left;
            left = right;
            fLeft = fRight;
            right = low + ratio * (high - low);
            fRight = f(at(right));
        }
    }
    const double t = 0.5 * (low + high);
    return {t, at(t)};
}

std::optional<Fault> Refused(const CoupledCircuits& c)
{
    const auto positive = [](double x) { return std::isfinite(x) && x > 0; };
    const auto notNegative = [](double x) { return std::isfinite(x) && x >= 0; };
    const auto fault = [](std::string_view what, double value, std::string_view should) {
        return Fault {Concat("无法计算一次放电：", what, "为 ", ReadingOf(value), "，", should, "。")};
    };
    if (!positive(c.primaryCapacitanceF))
        return fault("电容组容量 C2 (F) ", c.primaryCapacitanceF, "应大于 0");
    if (!positive(c.primaryInductanceH))
        return fault("初级电感 (H) ", c.primaryInductanceH, "应大于 0");
    if (!positive(c.secondaryInductanceH))
        return fault("次级电感 L1 (H) ", c.secondaryInductanceH, "应大于 0");
    if (!positive(c.secondaryCapacitanceF))
        return fault("次级等效电容 (F) ", c.secondaryCapacitanceF, "应大于 0");
    if (!notNegative(c.primaryResistanceOhm))
        return fault("初级回路电阻 (Ω) ", c.primaryResistanceOhm, "不能为负");
    if (!notNegative(c.secondaryResistanceOhm))
        return fault("次级电阻 (Ω) ", c.secondaryResistanceOhm, "不能为负");
    if (!(c.coupling > 0 && c.coupling < 1))
        return fault("耦合系数 k ", c.coupling, "应在 0 和 1 之间");
    if (!positive(c.firingVoltageV))
        return fault("点火电压 (V) ", c.firingVoltageV, "应大于 0");
    // Values far from any coil's make frequencies beyond the range of
    // numbers (or steps that would never end).
    const double wp = 1 / std::sqrt(c.primaryInductanceH * c.primaryCapacitanceF);
    const double ws = 1 / std::sqrt(c.secondaryInductanceH * c.secondaryCapacitanceF);
    const double energy = 0.5 * c.primaryCapacitanceF * c.firingVoltageV * c.firingVoltageV;
    if (!positive(wp) || !positive(ws) || !positive(energy)
        || !positive(c.primaryResistanceOhm / c.primaryInductanceH + 1)
        || !positive(c.secondaryResistanceOhm / c.secondaryInductanceH + 1))
        return Fault {Concat("无法计算一次放电：初级或次级的数值", kOutOfRange, "。")};
    return std::nullopt;
}

} // namespace

double PrimaryEnergyJ(const CoupledCircuits& c, const Sample& s)
{
    return 0.5
        * (c.primaryCapacitanceF * s.primaryVoltageV * s.primaryVoltageV
            + c.primaryInductanceH * s.primaryCurrentA * s.primaryCurrentA);
}

double SecondaryEnergyJ(const CoupledCircuits& c, const Sample& s)
{
    return 0.5
        * (c.secondaryCapacitanceF * s.secondaryVoltageV * s.secondaryVoltageV
            + c.secondaryInductanceH * s.secondaryCurrentA * s.secondaryCurrentA);
}

double TotalEnergyJ(const CoupledCircuits& c, const Sample& s)
{
    const double mutualH = c.coupling * std::sqrt(c.primaryInductanceH * c.secondaryInductanceH);
    return PrimaryEnergyJ(c, s) + SecondaryEnergyJ(c, s) + mutualH * s.primaryCurrentA * s.secondaryCurrentA;
}

Outcome<Bang> SimulateBang(const CoupledCircuits& c)
{
    if (const auto fault = Refused(c))
        return *fault;
    Bang out;
    const Scale scale = ScaleOf(c);
    const Matrix a = SystemMatrix(c);
    const auto [lower, upper] = Modes(c);
    out.lowerModeHz = lower / (2 * std::numbers::pi);
    out.upperModeHz = upper / (2 * std::numbers::pi);
    const double beatS = 2 * std::numbers::pi / (upper - lower);
    out.firstNotchS = beatS / 2;
    out.initialEnergyJ = 0.5 * c.primaryCapacitanceF * c.firingVoltageV * c.firingVoltageV;
    out.losslessPeakVoltageV = c.firingVoltageV * std::sqrt(c.primaryCapacitanceF / c.secondaryCapacitanceF);

    const double h = 2 * std::numbers::pi / upper / kStepsPerPeriod;
    out.stepS = h;
    const double wanted = (static_cast<double>(kMostNotches) + 0.25) * beatS;
    const std::size_t steps = static_cast<std::size_t>(std::min(std::ceil(wanted / h), double(kMostSteps)));
    const Matrix step = (a * h).exp();
    const std::size_t stride = std::max<std::size_t>(1, (steps + kMostSamples - 1) / kMostSamples);

    // The primary's energy at every step; the local minima and the peaks are
    // kept with the state a step before them, to be found exactly after.
    std::vector<double> primary;
    primary.reserve(steps + 1);
    // ∫ b² dt by the trapezoid rule at every step: at 48 steps a period
    // within about a thousandth of the exact integral.
    std::vector<double> heating;
    heating.reserve(steps + 1);
    double heated = 0;
    struct Candidate {
        std::size_t index;
        Vector before;
    };
    std::vector<Candidate> minima;
    Candidate voltagePeak {0, Vector::Zero()};
    Candidate currentPeak {0, Vector::Zero()};
    double largestV2 = 0;
    double largestI1 = 0;

    Vector y(scale.a * c.firingVoltageV, 0, 0, 0);
    Vector previous = y;
    Vector beforePrevious = y;
    const double stopBelow = kEnergyLeft * out.initialEnergyJ;
    std::size_t n = 0;
    for (;; ++n) {
        primary.push_back(PrimaryEnergy(y));
        if (n > 0)
            heated += 0.5 * h * (previous(1) * previous(1) + y(1) * y(1));
        heating.push_back(heated);
        if (n % stride == 0)
            out.samples.push_back(SampleOf(scale, y, n * h));
        if (n >= 2 && primary[n - 1] < primary[n - 2] && primary[n - 1] <= primary[n])
            minima.push_back({n - 1, beforePrevious});
        if (std::fabs(y(2)) > largestV2) {
            largestV2 = std::fabs(y(2));
            voltagePeak = {n, previous};
        }
        if (std::fabs(y(1)) > largestI1) {
            largestI1 = std::fabs(y(1));
            currentPeak = {n, previous};
        }
        const double energy = 0.5 * y.squaredNorm() + c.coupling * y(1) * y(3);
        if (n >= steps || energy < stopBelow)
            break;
        beforePrevious = previous;
        previous = y;
        y = step * y;
    }
    out.endS = n * h;
    if (out.samples.back().timeS != out.endS)
        out.samples.push_back(SampleOf(scale, y, out.endS));
    out.primaryCurrentSquaredA2S = heated / (scale.b * scale.b);

    // A notch is a minimum of the primary's energy that no other within a
    // quarter of the beat undercuts: the ripple at twice the carrier in
    // between is no notch.
    const auto window = static_cast<std::size_t>(std::max(1.0, std::round(beatS / 4 / h)));
    for (const Candidate& m : minima) {
        const std::size_t from = m.index > window ? m.index - window : 0;
        const std::size_t to = std::min(primary.size() - 1, m.index + window);
        if (*std::min_element(primary.begin() + from, primary.begin() + to + 1) < primary[m.index])
            continue;
        if (m.index + window > primary.size() - 1 && !out.notches.empty())
            break; // the bang was not followed far enough to know
        const auto [t, state] = Least(a, m.before, 2 * h, [](const Vector& s) { return PrimaryEnergy(s); });
        const double time = (m.index - 1) * h + t;
        if (!out.notches.empty() && time - out.notches.back().timeS < beatS / 4)
            continue;
        out.notches.push_back({time, PrimaryEnergy(state), 0.5 * (state(2) * state(2) + state(3) * state(3)),
            heating[m.index] / (scale.b * scale.b), state(0) / scale.a});
        if (out.notches.size() == kMostNotches)
            break;
    }

    // The peaks exactly, from a step before the largest sample.
    const auto peak = [&](const Candidate& at, int component, double scaleOf, double& value, double& when) {
        if (at.index == 0) {
            value = std::fabs(at.before(component)) / scaleOf;
            when = 0;
            return;
        }
        const auto [t, state]
            = Least(a, at.before, 2 * h, [component](const Vector& s) { return -std::fabs(s(component)); });
        value = std::fabs(state(component)) / scaleOf;
        when = (at.index - 1) * h + t;
    };
    peak(voltagePeak, 2, scale.c, out.secondaryPeakVoltageV, out.secondaryPeakTimeS);
    double unused = 0;
    peak(currentPeak, 1, scale.b, out.primaryPeakCurrentA, unused);
    return out;
}

} // namespace coil::bang
