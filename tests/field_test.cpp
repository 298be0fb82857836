// The field model of the secondary against what is known without it: closed
// forms for rings, current sheets, a sphere over a plane and a torus (worked
// out here, apart from the model), published measurements of bare coils, and
// how a top load and a primary must move the resonance.
#include "design/field/capacitance.h"
#include "design/field/mesh.h"
#include "design/field/rings.h"
#include "design/field/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace coil::field {
namespace {

constexpr double kEps0 = kEpsilon0FPerM;

double RelativeError(double value, double exact) { return std::fabs(value / exact - 1); }

// A line of a table shown with a failure; the tests print nothing when they pass.
template<class... Args> std::string Line(const char* format, Args... args)
{
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

// ---------------------------------------------------------------------------
// Maxwell's mutual inductance of two coaxial circles.

struct RingPair {
    const char* name;
    double a, b, z; // radii and axial distance, m
};

void PrintTo(const RingPair& c, std::ostream* os) { *os << c.name; }

std::string NameOf(const testing::TestParamInfo<RingPair>& info) { return info.param.name; }

class FarRings : public testing::TestWithParam<RingPair> { };

// Far apart the rings are two magnetic dipoles: M = μ0 π a²b² / (2z³) times
// 1 − (3/2)(a² + b²)/z² + O(z⁻⁴) (Maxwell's formula expanded in k²). Here
// its textbook form loses every digit to cancellation.
TEST_P(FarRings, ReachTheDipoleLimit)
{
    const RingPair& c = GetParam();
    const double dipole = kMu0HPerM * kPi * c.a * c.a * c.b * c.b / (2 * c.z * c.z * c.z);
    const double q = (c.a * c.a + c.b * c.b) / (c.z * c.z);
    EXPECT_LT(RelativeError(RingMutualInductanceH(c.a, c.b, c.z), dipole * (1 - 1.5 * q)), 10 * q * q + 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarRings,
    testing::Values(RingPair {"FiftyRadii", 0.1, 0.1, 5}, RingPair {"UnequalThousand", 0.2, 0.05, 200},
        RingPair {"HundredThousandRadii", 0.01, 0.02, 2000}),
    NameOf);

class CloseRings : public testing::TestWithParam<RingPair> { };

// Two equal rings close together: M = μ0 a [(1 + 3d²/(16a²)) ln(8a/d) − 2 −
// d²/(16a²)] + O(d⁴ ln d) (Maxwell, Treatise, 1873, Art. 705).
TEST_P(CloseRings, FollowMaxwellsSeries)
{
    const RingPair& c = GetParam();
    const double x = c.z / c.a;
    const double series = kMu0HPerM * c.a * ((1 + 3 * x * x / 16) * std::log(8 / x) - 2 - x * x / 16);
    EXPECT_LT(RelativeError(RingMutualInductanceH(c.a, c.a, c.z), series), 50 * std::pow(x, 4) + 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseRings,
    testing::Values(RingPair {"HundredthOfRadius", 0.1, 0.1, 1e-3}, RingPair {"ThousandthOfRadius", 0.05, 0.05, 5e-5},
        RingPair {"MillionthOfRadius", 1, 1, 1e-6}),
    NameOf);

// Maxwell's formula μ0 √(ab) [(2/k − k) K(k) − (2/k) E(k)] evaluated in
// 25-digit arithmetic (mpmath 1.3, ellipk and ellipe), henry.
struct ReferenceRing {
    RingPair rings;
    double henry;
};

void PrintTo(const ReferenceRing& c, std::ostream* os) { *os << c.rings.name; }

class RingReference : public testing::TestWithParam<ReferenceRing> { };

TEST_P(RingReference, MatchesMaxwellsFormulaInExtendedPrecision)
{
    const ReferenceRing& c = GetParam();
    const RingPair& r = c.rings;
    EXPECT_LT(RelativeError(RingMutualInductanceH(r.a, r.b, r.z), c.henry), 1e-13);
    // Neither ring is the first, and above is as below.
    EXPECT_LT(RelativeError(RingMutualInductanceH(r.b, r.a, r.z), c.henry), 1e-13);
    EXPECT_LT(RelativeError(RingMutualInductanceH(r.a, r.b, -r.z), c.henry), 1e-13);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingReference,
    testing::Values(ReferenceRing {{"EqualHalfRadius", 0.1, 0.1, 0.05}, 1.112610894127643023564461e-7},
        ReferenceRing {{"UnequalApart", 0.1, 0.2, 0.3}, 1.568260829810797167650409e-8},
        ReferenceRing {{"NestedClose", 0.3, 0.05, 0.02}, 1.650879548655155260772192e-8},
        ReferenceRing {{"NearlyTouching", 0.1, 0.1, 0.001}, 5.88700636606092808875131e-7}),
    [](const testing::TestParamInfo<ReferenceRing>& info) { return std::string(info.param.rings.name); });

// ---------------------------------------------------------------------------
// The winding's inductance: the sum of the sections' inductance matrix is the
// whole winding's.

struct Winding {
    const char* name;
    double diameterM, heightM, turns;
};

void PrintTo(const Winding& c, std::ostream* os) { *os << c.name; }

std::string WindingName(const testing::TestParamInfo<Winding>& info) { return info.param.name; }

double SumOfSectionsH(const Winding& w)
{
    CoilGeometry coil;
    coil.radiusM = w.diameterM / 2;
    coil.heightM = w.heightM;
    coil.turns = w.turns;
    const auto modes = SolveModes(coil);
    EXPECT_TRUE(modes.ok()) << modes.fault().message;
    return modes.ok() ? modes.value().inductanceH : 0;
}

class WheelerCoils : public testing::TestWithParam<Winding> { };

// Wheeler (1928): L = r²N² / (9r + 10h) µH with r and h in inches, within 1 %
// for coils longer than 0.8 of their radius.
TEST_P(WheelerCoils, SumWithinOnePercentOfWheeler)
{
    const Winding& w = GetParam();
    const double r = w.diameterM / 2 / 0.0254;
    const double h = w.heightM / 0.0254;
    const double wheelerH = r * r * w.turns * w.turns / (9 * r + 10 * h) * 1e-6;
    EXPECT_LT(RelativeError(SumOfSectionsH(w), wheelerH), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelerCoils,
    testing::Values(Winding {"Square", 0.2, 0.2, 300}, Winding {"OneAndAHalf", 0.16, 0.24, 600},
        Winding {"Two", 0.11, 0.22, 500}, Winding {"Three", 0.1, 0.3, 1000}, Winding {"Four", 0.075, 0.3, 1200},
        Winding {"Five", 0.1, 0.5, 1567.4}, Winding {"Six", 0.25, 1.5, 1500.5}),
    WindingName);

class CurrentSheets : public testing::TestWithParam<Winding> { };

// Nagaoka (1909), from Lorenz's exact current sheet: L = μ0 π a² N² / h · K_N
// with K_N = 4 / (3π k') [(k'²/k²)(K − E) + E − k], k = 2a / √(4a² + h²).
TEST_P(CurrentSheets, SumIsNagaokasCurrentSheet)
{
    const Winding& w = GetParam();
    const double a = w.diameterM / 2;
    const double h = w.heightM;
    const double k = 2 * a / std::sqrt(4 * a * a + h * h);
    const double kc = std::sqrt(1 - k * k);
    const double kk = std::comp_ellint_1(k);
    const double ee = std::comp_ellint_2(k);
    const double nagaoka = 4 / (3 * kPi * kc) * ((kc * kc / (k * k)) * (kk - ee) + ee - k);
    const double sheetH = kMu0HPerM * kPi * a * a * w.turns * w.turns / h * nagaoka;
    EXPECT_LT(RelativeError(SumOfSectionsH(w), sheetH), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentSheets,
    testing::Values(Winding {"Pancake", 1.0, 0.1, 20}, Winding {"Squat", 0.5, 0.15, 60},
        Winding {"Square", 0.2, 0.2, 300}, Winding {"Three", 0.1, 0.3, 1000}, Winding {"Ten", 0.108, 1.077, 1700},
        Winding {"Fifty", 0.02, 1.0, 3000}),
    WindingName);

// ---------------------------------------------------------------------------
// The top load alone, against exact capacitances.

// A coil that puts its top load's lowest point at `lowestM` above the floor
// (the top load alone ignores the winding under it).
CoilGeometry CoilUnder(double lowestM, TopLoadGeometry load)
{
    CoilGeometry coil;
    coil.radiusM = 0.01;
    coil.turns = 1;
    coil.baseHeightM = lowestM / 4;
    coil.heightM = lowestM / 2;
    load.gapM = lowestM / 4;
    coil.topLoad = load;
    return coil;
}

class SphereOverFloor : public testing::TestWithParam<double> { };

// A sphere of radius a, centre h above a grounded plane, by Kelvin's
// successive images (Smythe, Static and Dynamic Electricity, 1968, ch. 5):
// C = 4πε0 a sinh α Σ(n≥1) 1/sinh(nα), cosh α = h/a.
TEST_P(SphereOverFloor, WithinHalfAPercentOfTheImageSeries)
{
    const double a = 0.15;
    const double h = GetParam() * a;
    const double alpha = std::acosh(h / a);
    double sum = 0;
    for (int n = 1; n < 10000; ++n) {
        const double term = 1 / std::sinh(n * alpha);
        sum += term;
        if (term < 1e-17 * sum)
            break;
    }
    const double exact = 4 * kPi * kEps0 * a * std::sinh(alpha) * sum;
    const auto c = TopLoadCapacitanceF(CoilUnder(h - a, {TopLoadShape::Sphere, 2 * a, 0, 0}));
    ASSERT_TRUE(c.ok()) << c.fault().message;
    EXPECT_LT(RelativeError(c.value(), exact), 0.005) << c.value() << " F against " << exact;
}

INSTANTIATE_TEST_SUITE_P(CentreOverRadius, SphereOverFloor, testing::Values(1.05, 1.5, 2.0, 4.0, 10.0),
    [](const testing::TestParamInfo<double>& info) { return "Ratio" + std::to_string(info.index); });

// The flat pieces the winding and the primary are made of, with their
// graded edges, on the one flat body with a closed form: a thin disc alone,
// C = 8ε0 a (Cavendish; Jackson, Classical Electrodynamics, 1999, 3.12).
// Each refinement brings the disc closer to it.
TEST(FreeDisc, IsEightEpsilonZeroTimesItsRadius)
{
    double coarser = 1;
    for (const int elements : {4, 8, 16, 32}) {
        Mesh disc;
        AddAnnulus(disc, Held::Top, 1, 0, 0.2, elements, std::nullopt);
        const double error = RelativeError(MeshCapacitanceF(disc, false), 8 * kEps0 * 0.2);
        EXPECT_LT(error, coarser) << elements << " elements";
        coarser = error;
    }
    EXPECT_LT(coarser, 0.005);
}

TEST(FreeSphere, IsFourPiEpsilonZeroTimesItsRadius)
{
    const auto c = FreeTopLoadCapacitanceF({TopLoadShape::Sphere, 0.3, 0, 0});
    ASSERT_TRUE(c.ok()) << c.fault().message;
    EXPECT_LT(RelativeError(c.value(), 4 * kPi * kEps0 * 0.15), 0.005);
}

// Legendre functions of half-integer degree at x = cosh η > 1 (toroidal
// functions), from their complete elliptic integrals (Abramowitz & Stegun,
// 1964, 8.13): P(−1/2) = (2/π) sech(η/2) K(tanh(η/2)), P(1/2) = (2/π) e^(η/2)
// E(√(1 − e^(−2η))), Q(−1/2) = 2 e^(−η/2) K(e^(−η)); the higher degrees by
// the recurrence (ν + 1) f(ν+1) = (2ν + 1) x f(ν) − ν f(ν−1), upward for P
// (which grows) and downward for Q (which falls, Miller's algorithm: from
// zero far up, scaled to Q(−1/2)).
struct Toroidal {
    std::vector<double> p; // p[n] = P(n − 1/2)
    std::vector<double> q; // q[n] = Q(n − 1/2)
};

Toroidal ToroidalFunctions(double eta, int count)
{
    const double x = std::cosh(eta);
    Toroidal f;
    f.p.resize(static_cast<std::size_t>(count));
    f.q.resize(static_cast<std::size_t>(count));
    f.p[0] = 2 / kPi / std::cosh(eta / 2) * std::comp_ellint_1(std::tanh(eta / 2));
    f.p[1] = 2 / kPi * std::exp(eta / 2) * std::comp_ellint_2(std::sqrt(1 - std::exp(-2 * eta)));
    // ν = n − 1/2: (n + 1/2) f(n+1) = 2n x f(n) − (n − 1/2) f(n−1).
    for (int n = 1; n + 1 < count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        f.p[i + 1] = (2 * n * x * f.p[i] - (n - 0.5) * f.p[i - 1]) / (n + 0.5);
    }
    const int top = count + 60;
    std::vector<double> q(static_cast<std::size_t>(top + 2), 0.0);
    q[static_cast<std::size_t>(top)] = 1e-300;
    for (int n = top; n >= 1; --n) {
        const auto i = static_cast<std::size_t>(n);
        q[i - 1] = (2 * n * x * q[i] - (n + 0.5) * q[i + 1]) / (n - 0.5);
        if (std::fabs(q[i - 1]) > 1e200) // keep in range; only the ratios matter
            for (std::size_t k = i - 1; k <= static_cast<std::size_t>(top); ++k)
                q[k] *= 1e-200;
    }
    const double scale = 2 * std::exp(-eta / 2) * std::comp_ellint_1(std::exp(-eta)) / q[0];
    for (std::size_t i = 0; i < f.q.size(); ++i)
        f.q[i] = q[i] * scale;
    return f;
}

// A torus of tube radius r about the circle of radius R, alone, in toroidal
// coordinates (Smythe, Static and Dynamic Electricity, 1968, ch. 5; the
// series checked in 25-digit arithmetic with mpmath's legenp and legenq):
// C = 8ε0 c [Q(−1/2)/P(−1/2) + 2 Σ(n≥1) Q(n−1/2)/P(n−1/2)](cosh μ),
// c = √(R² − r²), cosh μ = R/r.
double TorusCapacitanceF(double ringR, double tubeR)
{
    const double mu = std::acosh(ringR / tubeR);
    const Toroidal f = ToroidalFunctions(mu, 40);
    double sum = f.q[0] / f.p[0];
    for (std::size_t n = 1; n < f.p.size(); ++n)
        sum += 2 * f.q[n] / f.p[n];
    return 8 * kEps0 * std::sqrt(ringR * ringR - tubeR * tubeR) * sum;
}

TEST(ToroidalFunctions, DownwardRecurrenceGivesTheEllipticQHalf)
{
    // Q(1/2)(x) = x √(2/(x+1)) K(κ) − √(2(x+1)) E(κ), κ = √(2/(x+1)) (the
    // integral representation of Q(ν) evaluated in closed form; checked
    // against mpmath's legenq).
    for (const double eta : {0.5, 1.3, 3.0}) {
        const double x = std::cosh(eta);
        const double kappa = std::sqrt(2 / (x + 1));
        const double exact = x * kappa * std::comp_ellint_1(kappa) - std::sqrt(2 * (x + 1)) * std::comp_ellint_2(kappa);
        EXPECT_LT(RelativeError(ToroidalFunctions(eta, 4).q[1], exact), 1e-12) << eta;
    }
}

TEST(ToroidalFunctions, TorusSeriesMeetsTheThinRingLimit)
{
    // C → 4π²ε0 R / ln(8R/r) as r/R → 0, with an error of order (r/R)² ln.
    const double ringR = 1000;
    EXPECT_LT(RelativeError(TorusCapacitanceF(ringR, 1), 4 * kPi * kPi * kEps0 * ringR / std::log(8 * ringR)), 1e-5);
}

class FreeTorus : public testing::TestWithParam<double> { };

TEST_P(FreeTorus, WithinHalfAPercentOfTheToroidalSeries)
{
    const double tube = 0.05;
    const double ring = GetParam() * tube;
    const auto c = FreeTopLoadCapacitanceF({TopLoadShape::Toroid, 2 * (ring + tube), 2 * tube, 0});
    ASSERT_TRUE(c.ok()) << c.fault().message;
    EXPECT_LT(RelativeError(c.value(), TorusCapacitanceF(ring, tube)), 0.005);
}

INSTANTIATE_TEST_SUITE_P(RingOverTube, FreeTorus, testing::Values(1.2, 2.0, 4.0, 10.0),
    [](const testing::TestParamInfo<double>& info) { return "Ratio" + std::to_string(info.index); });

class ThinRing : public testing::TestWithParam<double> { };

TEST_P(ThinRing, WithinHalfAPercentOfTheThinRingLimit)
{
    const double tube = 0.005;
    const double ring = GetParam() * tube;
    const auto c = FreeTopLoadCapacitanceF({TopLoadShape::Toroid, 2 * (ring + tube), 2 * tube, 0});
    ASSERT_TRUE(c.ok()) << c.fault().message;
    EXPECT_LT(RelativeError(c.value(), 4 * kPi * kPi * kEps0 * ring / std::log(8 * ring / tube)), 0.005);
}

INSTANTIATE_TEST_SUITE_P(RingOverTube, ThinRing, testing::Values(50.0, 200.0),
    [](const testing::TestParamInfo<double>& info) { return "Ratio" + std::to_string(info.index); });

// ---------------------------------------------------------------------------
// Bare secondaries as measured and published by the coils' builders.

struct MeasuredCoil {
    std::string id;
    double diameterCm = 0, heightCm = 0, turns = 0, baseCm = 50, frequencyKHz = 0;
};

std::vector<MeasuredCoil> ReadMeasuredCoils(const std::string& path)
{
    std::ifstream in(path);
    std::vector<MeasuredCoil> coils;
    std::string line;
    if (!std::getline(in, line))
        return coils;
    std::map<std::string, std::size_t> column;
    {
        std::stringstream header(line);
        std::string name;
        for (std::size_t i = 0; std::getline(header, name, ','); ++i)
            column[name] = i;
    }
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ','))
            cells.push_back(cell);
        cells.resize(column.size());
        const auto at = [&](const char* name) { return cells.at(column.at(name)); };
        MeasuredCoil coil;
        coil.id = at("id");
        coil.diameterCm = std::stod(at("D_cm"));
        coil.heightCm = std::stod(at("H_cm"));
        coil.turns = std::stod(at("turns"));
        if (!at("base_height_cm").empty())
            coil.baseCm = std::stod(at("base_height_cm"));
        EXPECT_EQ(at("top_load"), "none") << coil.id;
        coil.frequencyKHz = std::stod(at("f_kHz"));
        coils.push_back(coil);
    }
    return coils;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The model's fundamental for a measured coil, relative to the measurement.
double ModelError(const MeasuredCoil& m)
{
    CoilGeometry coil;
    coil.radiusM = m.diameterCm / 200;
    coil.heightM = m.heightCm / 100;
    coil.turns = m.turns;
    coil.baseHeightM = m.baseCm / 100;
    const auto modes = SolveModes(coil);
    EXPECT_TRUE(modes.ok()) << m.id << ": " << modes.fault().message;
    return modes.ok() ? modes.value().fundamentalHz / 1e3 / m.frequencyKHz - 1 : std::nan("");
}

TEST(MeasuredCoils, FundamentalWithinAFewPercentOfTheMeasurements)
{
    const std::vector<MeasuredCoil> coils = ReadMeasuredCoils(COIL_TEST_DATA "/measured_coils.csv");
    ASSERT_GE(coils.size(), 5u);
    std::vector<double> errors;
    // The table the README quotes, shown when the model falls out of bounds.
    std::string table = Line("%-12s %10s %10s %8s\n", "coil", "model kHz", "meas. kHz", "error");
    for (const MeasuredCoil& m : coils) {
        const double error = ModelError(m);
        ASSERT_TRUE(std::isfinite(error)) << m.id;
        errors.push_back(std::fabs(error));
        table += Line(
            "%-12s %10.2f %10.2f %+7.2f%%\n", m.id.c_str(), (1 + error) * m.frequencyKHz, m.frequencyKHz, 100 * error);
    }
    const double median = Median(errors);
    const double worst = *std::max_element(errors.begin(), errors.end());
    table += Line("median |error| %.2f%%, worst %.2f%%\n", 100 * median, 100 * worst);
    EXPECT_LE(median, 0.03) << table;
    EXPECT_LE(worst, 0.08) << table;
}

// Three coils of the table leave their base height out, so the table test
// puts them at the default 50 cm; the post the table cites gives 15, 15 and
// 33.02 cm (pupman.com/listarchives/2001/February/msg00090.html). Where the
// coils really stood, the model stays within the measurements' own spread.
TEST(MeasuredCoils, WithinTheSpreadAtTheBaseHeightsTheirSourceGives)
{
    const std::map<std::string, double> stood {{"PN-CW", 15}, {"PN-half", 15}, {"MM", 33.02}};
    std::size_t found = 0;
    for (MeasuredCoil m : ReadMeasuredCoils(COIL_TEST_DATA "/measured_coils.csv")) {
        const auto base = stood.find(m.id);
        if (base == stood.end())
            continue;
        ++found;
        m.baseCm = base->second;
        const double error = ModelError(m);
        EXPECT_LT(std::fabs(error), 0.03) << Line("%-12s base %5.2f cm %+7.2f%%", m.id.c_str(), m.baseCm, 100 * error);
    }
    EXPECT_EQ(found, stood.size());
}

// ---------------------------------------------------------------------------
// What a top load and a primary do to the resonance.

CoilGeometry Coil(double diameterM, double heightM, double turns)
{
    CoilGeometry coil;
    coil.radiusM = diameterM / 2;
    coil.heightM = heightM;
    coil.turns = turns;
    return coil;
}

Modes ModesOf(const CoilGeometry& coil)
{
    const auto modes = SolveModes(coil);
    EXPECT_TRUE(modes.ok()) << modes.fault().message;
    return modes.ok() ? modes.value() : Modes {};
}

// The capacitance the resonance sees at the top, 1/(ω²L), over the whole
// winding's inductance.
double LumpedCapacitanceF(const Modes& modes)
{
    const double omega = 2 * kPi * modes.fundamentalHz;
    return 1 / (omega * omega * modes.inductanceH);
}

struct Loaded {
    const char* name;
    double diameterM, heightM, turns, sphereM;
};

void PrintTo(const Loaded& c, std::ostream* os) { *os << c.name; }

class SphereOnCoil : public testing::TestWithParam<Loaded> { };

// The winding under the sphere shields part of it from the floor, so the
// capacitance the sphere adds to the resonance is well below its own.
TEST_P(SphereOnCoil, AddsLessThanItsFreeSpaceCapacitance)
{
    const Loaded& c = GetParam();
    const CoilGeometry bare = Coil(c.diameterM, c.heightM, c.turns);
    CoilGeometry loaded = bare;
    loaded.topLoad = {TopLoadShape::Sphere, c.sphereM, 0, 0};
    const Modes without = ModesOf(bare);
    const Modes with = ModesOf(loaded);
    EXPECT_LT(with.fundamentalHz, without.fundamentalHz);
    EXPECT_GT(with.secondModeHz, with.fundamentalHz);
    const double added = LumpedCapacitanceF(with) - LumpedCapacitanceF(without);
    const double free = 4 * kPi * kEps0 * c.sphereM / 2;
    const std::string share
        = Line("%s: adds %.2f pF of its %.2f pF (%.0f %%)", c.name, added * 1e12, free * 1e12, 100 * added / free);
    EXPECT_GT(added, 0.3 * free) << share;
    EXPECT_LT(added, 0.85 * free) << share;
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereOnCoil,
    testing::Values(Loaded {"Ordinary", 0.1, 0.5, 1567.4, 0.3}, Loaded {"SmallSphere", 0.1, 0.5, 1567.4, 0.15},
        Loaded {"Wide", 0.2, 0.8, 1000, 0.4}, Loaded {"Short", 0.3, 0.6, 800, 0.3},
        Loaded {"BigSphere", 0.16, 0.8, 2000, 0.6}),
    [](const testing::TestParamInfo<Loaded>& info) { return std::string(info.param.name); });

TEST(SphereOnCoil, RaisingItAddsMoreCapacitance)
{
    const CoilGeometry bare = Coil(0.1, 0.5, 1567.4);
    const double bareF = LumpedCapacitanceF(ModesOf(bare));
    double lastAdded = 0;
    double lastHz = ModesOf(bare).fundamentalHz;
    for (const double gap : {0.0, 0.05, 0.1, 0.2, 0.4}) {
        CoilGeometry loaded = bare;
        loaded.topLoad = {TopLoadShape::Sphere, 0.3, 0, gap};
        const Modes modes = ModesOf(loaded);
        const double added = LumpedCapacitanceF(modes) - bareF;
        EXPECT_GT(added, lastAdded) << gap;
        EXPECT_LT(modes.fundamentalHz, lastHz) << gap;
        lastAdded = added;
        lastHz = modes.fundamentalHz;
    }
}

// The fundamental's voltage along the winding: rising from the grounded
// base to the top in every case; the bare coil's flattens towards its open
// top as a standing wave does, and a sphere on top draws the whole profile
// towards a straight line.
TEST(VoltageAlongTheWinding, RisesToTheTopAndStraightensUnderATopLoad)
{
    // Each section's rise against the average one, and the largest departure
    // from a straight line.
    struct Profile {
        double lastStep = 0;
        double farthest = 0;
    };
    const auto profile = [](const CoilGeometry& coil) {
        const auto modes = SolveModes(coil, ModeShape::Wanted);
        EXPECT_TRUE(modes.ok());
        const std::vector<double>& v = modes.value().voltageShares;
        EXPECT_EQ(static_cast<int>(v.size()), modes.value().sections);
        // The frequencies are those without the shape.
        EXPECT_EQ(modes.value().fundamentalHz, ModesOf(coil).fundamentalHz);
        EXPECT_DOUBLE_EQ(v.back(), 1);
        Profile p;
        const double n = static_cast<double>(v.size());
        for (std::size_t k = 0; k < v.size(); ++k) {
            const double step = (v[k] - (k > 0 ? v[k - 1] : 0)) * n;
            EXPECT_GT(step, 0) << k;
            p.farthest = std::max(p.farthest, std::fabs(step - 1));
            p.lastStep = step;
        }
        return p;
    };
    const CoilGeometry bare = Coil(0.1, 0.5, 1567.4);
    CoilGeometry loaded = bare;
    loaded.topLoad = {TopLoadShape::Sphere, 0.3, 0, 0};
    const Profile open = profile(bare);
    const Profile topped = profile(loaded);
    EXPECT_LT(open.lastStep, 0.5);
    EXPECT_GT(topped.lastStep, open.lastStep);
    EXPECT_LT(topped.farthest, open.farthest);
    EXPECT_TRUE(ModesOf(bare).voltageShares.empty());
}

class GroundedPrimary : public testing::TestWithParam<double> { };

// A grounded conductor brought near can only add capacitance (Thomson's
// theorem: the field with the conductor held at 0 V stores more energy at the
// same voltages), so every mode goes down; a primary at the coil's base, where
// the winding's voltage is low, moves the fundamental by a few percent at most.
TEST_P(GroundedPrimary, LowersTheResonancesALittle)
{
    for (const TopLoadShape shape : {TopLoadShape::None, TopLoadShape::Sphere}) {
        CoilGeometry coil = Coil(0.1, 0.5, 1567.4);
        coil.topLoad = {shape, 0.3, 0, 0};
        const Modes without = ModesOf(coil);
        coil.primary = PrimaryPlane {0.05, 0.25, GetParam()};
        const Modes with = ModesOf(coil);
        EXPECT_LT(with.fundamentalHz, without.fundamentalHz);
        EXPECT_GT(with.fundamentalHz, 0.95 * without.fundamentalHz);
        EXPECT_LT(with.secondModeHz, without.secondModeHz);
    }
}

INSTANTIATE_TEST_SUITE_P(HeightAboveBase, GroundedPrimary, testing::Values(0.0, -0.05, -0.2),
    [](const testing::TestParamInfo<double>& info) { return "Height" + std::to_string(info.index); });

// ---------------------------------------------------------------------------
// The room and the strike rail.

class SphereBetweenFloorAndCeiling : public testing::TestWithParam<double> { };

// A small sphere of radius a with its centre midway between two grounded
// planes 2h apart: the images of its charge in both planes put the potential
// −(ln 2)/h per unit charge at its centre (1 − 1/2 + 1/3 − …; Smythe,
// images between parallel planes), so C = 4πε0 a / (1 − a ln2 / h), against
// 4πε0 a / (1 − a / 2h) over the floor alone, up to terms in (a/h)³ from
// the charge's shifting over the sphere. The ceiling's share is their ratio.
TEST_P(SphereBetweenFloorAndCeiling, TheCeilingAddsItsImagesShare)
{
    const double a = 0.05;
    const double h = GetParam();
    Mesh mesh;
    AddSphere(mesh, Held::Top, a, h, 40);
    const double floorOnly = MeshCapacitanceF(mesh, true);
    const double both = MeshCapacitanceF(mesh, true, 2 * h);
    const double expected = (1 - a / (2 * h)) / (1 - a * std::log(2.0) / h) - 1;
    EXPECT_NEAR(both / floorOnly - 1, expected, 0.02 * expected) << both << " F against " << floorOnly;
}

INSTANTIATE_TEST_SUITE_P(HalfTheRoom, SphereBetweenFloorAndCeiling, testing::Values(0.5, 1.0, 2.0),
    [](const testing::TestParamInfo<double>& info) { return "Height" + std::to_string(info.index); });

// Grounded conductors brought near only add capacitance, so the ceiling, the
// wall and the rail each lower the resonance, the nearer the more; far away
// they change it by little; an ordinary room (ceiling 2.5 m, wall 1 m)
// moves the ordinary coil by a few percent at most. Each must also stand
// clear of the coil.
TEST(TheRoomAndTheRail, LowerTheResonanceTheNearerTheMore)
{
    CoilGeometry coil = Coil(0.1, 0.5, 1567.4);
    coil.topLoad = {TopLoadShape::Sphere, 0.3, 0, 0};
    coil.primary = PrimaryPlane {0.05, 0.25, 0};
    const double alone = ModesOf(coil).fundamentalHz;
    const auto with = [&](Room room, std::optional<StrikeRail> rail = std::nullopt) {
        CoilGeometry placed = coil;
        placed.room = room;
        placed.rail = rail;
        return ModesOf(placed).fundamentalHz;
    };
    const double lowCeiling = with({1.6, std::nullopt});
    const double ceiling = with({2.5, std::nullopt});
    const double farCeiling = with({20.0, std::nullopt});
    EXPECT_LT(lowCeiling, ceiling);
    EXPECT_LT(ceiling, alone);
    EXPECT_GT(ceiling, 0.97 * alone);
    EXPECT_LT(std::fabs(farCeiling / alone - 1), 2e-3);

    const double nearWall = with({std::nullopt, 0.5});
    const double wall = with({std::nullopt, 1.0});
    EXPECT_LT(nearWall, wall);
    EXPECT_LT(wall, alone);
    const double room = with({2.5, 1.0});
    EXPECT_LT(room, std::min(ceiling, wall));
    EXPECT_GT(room, 0.95 * alone);

    const double rail = with({}, StrikeRail {0.7, 0.5, 0.02});
    const double higherRail = with({}, StrikeRail {0.7, 0.7, 0.02});
    EXPECT_LT(rail, alone);
    EXPECT_LT(higherRail, rail);
    EXPECT_GT(rail, 0.98 * alone);

    for (const auto& [room, rail, what] : {
             std::tuple {Room {0.9, std::nullopt}, std::optional<StrikeRail>(), "天花板"},
             std::tuple {Room {std::nullopt, 0.2}, std::optional<StrikeRail>(), "墙"},
             std::tuple {Room {}, std::optional<StrikeRail>(StrikeRail {0.15, 0.5, 0.02}), "接地环"},
             std::tuple {Room {}, std::optional<StrikeRail>(StrikeRail {0.7, 0.5, 0.8}), "接地环"},
         }) {
        CoilGeometry placed = coil;
        placed.room = room;
        placed.rail = rail;
        const auto modes = SolveModes(placed);
        ASSERT_FALSE(modes.ok());
        EXPECT_NE(modes.fault().message.find(what), std::string::npos) << modes.fault().message;
    }
}

// Geometries from the ordinary to the extreme; each must give finite modes.
struct Shape {
    const char* name;
    CoilGeometry coil;
    bool converges = true; // to 0.1 % between the last two refinements
};

void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

CoilGeometry With(CoilGeometry coil, TopLoadGeometry load, std::optional<PrimaryPlane> primary = std::nullopt)
{
    coil.topLoad = load;
    coil.primary = primary;
    return coil;
}

const CoilGeometry kOrdinary = Coil(0.1, 0.5, 1567.4);
const TopLoadGeometry kSphere30 {TopLoadShape::Sphere, 0.3, 0, 0};
const PrimaryPlane kPrimary {0.05, 0.25, 0};

class Shapes : public testing::TestWithParam<Shape> { };

TEST_P(Shapes, GiveFiniteModes)
{
    const Shape& c = GetParam();
    const auto modes = SolveModes(c.coil);
    ASSERT_TRUE(modes.ok()) << modes.fault().message;
    const Modes& m = modes.value();
    EXPECT_TRUE(std::isfinite(m.fundamentalHz) && m.fundamentalHz > 0);
    EXPECT_TRUE(std::isfinite(m.secondModeHz) && m.secondModeHz > m.fundamentalHz);
    EXPECT_TRUE(std::isfinite(m.inductanceH) && m.inductanceH > 0);
    EXPECT_TRUE(std::isfinite(m.lastChange));
    EXPECT_TRUE(std::isfinite(m.secondLastChange));
    if (c.converges) {
        // Both modes settle: the refinement goes on until the second does too.
        EXPECT_LT(m.lastChange, 1e-3) << "at " << m.sections << " sections";
        EXPECT_LT(m.secondLastChange, 1e-3) << "at " << m.sections << " sections";
    }
}

// A single centimetre-high turn all but on the floor under a large sphere:
// its fundamental settles at 60 sections but its second mode does not, so
// the refinement runs to its finest resolution and says how far that mode
// still moved.
TEST(Refinement, GoesOnUntilTheSecondModeSettles)
{
    CoilGeometry coil;
    coil.radiusM = 0.05;
    coil.heightM = 0.01;
    coil.turns = 1;
    coil.baseHeightM = 0.0001;
    coil.topLoad.shape = TopLoadShape::Sphere;
    coil.topLoad.diameterM = 0.6;
    const auto modes = SolveModes(coil);
    ASSERT_TRUE(modes.ok()) << modes.fault().message;
    EXPECT_EQ(modes.value().sections, 60);
    EXPECT_LT(modes.value().lastChange, kSettledChange);
    EXPECT_GT(modes.value().secondLastChange, kSettledChange);
}

INSTANTIATE_TEST_SUITE_P(Cases, Shapes,
    testing::Values(Shape {"Bare", kOrdinary}, Shape {"Sphere", With(kOrdinary, kSphere30)},
        Shape {"SphereAndPrimary", With(kOrdinary, kSphere30, kPrimary)},
        Shape {"Toroid", With(kOrdinary, {TopLoadShape::Toroid, 0.5, 0.1, 0.02}, kPrimary)},
        Shape {"ToroidRoundTheTop", With(kOrdinary, {TopLoadShape::Toroid, 0.5, 0.1, -0.05})},
        Shape {"ToroidWithoutHole", With(kOrdinary, {TopLoadShape::Toroid, 0.3, 0.2, 0})},
        Shape {"ToroidOnTheWindingsEdge", With(kOrdinary, {TopLoadShape::Toroid, 0.2, 0.1, 0})},
        Shape {"SphereSunkIntoTheTop", With(kOrdinary, {TopLoadShape::Sphere, 0.3, 0, -0.005})},
        Shape {"TinySphere", With(kOrdinary, {TopLoadShape::Sphere, 0.001, 0, 0})},
        Shape {"HugeSphere", With(kOrdinary, {TopLoadShape::Sphere, 5, 0, 0})},
        Shape {"PrimaryBelowTheBase", With(kOrdinary, kSphere30, PrimaryPlane {0.05, 0.25, -0.2})},
        Shape {"PrimaryReachingUnder", With(kOrdinary, {}, PrimaryPlane {0.02, 0.25, -0.01})},
        Shape {"PrimaryOnTheFloor", With(kOrdinary, {}, PrimaryPlane {0.05, 0.25, -0.5})},
        Shape {"DiscInsideTheWinding", With(kOrdinary, {}, PrimaryPlane {0, 0.03, 0.1})},
        // Touching the winding above its grounded base, the grounded plane
        // meets the winding's voltage along a line: a capacitance that grows
        // without end as the cut gets finer. Finite, but not converged.
        Shape {"PrimaryTouchingMidway", With(kOrdinary, kSphere30, PrimaryPlane {0.05, 0.25, 0.25}), false},
        Shape {"PrimaryTouchingTheTop", With(kOrdinary, {}, PrimaryPlane {0.05, 0.25, 0.5}), false},
        Shape {"OnTheFloor",
            [] {
                CoilGeometry coil = kOrdinary;
                coil.baseHeightM = 0;
                return coil;
            }()},
        Shape {"Pancake", Coil(2, 0.02, 5)}, Shape {"Squat", Coil(1, 0.1, 50)}, Shape {"Slender", Coil(0.02, 1, 3000)},
        Shape {"Needle", Coil(0.002, 1, 3000)}, Shape {"HalfATurn", Coil(0.1, 0.5, 0.5)}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

class Nonsense : public testing::TestWithParam<Shape> { };

TEST_P(Nonsense, IsAFault)
{
    const auto modes = SolveModes(GetParam().coil);
    ASSERT_FALSE(modes.ok());
    EXPECT_FALSE(modes.fault().message.empty());
}

CoilGeometry Changed(void (*change)(CoilGeometry&))
{
    CoilGeometry coil = With(kOrdinary, kSphere30, kPrimary);
    change(coil);
    return coil;
}

INSTANTIATE_TEST_SUITE_P(Cases, Nonsense,
    testing::Values(Shape {"ZeroRadius", Changed([](CoilGeometry& c) { c.radiusM = 0; })},
        Shape {"NegativeHeight", Changed([](CoilGeometry& c) { c.heightM = -0.5; })},
        Shape {"NoTurns", Changed([](CoilGeometry& c) { c.turns = 0; })},
        Shape {"InfiniteTurns", Changed([](CoilGeometry& c) { c.turns = HUGE_VAL; })},
        Shape {"RadiusNotANumber", Changed([](CoilGeometry& c) { c.radiusM = std::nan(""); })},
        Shape {"AstronomicalHeight", Changed([](CoilGeometry& c) { c.heightM = 1e30; })},
        Shape {"BaseUnderTheFloor", Changed([](CoilGeometry& c) { c.baseHeightM = -0.1; })},
        Shape {"SphereOfNoSize", Changed([](CoilGeometry& c) { c.topLoad.diameterM = 0; })},
        Shape {"SphereBelowTheFloor", Changed([](CoilGeometry& c) { c.topLoad.gapM = -1.2; })},
        Shape {"SphereThroughTheWinding", Changed([](CoilGeometry& c) { c.topLoad.gapM = -0.02; })},
        Shape {"TubeAsWideAsTheToroid", Changed([](CoilGeometry& c) {
                   c.topLoad = {TopLoadShape::Toroid, 0.3, 0.3, 0};
               })},
        Shape {"ToroidThroughTheWinding", Changed([](CoilGeometry& c) {
                   c.topLoad = {TopLoadShape::Toroid, 0.2, 0.1, -0.05};
               })},
        Shape {"PrimaryBelowTheFloor", Changed([](CoilGeometry& c) { c.primary->heightM = -0.6; })},
        Shape {"PrimaryInsideOut", Changed([](CoilGeometry& c) { c.primary->outerRadiusM = 0.04; })},
        Shape {"PrimaryThroughTheWinding", Changed([](CoilGeometry& c) {
                   c.primary->innerRadiusM = 0.03;
                   c.primary->heightM = 0.2;
               })},
        Shape {"PrimaryThroughTheSphere", Changed([](CoilGeometry& c) { c.primary->heightM = 0.55; })},
        Shape {"PrimaryTouchingTheToroid", Changed([](CoilGeometry& c) {
                   c.topLoad = {TopLoadShape::Toroid, 0.5, 0.1, 0.02};
                   c.primary->heightM = 0.52;
               })}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(TopLoadCapacitance, NeedsATopLoad)
{
    EXPECT_FALSE(TopLoadCapacitanceF(kOrdinary).ok());
    EXPECT_FALSE(FreeTopLoadCapacitanceF({}).ok());
}

} // namespace
} // namespace coil::field
