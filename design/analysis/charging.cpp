#include "design/analysis/charging.h"

#include "design/field/portable_math.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace coil::charging {
namespace {

using Matrix = Eigen::Matrix4d;
using Vector = Eigen::Vector4d;

// Steps per period of the faster of the mains and the bank's own ringing
// with the transformer: every step is exact, so this only sets how finely a
// firing between two steps is looked for (by the cubic through both ends and
// their slopes, within a few parts in ten million of the voltage).
constexpr double kStepsPerPeriod = 64;
constexpr double kLeastStepsPerCycle = 400;
constexpr double kMostStepsPerCycle = 20000;
// Bounds on one simulation, for values far from any coil's.
constexpr double kMostSteps = 1e6;
constexpr std::size_t kMostFirings = 200000;
constexpr std::size_t kMostCurveSamples = 1500;
// Cycles the search for a twice-a-cycle setting runs, and of them the
// switch-on's that it does not count.
constexpr int kSearchCycles = 14;
// A setting at which the gap fires this many times in the search's cycles,
// eight times a cycle, fires at least twice in every one: its run stops
// there (a bank far smaller than any coil's may otherwise fire hundreds of
// thousands of times at the low settings).
constexpr std::size_t kSearchMostFirings = 8 * kSearchCycles;
constexpr int kSettlingCycles = 3;
// Twice a cycle but for one miss in the ten cycles counted: a gap that
// fires this often is not one the analysis calls missing.
constexpr double kTwiceShare = 0.95;
constexpr double kLeastSearchedShare = 0.05;
// Levels stepped down through, a fifth apart, then halvings of the step
// found: to within about a thousandth of the voltage.
constexpr int kSearchLevels = 16;
constexpr int kSearchHalvings = 8;

// The state scaled so that each component is the square root of twice an
// energy: a = √L·i, b = √C·v, and the supply's e(t) = √2·V·sin(ωt) carried
// as p = √2·V·√C·sin(ωt), q = √2·V·√C·cos(ωt), so that
//   a' = ω0·p − γ·a − ω0·b,  b' = ω0·a,  p' = ω·q,  q' = −ω·p
// with ω0 = 1/√(L·C) and γ = R/L: L·i' = e − R·i − v, C·v' = i.
struct Circuit {
    double omega = 0; // the mains'
    double omega0 = 0; // the bank's with the transformer's reactance
    double gamma = 0;
    double sqrtC = 0;
    double amplitude = 0; // √2·V·√C
    Matrix a;
};

// "无法计算电容组的充电过程：电源电压 (V) 为 0，应大于 0。"
Fault Refusal(std::string_view what, double value, std::string_view should)
{
    return Fault {Concat("无法计算电容组的充电过程：", what, "为 ", ReadingOf(value), "，", should, "。")};
}

std::optional<Fault> Refused(const Supply& s)
{
    const auto positive = [](double x) { return std::isfinite(x) && x > 0; };
    const auto fault = Refusal;
    if (!positive(s.volts))
        return fault("电源电压 (V) ", s.volts, "应大于 0");
    if (!positive(s.amps))
        return fault("电源电流 (A) ", s.amps, "应大于 0");
    if (!positive(s.mainsHz))
        return fault("市电频率 (Hz) ", s.mainsHz, "应大于 0");
    if (!positive(s.bankF))
        return fault("电容组容量 (F) ", s.bankF, "应大于 0");
    if (!(std::isfinite(s.windingOhm) && s.windingOhm >= 0))
        return fault("变压器绕组电阻 (Ω) ", s.windingOhm, "不能为负");
    return std::nullopt;
}

Outcome<Circuit> CircuitOf(const Supply& s)
{
    if (auto fault = Refused(s))
        return *fault;
    Circuit c;
    c.omega = 2 * std::numbers::pi * s.mainsHz;
    const double inductanceH = s.volts / (c.omega * s.amps);
    c.omega0 = 1 / std::sqrt(inductanceH * s.bankF);
    c.gamma = s.windingOhm / inductanceH;
    c.sqrtC = std::sqrt(s.bankF);
    c.amplitude = std::numbers::sqrt2 * s.volts * c.sqrtC;
    const auto usable = [](double x) { return std::isfinite(x) && x > 0; };
    if (!usable(c.omega) || !usable(inductanceH) || !usable(c.omega0) || !usable(c.sqrtC) || !usable(c.amplitude)
        || !std::isfinite(c.gamma) || !usable(c.omega0 / c.omega) || !usable(c.omega / c.omega0))
        return Fault {Concat("无法计算电容组的充电过程：电源或电容组的数值", kOutOfRange, "。")};
    c.a = Matrix::Zero();
    c.a(0, 0) = -c.gamma;
    c.a(0, 1) = -c.omega0;
    c.a(0, 2) = c.omega0;
    c.a(1, 0) = c.omega0;
    c.a(2, 3) = c.omega;
    c.a(3, 2) = -c.omega;
    return c;
}

// The cubic through both ends of a step and their slopes, at τ/h = s.
double Hermite(double x0, double slope0, double x1, double slope1, double h, double s)
{
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * x0 + (s3 - 2 * s2 + s) * h * slope0 + (-2 * s3 + 3 * s2) * x1
        + (s3 - s2) * h * slope1;
}

class Simulation {
public:
    Simulation(const Circuit& c, const Gap& gap, double stepsPerCycle, double cycles, bool curve,
        std::size_t mostFirings = kMostFirings)
        : m_c(c)
        , m_mostFirings(mostFirings)
        , m_gap(gap)
        , m_h(1 / (c.omega / (2 * std::numbers::pi)) / stepsPerCycle)
        , m_span(cycles * 2 * std::numbers::pi / c.omega)
        , m_curveFrom(curve ? m_span - static_cast<double>(kCurveCycles) * 2 * std::numbers::pi / c.omega : m_span * 2)
        , m_step((c.a * m_h).exp())
        , m_threshold(gap.breakdownV * c.sqrtC)
    {
        const double hz = c.omega / (2 * std::numbers::pi);
        switch (gap.kind) {
        case Gap::Kind::AtBreakdown:
            break;
        case Gap::Kind::Synchronous: {
            // Twice a cycle, at the phase given of each half.
            double phase = std::fmod(gap.phaseDegrees, 180.0);
            if (phase < 0)
                phase += 180;
            m_firstPresentation = phase / 360 / hz;
            m_presentationEvery = 0.5 / hz;
            break;
        }
        case Gap::Kind::Asynchronous:
            m_firstPresentation = 1 / gap.presentationsPerSecond;
            m_presentationEvery = 1 / gap.presentationsPerSecond;
            break;
        }
        // Presentations far closer than the steps fire, to within their own
        // spacing, as soon as the voltage breaks the rotary's gap down.
        if (gap.kind == Gap::Kind::Asynchronous && m_presentationEvery < m_h / 4)
            m_gap.kind = Gap::Kind::AtBreakdown;
        m_out.stepS = m_h;
    }

    Charging Run()
    {
        const double hz = m_c.omega / (2 * std::numbers::pi);
        Vector y(0, 0, 0, m_c.amplitude);
        double t = 0;
        double highest = 0;
        double gapEnergy = 0;
        // What the supply gives is what the gap took, the winding burnt
        // and the bank and the reactance hold at the end: kept so, it is
        // never less than the gap's share, whatever the steps.
        double lost = 0;
        std::size_t curveSteps = 0;
        const std::size_t curveStride = std::max<std::size_t>(1,
            static_cast<std::size_t>(
                std::ceil(static_cast<double>(kCurveCycles) / hz / m_h / static_cast<double>(kMostCurveSamples))));
        Sample(t, y);
        while (t + m_h <= m_span * (1 + 1e-12)) {
            const Vector next = m_step * y;
            const std::optional<double> at = FiringWithin(t, y, next);
            if (!at) {
                lost += 0.5 * m_h * m_c.gamma * (y(0) * y(0) + next(0) * next(0));
                y = next;
                t += m_h;
                highest = std::max(highest, std::fabs(y(1)));
                if (t >= m_curveFrom && curveSteps++ % curveStride == 0)
                    Sample(t, y);
                continue;
            }
            // The state as the gap fires, from the cubics through the step.
            const double s = *at / m_h;
            const double b = Hermite(y(1), m_c.omega0 * y(0), next(1), m_c.omega0 * next(0), m_h, s);
            const double a = Hermite(y(0), Slope(y), next(0), Slope(next), m_h, s);
            const double when = t + *at;
            double sine = 0;
            double cosine = 0;
            portable::SinCos(m_c.omega * when, sine, cosine);
            Vector fired(a, b, m_c.amplitude * sine, m_c.amplitude * cosine);
            lost += 0.5 * *at * m_c.gamma * (y(0) * y(0) + fired(0) * fired(0));
            highest = std::max(highest, std::fabs(b));
            const double left = m_gap.residualShare * b;
            gapEnergy += 0.5 * (b * b - left * left);
            m_out.firings.push_back({when, b / m_c.sqrtC});
            if (when >= m_curveFrom)
                Sample(when, fired);
            fired(1) = left;
            if (when >= m_curveFrom)
                Sample(when, fired);
            y = fired;
            t = when;
            if (m_out.firings.size() >= m_mostFirings)
                break;
        }
        if (m_out.curve.empty() || m_out.curve.back().timeS != t)
            Sample(t, y);
        Summarise(t, highest, gapEnergy, gapEnergy + lost + 0.5 * (y(0) * y(0) + y(1) * y(1)));
        return std::move(m_out);
    }

private:
    double Slope(const Vector& y) const { return m_c.omega0 * y(2) - m_c.gamma * y(0) - m_c.omega0 * y(1); }

    void Sample(double t, const Vector& y)
    {
        if (t < m_curveFrom)
            return;
        m_out.curve.push_back({t, y(1) / m_c.sqrtC, y(2) / m_c.sqrtC});
    }

    double VoltageAt(const Vector& y, const Vector& next, double s) const
    {
        return Hermite(y(1), m_c.omega0 * y(0), next(1), m_c.omega0 * next(0), m_h, s);
    }

    // Where in the step from `y` to `next` (the time from its start) the
    // gap fires, if it does.
    std::optional<double> FiringWithin(double t, const Vector& y, const Vector& next)
    {
        if (m_gap.kind != Gap::Kind::AtBreakdown) {
            while (m_firstPresentation + m_presentationEvery * static_cast<double>(m_presented) <= t + m_h) {
                const double when = m_firstPresentation + m_presentationEvery * static_cast<double>(m_presented++);
                const double s = std::clamp((when - t) / m_h, 0.0, 1.0);
                if (std::fabs(VoltageAt(y, next, s)) >= m_threshold)
                    return s * m_h;
            }
            return std::nullopt;
        }
        // The first moment |v| reaches the breakdown: at the step's end, or
        // at a peak within it (the current, v's slope, changes sign there).
        double upTo = 1;
        if (!(std::fabs(next(1)) >= m_threshold)) {
            if (!(y(0) * next(0) < 0))
                return std::nullopt;
            const double peak = y(0) / (y(0) - next(0));
            if (!(std::fabs(VoltageAt(y, next, peak)) >= m_threshold))
                return std::nullopt;
            upTo = peak;
        }
        double low = 0;
        double high = upTo;
        for (int i = 0; i < 60 && high - low > 1e-15; ++i) {
            const double middle = 0.5 * (low + high);
            (std::fabs(VoltageAt(y, next, middle)) >= m_threshold ? high : low) = middle;
        }
        return high * m_h;
    }

    void Summarise(double span, double highest, double gapEnergy, double supplyEnergy)
    {
        m_out.spanS = span;
        m_out.highestBankV = highest / m_c.sqrtC;
        if (!(span > 0))
            return;
        const double count = static_cast<double>(m_out.firings.size());
        m_out.bangsPerSecond = count / span;
        m_out.gapPowerW = gapEnergy / span;
        m_out.supplyPowerW = supplyEnergy / span;
        if (m_out.firings.empty())
            return;
        m_out.energyPerBangJ = gapEnergy / count;
        std::vector<double> volts;
        volts.reserve(m_out.firings.size());
        for (const Firing& f : m_out.firings)
            volts.push_back(std::fabs(f.voltageV));
        std::sort(volts.begin(), volts.end());
        m_out.leastFiringV = volts.front();
        m_out.mostFiringV = volts.back();
        m_out.typicalFiringV = volts[volts.size() / 2];
    }

    const Circuit& m_c;
    const std::size_t m_mostFirings;
    Gap m_gap;
    const double m_h;
    const double m_span;
    const double m_curveFrom;
    const Matrix m_step;
    const double m_threshold;
    double m_firstPresentation = 0;
    double m_presentationEvery = 0;
    std::size_t m_presented = 0;
    Charging m_out;
};

// Enough steps a cycle for the faster of the mains and the bank's ringing,
// and the cycles that make up `seconds` within the bound on steps (three
// at the least).
struct Plan {
    double stepsPerCycle = 0;
    double cycles = 0;
};

Plan PlanOf(const Circuit& c, double seconds)
{
    const double ringing = std::max(1.0, c.omega0 / c.omega);
    const double steps = std::clamp(std::ceil(kStepsPerPeriod * ringing), kLeastStepsPerCycle, kMostStepsPerCycle);
    const double hz = c.omega / (2 * std::numbers::pi);
    const double cycles = std::max(static_cast<double>(kCurveCycles), std::min(seconds * hz, kMostSteps / steps));
    return {steps, cycles};
}

std::optional<Fault> GapRefused(const Gap& g)
{
    const auto fault = Refusal;
    if (!(g.breakdownV > 0) || std::isnan(g.breakdownV))
        return fault("火花隙的击穿电压 (V) ", g.breakdownV, "应大于 0");
    if (g.kind == Gap::Kind::Synchronous && !std::isfinite(g.phaseDegrees))
        return fault("同步旋转火花隙的放电相位 (°) ", g.phaseDegrees, "应为一个数");
    if (g.kind == Gap::Kind::Asynchronous && !(std::isfinite(g.presentationsPerSecond) && g.presentationsPerSecond > 0))
        return fault("旋转火花隙每秒放电次数 ", g.presentationsPerSecond, "应大于 0");
    if (!(std::fabs(g.residualShare) < 1))
        return fault("放电后留在电容组的电压比例 ", g.residualShare, "应在 −1 和 1 之间");
    return std::nullopt;
}

} // namespace

double SteadyPeakWithoutFiringV(const Supply& s)
{
    const double omega = 2 * std::numbers::pi * s.mainsHz;
    const double xl = s.volts / s.amps;
    const double xc = 1 / (omega * s.bankF);
    return std::numbers::sqrt2 * s.volts * xc / std::hypot(s.windingOhm, xl - xc);
}

Outcome<Charging> SimulateCharging(const Supply& supply, const Gap& gap)
{
    if (auto fault = GapRefused(gap))
        return *fault;
    const Outcome<Circuit> circuit = CircuitOf(supply);
    if (!circuit.ok())
        return circuit.fault();
    const Plan plan = PlanOf(circuit.value(), kSpanS);
    return Simulation(circuit.value(), gap, plan.stepsPerCycle, plan.cycles, true).Run();
}

Outcome<double> HighestVoltageWithoutFiring(const Supply& supply)
{
    const Outcome<Circuit> circuit = CircuitOf(supply);
    if (!circuit.ok())
        return circuit.fault();
    const Plan plan = PlanOf(circuit.value(), kSpanS);
    Gap never;
    never.breakdownV = std::numeric_limits<double>::infinity();
    return Simulation(circuit.value(), never, plan.stepsPerCycle, plan.cycles, false).Run().highestBankV;
}

Outcome<double> TwiceACycleBreakdownV(const Supply& supply, double residualShare)
{
    const Outcome<Circuit> circuit = CircuitOf(supply);
    if (!circuit.ok())
        return circuit.fault();
    const Circuit& c = circuit.value();
    const Plan plan = PlanOf(c, kSpanS);
    const double cycle = 2 * std::numbers::pi / c.omega;
    // Fires twice a cycle, but for a miss now and then, in the cycles after
    // the switch-on's (the last, which the span may cut short, not counted).
    const auto twice = [&](double breakdownV) {
        Gap gap;
        gap.breakdownV = breakdownV;
        gap.residualShare = residualShare;
        const Charging run = Simulation(c, gap, plan.stepsPerCycle, kSearchCycles, false, kSearchMostFirings).Run();
        if (run.firings.size() >= kSearchMostFirings)
            return true;
        const auto counted = std::count_if(run.firings.begin(), run.firings.end(), [&](const Firing& f) {
            const double at = f.timeS / cycle;
            return at >= kSettlingCycles && at < kSearchCycles - 1;
        });
        return static_cast<double>(counted) >= kTwiceShare * 2 * (kSearchCycles - 1 - kSettlingCycles);
    };
    // Above twice the peak the bank never gets. Whether a gap fires twice
    // every cycle need not change only once with its voltage (a setting
    // may miss a cycle where a higher one, firing at another moment, does
    // not), so the highest that does is found by stepping down from there
    // and then halving the step it was found in. A gap that does not fire
    // twice a cycle at a twentieth of the supply's peak is no gap to set
    // (and below it the bank fires so often that the search would crawl).
    const double top = 2 * std::max(SteadyPeakWithoutFiringV(supply), std::numbers::sqrt2 * supply.volts);
    const double bottom = kLeastSearchedShare * std::numbers::sqrt2 * supply.volts;
    if (!std::isfinite(top) || !(top > bottom))
        return Fault {"即使把火花隙调得很小，电容组也不能在每个市电周期放电两次。"};
    const double ratio = std::pow(bottom / top, 1.0 / kSearchLevels);
    double high = top;
    double low = 0;
    for (int level = 1; level <= kSearchLevels; ++level) {
        const double v = level == kSearchLevels ? bottom : top * std::pow(ratio, level);
        if (twice(v)) {
            low = v;
            break;
        }
        high = v;
    }
    if (!(low > 0))
        return Fault {"即使把火花隙调得很小，电容组也不能在每个市电周期放电两次。"};
    for (int i = 0; i < kSearchHalvings; ++i) {
        const double middle = 0.5 * (low + high);
        (twice(middle) ? low : high) = middle;
    }
    return low;
}

} // namespace coil::charging
