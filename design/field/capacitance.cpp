#include "design/field/capacitance.h"

#include "design/field/rings.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace coil::field {
namespace {

using Eigen::MatrixXd;

// The elements' potential coefficients: 4πε0 times the potential at each
// element's middle per unit charge on each element, 1/m, with the floor's
// image charges (Kelvin's images: a grounded plane acts as the mirror
// image of every charge with the opposite sign). Matching the potential at the
// middles is collocation; the charge is even over each element.
//
// A grounded ceiling at height H over the floor mirrors every charge again,
// and the two planes mirror each other's images: a charge at z' has images
// of the same sign at z' + 2nH and of the opposite sign at −z' + 2nH for
// every whole n (Smythe, "Static and Dynamic Electricity", images between
// two parallel planes). Those of n and −n together are two like dipoles,
// 2z' long, at ±2nH: their potentials cancel to first order and fall off
// as 1/n³. The nearest, n = ±1, are worked out as the element's band; from
// n = 2 on, farther than the room is high, each band is a ring seen from
// afar, 1/√(dz² + r² + r'²), and the pairs beyond n = 2 follow the 1/n³ of
// theirs: the whole tail is the n = 2 pair times 8 (ζ(3) − 1).
constexpr int kCeilingImages = 1;
constexpr double kCeilingTail = 8 * (1.2020569031595942 - 1);

// 4πε0 times the potential at x of element e's charge, as a ring of its
// radius at its middle's height shifted by dz, seen from afar.
double FarRing(const Element& e, const RingPoint& x, double dz)
{
    return 1 / std::sqrt(dz * dz + x.r * x.r + e.middle.r * e.middle.r);
}

// The ceiling's images from n = 2 on (see above), for a ceiling at height
// ceilingM.
double CeilingTail(const Element& e, const RingPoint& x, double ceilingM)
{
    double sum = 0;
    for (const double shift : {4 * ceilingM, -4 * ceilingM})
        sum += FarRing(e, x, x.z - e.middle.z - shift) - FarRing(e, x, x.z + e.middle.z - shift);
    return kCeilingTail * sum;
}

MatrixXd PotentialCoefficients(const Mesh& mesh, bool floor, std::optional<double> ceilingM)
{
    const auto n = static_cast<Eigen::Index>(mesh.elements.size());
    // Between two even winding elements the coefficient depends on their
    // distance, and the image's on the sum of their heights: each is worked
    // out once.
    const std::size_t count = mesh.elements.size();
    std::vector<double> byDistance(count);
    std::vector<double> bySum(2 * count);
    std::vector<char> haveDistance(count, 0);
    std::vector<char> haveSum(2 * count, 0);
    // The ceiling's images of an even winding element seen from another
    // depend on their signed distance (the translated ones) or on the sum
    // of their heights (the mirrored ones), for each n.
    const std::size_t shifts = ceilingM ? 2 * kCeilingImages : 0;
    std::vector<double> ceilingByDistance(shifts * 2 * count);
    std::vector<double> ceilingBySum(shifts * 2 * count);
    std::vector<char> haveCeilingDistance(shifts * 2 * count, 0);
    std::vector<char> haveCeilingSum(shifts * 2 * count, 0);
    // The ceiling's images of element e seen from x, all of them.
    const auto ceilingImages = [&](const Element& e, const RingPoint& x) {
        double sum = 0;
        for (int k = -kCeilingImages; k <= kCeilingImages; ++k) {
            if (k == 0)
                continue;
            const double shift = 2 * k * *ceilingM;
            sum += ElementPotential(e, x.r, x.z - shift) - ElementPotential(e, x.r, shift - x.z);
        }
        return sum + CeilingTail(e, x, *ceilingM);
    };
    MatrixXd p(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const auto ei = static_cast<std::size_t>(i);
        const RingPoint x = mesh.elements[ei].middle;
        const int li = mesh.lattice[ei];
        for (Eigen::Index j = 0; j < n; ++j) {
            const auto ej = static_cast<std::size_t>(j);
            const Element& e = mesh.elements[ej];
            const int lj = mesh.lattice[ej];
            double value = 0;
            if (li >= 0 && lj >= 0) {
                const auto d = static_cast<std::size_t>(std::abs(li - lj));
                if (!haveDistance[d]) {
                    byDistance[d] = i == j ? SelfPotential(e) : ElementPotential(e, x.r, x.z);
                    haveDistance[d] = 1;
                }
                value = byDistance[d];
                if (floor) {
                    const auto s = static_cast<std::size_t>(li + lj);
                    if (!haveSum[s]) {
                        bySum[s] = ElementPotential(e, x.r, -x.z);
                        haveSum[s] = 1;
                    }
                    value -= bySum[s];
                }
                if (ceilingM) {
                    std::size_t slot = 0;
                    for (int k = -kCeilingImages; k <= kCeilingImages; ++k) {
                        if (k == 0)
                            continue;
                        const double shift = 2 * k * *ceilingM;
                        const std::size_t d
                            = slot * 2 * count + static_cast<std::size_t>(li - lj + static_cast<int>(count));
                        if (!haveCeilingDistance[d]) {
                            ceilingByDistance[d] = ElementPotential(e, x.r, x.z - shift);
                            haveCeilingDistance[d] = 1;
                        }
                        const std::size_t s = slot * 2 * count + static_cast<std::size_t>(li + lj);
                        if (!haveCeilingSum[s]) {
                            ceilingBySum[s] = ElementPotential(e, x.r, shift - x.z);
                            haveCeilingSum[s] = 1;
                        }
                        value += ceilingByDistance[d] - ceilingBySum[s];
                        ++slot;
                    }
                    value += CeilingTail(e, x, *ceilingM);
                }
            } else {
                value = i == j ? SelfPotential(e) : ElementPotential(e, x.r, x.z);
                if (floor)
                    value -= ElementPotential(e, x.r, -x.z);
                if (ceilingM)
                    value += ceilingImages(e, x);
            }
            p(i, j) = value;
        }
    }
    return p;
}

constexpr double kFourPiEpsilon0 = 4 * kPi * kEpsilon0FPerM;

} // namespace

std::vector<double> JointCapacitanceF(const Mesh& mesh, int sections, bool floor, std::optional<double> ceilingM)
{
    // C = 4πε0 Sᵀ P⁻¹ S with S spreading the joints' voltages over the
    // elements: the charges P⁻¹ S of each joint at 1 V, gathered back to the
    // joints with the same weights.
    MatrixXd p = PotentialCoefficients(mesh, floor, ceilingM);
    const auto n = static_cast<Eigen::Index>(mesh.elements.size());
    MatrixXd spread = MatrixXd::Zero(n, sections + 1);
    for (Eigen::Index i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (mesh.held[k] == Held::Top) {
            spread(i, sections) = 1;
        } else if (mesh.held[k] == Held::Winding) {
            const double t = std::clamp(mesh.joint[k], 0.0, static_cast<double>(sections));
            const int below = std::min(static_cast<int>(t), sections - 1);
            const double share = t - below;
            spread(i, below) = 1 - share;
            spread(i, below + 1) = share;
        }
    }
    // Factorised in place: P is the largest matrix here, and a copy of it
    // costs more than its factorisation's arithmetic.
    const Eigen::PartialPivLU<Eigen::Ref<MatrixXd>> lu(p);
    const MatrixXd charges = lu.solve(spread);
    const MatrixXd all = kFourPiEpsilon0 * (spread.transpose() * charges);
    // Collocation leaves C a little unsymmetric; the mean is the better
    // estimate of both.
    const MatrixXd c = 0.5 * (all + all.transpose());
    std::vector<double> rows(static_cast<std::size_t>(sections) * static_cast<std::size_t>(sections));
    for (int i = 0; i < sections; ++i)
        for (int j = 0; j < sections; ++j)
            rows[static_cast<std::size_t>(i * sections + j)] = c(i + 1, j + 1);
    return rows;
}

double MeshCapacitanceF(const Mesh& mesh, bool floor, std::optional<double> ceilingM)
{
    MatrixXd p = PotentialCoefficients(mesh, floor, ceilingM);
    Eigen::VectorXd volts(p.rows());
    for (Eigen::Index i = 0; i < volts.size(); ++i)
        volts(i) = mesh.held[static_cast<std::size_t>(i)] == Held::Ground ? 0.0 : 1.0;
    const Eigen::PartialPivLU<Eigen::Ref<MatrixXd>> lu(p);
    const Eigen::VectorXd charges = lu.solve(volts);
    double sum = 0;
    for (Eigen::Index i = 0; i < volts.size(); ++i)
        sum += volts(i) * charges(i);
    return kFourPiEpsilon0 * sum;
}

} // namespace coil::field
