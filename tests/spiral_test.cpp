// The flat primary as it is built: its turns as coaxial rings of round wire,
// checked against Rosa's round-wire correction of the current sheet, against
// Wheeler's flat-spiral formula where that formula holds (close-wound, many
// turns), and for the fractional turns the tap is found at.
#include "design/field/rings.h"
#include "design/field/spiral.h"
#include "design/analysis/field_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace coil::field {
namespace {

constexpr double kMPerInch = 0.0254;

// Rosa (Bull. Bur. Stand. 2, 1906; 4, 1907): a single-layer coil of N round
// wires (radius a, pitch p, wire diameter d) has the inductance of its
// current sheet less μ0·a·N·(ks + km). ks is the difference of a turn's own
// inductance as a wire and as a band of the sheet: 3/2 − ln(2p/d) for the
// surface current of high frequency (Rosa's A, 5/4 − ln(2p/d), is for a
// uniform current). km, Rosa's B, the difference of the mutual inductances,
// from Grover's series (Bur. Stand. J. Res. 3, 1929):
// ln(2π) − 3/2 − ln(N)/(6N) − 0.33084236/N − 1/(120N³). Both neglect terms
// of the order of (p/a)², so the coils here have a pitch of at most 4 % of
// their radius; the rings then meet the corrected sheet to 1.5 % of the
// correction.
struct Helix {
    const char* name;
    double radiusM, pitchM, wireDiameterM;
    int turns;
};

void PrintTo(const Helix& h, std::ostream* os) { *os << h.name; }

class RosasCorrection : public testing::TestWithParam<Helix> { };

TEST_P(RosasCorrection, SeparatesTheRingsFromTheCurrentSheet)
{
    const Helix& h = GetParam();
    std::vector<WireRing> rings;
    for (int k = 0; k < h.turns; ++k)
        rings.push_back({h.radiusM, (k + 0.5) * h.pitchM, 1});
    const double rings_ = WireRingsInductanceH(rings, h.wireDiameterM / 2);
    const double n = h.turns;
    const double sheet = n * n * BandMutualInductanceH(h.radiusM, n * h.pitchM, 0);
    const double ks = 1.5 - std::log(2 * h.pitchM / h.wireDiameterM);
    const double km
        = std::log(2 * std::numbers::pi) - 1.5 - std::log(n) / (6 * n) - 0.33084236 / n - 1 / (120 * n * n * n);
    const double correction = kMu0HPerM * h.radiusM * n * (ks + km);
    EXPECT_NEAR(rings_, sheet - correction, 0.015 * std::fabs(correction))
        << "rings " << rings_ << " H, sheet " << sheet << " H, Rosa's correction " << correction << " H";
}

INSTANTIATE_TEST_SUITE_P(Cases, RosasCorrection,
    testing::Values(Helix {"CloseWound", 0.05, 0.001, 0.001, 200}, Helix {"Spaced", 0.1, 0.004, 0.001, 100},
        Helix {"WidelySpaced", 0.2, 0.005, 0.001, 30}, Helix {"Tube", 0.3, 0.012, 0.006, 40},
        Helix {"FewTurns", 0.2, 0.004, 0.002, 12}),
    [](const testing::TestParamInfo<Helix>& info) { return std::string(info.param.name); });

// Wheeler's formula describes a close-wound spiral, the current sheet (to
// about 1.5 % for these); laid where his sheet has its turns, many close
// turns of round wire come within 2 % of it, the round wire's own
// correction (Rosa's, above) being about 1/N of the whole.
struct CloseSpiral {
    const char* name;
    double innerRadiusM, pitchM;
    int turns;
};

void PrintTo(const CloseSpiral& s, std::ostream* os) { *os << s.name; }

class CloseWoundSpirals : public testing::TestWithParam<CloseSpiral> { };

TEST_P(CloseWoundSpirals, WithinTwoPercentOfWheeler)
{
    const CloseSpiral& s = GetParam();
    const FlatSpiralWinding winding {s.innerRadiusM, s.pitchM, 0.49 * s.pitchM};
    const double wheelerH
        = 1e-6 * coil::FlatSpiralInductanceUH(2 * s.innerRadiusM / kMPerInch, s.pitchM / kMPerInch, s.turns);
    EXPECT_NEAR(FlatSpiralInductanceH(winding, s.turns), wheelerH, 0.02 * wheelerH);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseWoundSpirals,
    testing::Values(CloseSpiral {"ThinWire", 0.05, 0.001, 200}, CloseSpiral {"SmallOpening", 0.02, 0.001, 100},
        CloseSpiral {"AsWideAsItsOpening", 0.1, 0.002, 100}),
    [](const testing::TestParamInfo<CloseSpiral>& info) { return std::string(info.param.name); });

// A part of a turn joins the whole turns on either side, and the turns found
// for an inductance give it back.
TEST(SpiralTurns, FractionsJoinTheWholeTurnsAndInvert)
{
    const FlatSpiralWinding spiral {0.051, 0.02, 0.003};
    for (const int k : {1, 4, 9}) {
        const double at = FlatSpiralInductanceH(spiral, k);
        EXPECT_NEAR(FlatSpiralInductanceH(spiral, k - 1e-9), at, 1e-7 * at);
        EXPECT_NEAR(FlatSpiralInductanceH(spiral, k + 1e-9), at, 1e-7 * at);
        EXPECT_LT(FlatSpiralInductanceH(spiral, k - 0.5), at);
        EXPECT_GT(FlatSpiralInductanceH(spiral, k + 0.5), at);
    }
    for (const double turns : {0.3, 1.0, 2.75, 7.5, 23.2}) {
        const double l = FlatSpiralInductanceH(spiral, turns);
        const auto back = FlatSpiralTurnsFor(spiral, l);
        ASSERT_TRUE(back) << turns;
        EXPECT_NEAR(*back, turns, 1e-9 * turns);
    }
    EXPECT_FALSE(FlatSpiralTurnsFor(spiral, -1));
    EXPECT_FALSE(FlatSpiralTurnsFor({0.05, 0, 0.001}, 1e-6));
    EXPECT_FALSE(FlatSpiralTurnsFor({0.05, 0.01, 0}, 1e-6));
    // More than kMostSpiralTurns turns: 2000 turns 1 cm apart are some 40 H.
    EXPECT_FALSE(FlatSpiralTurnsFor({0.05, 0.01, 0.001}, 1e4));
}

} // namespace
} // namespace coil::field
