#pragma once

#include "design/text/units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The last step: the flat-spiral primary ("蚊香") wound from 1 mm enamelled
// wire around an opening as wide as the secondary, sized by Wheeler's
// flat-spiral formula, and the closing message.
namespace coil {

// The spiral may be at most this share of the secondary's winding height
// across, and the search tries one to this many turns.
inline constexpr double kOuterLimitShare = 0.7;
// The primary is wound from 1 mm enamelled wire; the step works in inches.
inline constexpr double kPrimaryWireInches = 0.1 / units::kCmPerInch;
inline constexpr std::int16_t kMostTurns = 10;

// Texts as the drawing reads them when it is created.
struct PrimarySpiralInputs {
    std::string l1; // secondary inductance, uH
    std::string c1; // top-load capacitance, pF
    std::string c2; // bank capacitance, pF
    std::string heightInches; // the secondary's winding height, inches
    double secondaryDiameterCm = 0; // as typed, read
    std::string series; // capacitors in series
    std::string parallel; // strings in parallel
    std::string separator; // between the closing message's paragraphs
    std::string innerPrefix; // what the inner-diameter field shows first
    std::string outerPrefix; // what the outer-diameter field shows first
    std::string candidatesPrefix; // what the candidate list shows first
};

// A flat spiral in numbers, as a maker lays it out: the opening and the outer
// diameter the drawing shows, the gap between turns and the wire, all in cm.
struct SpiralDimensions {
    int turns = 0;
    double innerCm = 0;
    double gapCm = 0;
    double wireCm = 0;
    double outerCm = 0;
};

// Each text is present when the calculation produced it; a field without one
// keeps its text.
struct PrimarySpiralOutputs {
    std::optional<std::string> l1, c1, c2, l2;
    std::optional<std::string> outerLimit; // 0.7 of the winding height (hidden)
    std::optional<double> outerLimitCm; // the same in numbers
    std::optional<std::string> innerDiameter;
    std::optional<std::string> gap; // between turns
    std::optional<std::string> turns;
    std::optional<std::string> outerDiameter;
    std::optional<std::string> candidates; // the list after the last pass
    std::optional<std::string> message; // the closing message
    // True when a number of turns was accepted; otherwise the message says
    // why not and what to change.
    bool designComplete = false;
    // The accepted spiral; when none was accepted, the nearest buildable one
    // that the message names, if any.
    std::optional<SpiralDimensions> spiral;
    // Set, to the closing message, when a fault stopped the calculation (no
    // real spiral for a turn count, C2 zero, a value out of range); absent
    // when the search merely accepted no turn count.
    std::optional<std::string> fault;
};

// Gap between turns (inches) of an N-turn flat spiral of inductance L (uH) and
// wire W around an opening Di; empty when no real spiral has that many turns
// (or a value is out of range).
std::optional<float> GapForTurns(std::int16_t n, float l, float w, double di);

PrimarySpiralOutputs ComputePrimarySpiral(const PrimarySpiralInputs& in);

// Wheeler's flat-spiral inductance (uH) of `turns` turns at `pitchIn` around
// an opening of `innerIn` (inches), as the drawing solves it:
// L = A²N² / (8A + 11B), A the mean radius, B the winding's width.
double FlatSpiralInductanceUH(double innerIn, double pitchIn, double turns);

// The inductances the drawing's search can reach around an opening of
// `innerIn` within an outer diameter of `limitIn` (inches), one to
// kMostTurns turns of its wire: the least and the most, each with its turns.
struct SpiralReach {
    double leastUH = 0;
    int leastTurns = 0;
    double mostUH = 0;
    int mostTurns = 0;
};
// None when no spiral fits (the limit too close to the opening).
std::optional<SpiralReach> ReachOfSpirals(double innerIn, double limitIn);

// The candidate list: one entry a turn count tried, "匝数[ 9]匝间距[ 2.44cm]",
// each followed by the separator, all on one line.
inline constexpr std::string_view kCandidateSeparator = "或  ";
void AppendCandidate(std::string& list, std::int16_t turns, double gapCm);
// The entries of a list, each without its separator and surrounding blanks.
std::vector<std::string_view> CandidateEntries(std::string_view list);

} // namespace coil
