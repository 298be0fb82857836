#include "design/field/solver.h"

#include "design/field/capacitance.h"
#include "design/field/layout.h"
#include "design/field/rings.h"

#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <Eigen/Eigenvalues>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace coil::field {
namespace {

using Eigen::MatrixXd;

// The mesh's own defaults are the coarsest resolution; the finer ones cut
// every body in proportion to the winding's sections.
constexpr Resolution kCoarsest;
static_assert(kCoarsest.sections == kSections.front());

Resolution ResolutionFor(int sections)
{
    const double scale = sections / static_cast<double>(kCoarsest.sections);
    Resolution resolution;
    resolution.sections = sections;
    resolution.sphereElements = static_cast<int>(std::lround(kCoarsest.sphereElements * scale));
    resolution.toroidElements = static_cast<int>(std::lround(kCoarsest.toroidElements * scale));
    resolution.annulusElements = static_cast<int>(std::lround(kCoarsest.annulusElements * scale));
    return resolution;
}

// The sections' inductance matrix, henry: each section a band of the
// winding's current sheet carrying its share of the turns, two sections'
// mutual inductance Maxwell's for rings averaged over both bands. The sum of
// all entries is then the whole sheet's inductance (Lorenz 1879; Nagaoka
// 1909), at any number of sections.
MatrixXd SectionInductance(double radius, double height, double turns, int sections)
{
    const double width = height / sections;
    std::vector<double> apart(static_cast<std::size_t>(sections));
    for (int k = 0; k < sections; ++k)
        apart[static_cast<std::size_t>(k)] = BandMutualInductanceH(radius, width, k * width);
    const double perSection = turns / sections;
    MatrixXd l(sections, sections);
    for (int i = 0; i < sections; ++i)
        for (int j = 0; j < sections; ++j)
            l(i, j) = perSection * perSection * apart[static_cast<std::size_t>(std::abs(i - j))];
    return l;
}

struct Resonance {
    double fundamentalHz = 0;
    double secondHz = 0;
    double inductanceH = 0;
};

// The winding's modes: with section currents I and joint charges Q,
// dQ/dt = B I and L dI/dt = −Bᵀ V = −Bᵀ C⁻¹ Q, so Bᵀ C⁻¹ B I = ω² L I
// (B: each section's current leaves the joint below it and enters the one
// above; the base joint is grounded, the top one open): the normal modes of
// a lossless LC network. Both sides are symmetric and positive definite.
struct Network {
    MatrixXd l;
    MatrixXd incidence;
    Eigen::LLT<MatrixXd> capacitance;
    MatrixXd stiffness;
};

Outcome<Network> NetworkAt(const Layout& layout, double turns, int sections)
{
    const std::vector<double> rows
        = JointCapacitanceF(CoilMesh(layout, ResolutionFor(sections)), sections, true, layout.ceiling);
    const MatrixXd c = Eigen::Map<const MatrixXd>(rows.data(), sections, sections);
    Network n;
    n.l = SectionInductance(layout.radius, layout.zHigh - layout.zLow, turns, sections);
    n.incidence = MatrixXd::Zero(sections, sections);
    for (int k = 0; k < sections; ++k) {
        n.incidence(k, k) = 1;
        if (k > 0)
            n.incidence(k - 1, k) = -1;
    }
    n.capacitance.compute(c);
    if (n.capacitance.info() != Eigen::Success)
        return Fault {"线圈各节的电容矩阵不是正定的，无法计算线圈的谐振。"};
    n.stiffness = n.incidence.transpose() * n.capacitance.solve(n.incidence);
    return n;
}

Outcome<Resonance> ResonanceOf(const Network& n)
{
    const Eigen::GeneralizedSelfAdjointEigenSolver<MatrixXd> modes(
        0.5 * (n.stiffness + n.stiffness.transpose()), n.l, Eigen::EigenvaluesOnly);
    if (modes.info() != Eigen::Success)
        return Fault {"线圈的谐振方程没有解，无法计算线圈的谐振。"};
    const auto& squares = modes.eigenvalues();
    Resonance resonance;
    resonance.fundamentalHz = std::sqrt(std::max(0.0, squares(0))) / (2 * kPi);
    resonance.secondHz = std::sqrt(std::max(0.0, squares(1))) / (2 * kPi);
    resonance.inductanceH = n.l.sum();
    if (!std::isfinite(resonance.secondHz) || !std::isfinite(resonance.inductanceH) || !(resonance.fundamentalHz > 0))
        return Fault {"线圈的谐振频率超出了可计算的范围。"};
    return resonance;
}

// The fundamental's voltages at the joints as shares of the top's: V = C⁻¹·Q
// with Q = B·I/ω, the currents I the mode's vector; ω drops out. Solved
// apart from the frequencies, which stay exactly as without it.
Outcome<std::vector<double>> VoltageSharesOf(const Network& n)
{
    const Eigen::GeneralizedSelfAdjointEigenSolver<MatrixXd> modes(
        0.5 * (n.stiffness + n.stiffness.transpose()), n.l, Eigen::ComputeEigenvectors);
    if (modes.info() != Eigen::Success)
        return Fault {"线圈的谐振方程没有解，无法计算沿绕线的电压。"};
    const Eigen::VectorXd voltages = n.capacitance.solve(n.incidence * modes.eigenvectors().col(0));
    const Eigen::Index sections = voltages.size();
    const double top = voltages(sections - 1);
    if (!std::isfinite(top) || top == 0)
        return Fault {"线圈谐振时顶端的电压为 0，无法计算沿绕线的电压。"};
    std::vector<double> shares(static_cast<std::size_t>(sections));
    for (Eigen::Index k = 0; k < sections; ++k)
        shares[static_cast<std::size_t>(k)] = voltages(k) / top;
    return shares;
}

Outcome<double> TopLoadAlone(const Layout& layout, bool floor)
{
    double last = 0;
    for (const int sections : kSections) {
        const double capacitance = MeshCapacitanceF(TopLoadMesh(layout, ResolutionFor(sections)), floor);
        if (!std::isfinite(capacitance) || !(capacitance > 0))
            return Fault {"顶端电极的电容超出了可计算的范围。"};
        if (last > 0 && std::fabs(capacitance - last) < kSettledChange * capacitance)
            return capacitance;
        last = capacitance;
    }
    return last;
}

} // namespace

Outcome<Modes> SolveModes(const CoilGeometry& coil, ModeShape shape)
{
    const auto layout = LayOut(coil);
    if (!layout.ok())
        return layout.fault();
    Modes modes;
    std::optional<Network> last;
    for (const int sections : kSections) {
        auto network = NetworkAt(layout.value(), coil.turns, sections);
        if (!network.ok())
            return network.fault();
        last = std::move(network).value();
        const auto resonance = ResonanceOf(*last);
        if (!resonance.ok())
            return resonance.fault();
        const Resonance& r = resonance.value();
        if (modes.sections > 0) {
            modes.lastChange = std::fabs(r.fundamentalHz - modes.fundamentalHz) / r.fundamentalHz;
            modes.secondLastChange = std::fabs(r.secondHz - modes.secondModeHz) / r.secondHz;
        }
        if (modes.sections == 0)
            modes.coarsestFundamentalHz = r.fundamentalHz;
        modes.fundamentalHz = r.fundamentalHz;
        modes.secondModeHz = r.secondHz;
        modes.inductanceH = r.inductanceH;
        const bool first = modes.sections == 0;
        modes.sections = sections;
        if (!first && modes.lastChange < kSettledChange && modes.secondLastChange < kSettledChange)
            break;
    }
    // Without a shape the frequencies still stand; the shape is left empty.
    if (shape == ModeShape::Wanted)
        if (auto shares = VoltageSharesOf(*last); shares.ok())
            modes.voltageShares = std::move(shares).value();
    return modes;
}

Outcome<double> CoarsestFundamentalHz(const CoilGeometry& coil)
{
    const auto layout = LayOut(coil);
    if (!layout.ok())
        return layout.fault();
    const auto network = NetworkAt(layout.value(), coil.turns, kSections.front());
    if (!network.ok())
        return network.fault();
    const auto resonance = ResonanceOf(network.value());
    if (!resonance.ok())
        return resonance.fault();
    return resonance.value().fundamentalHz;
}

Outcome<double> TopLoadCapacitanceF(const CoilGeometry& coil)
{
    if (coil.topLoad.shape == TopLoadShape::None)
        return Fault {"没有顶端电极，无法计算它的电容。"};
    const auto layout = LayOut(coil);
    if (!layout.ok())
        return layout.fault();
    return TopLoadAlone(layout.value(), true);
}

Outcome<double> FreeTopLoadCapacitanceF(const TopLoadGeometry& topLoad)
{
    const auto layout = LayOutTopLoad(topLoad);
    if (!layout.ok())
        return layout.fault();
    return TopLoadAlone(layout.value(), false);
}

} // namespace coil::field
