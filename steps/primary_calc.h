#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace coil {

struct PrimarySpiralInputs {
    std::string l1;           // Form1.Text1
    std::string c1;           // Form2.Text3
    std::string c2;           // Form3.drzrl
    std::string height;       // Form1.Text3, winding height in inches
    std::string diameter;     // Form1.DD, cm
    std::string series;       // Form3.drzcgs
    std::string parallel;     // Form3.drzbgs
    std::string separator;    // Form4.Er
    std::string innerPrefix;  // Form4.Text4
    std::string outerPrefix;  // Form4.Text7
    std::string listPrefix;   // Form4.zjv
};

// Each text is present when the calculation produced it; a field without one
// keeps its text.
struct PrimarySpiralOutputs {
    std::optional<std::string> pl1, pc1, pc2, pl2;
    std::optional<std::string> text1; // outer-diameter limit
    std::optional<std::string> text4; // inner diameter
    std::optional<std::string> text2; // gap between turns
    std::optional<std::string> text5; // number of turns
    std::optional<std::string> text7; // outer diameter
    std::optional<std::string> zjv;   // candidate list after the last pass
    std::optional<std::string> text6; // closing message
    // True when a number of turns was accepted; otherwise text6 says why not
    // and what to change.
    bool designComplete = false;
    // Set, to the message in text6, when a fault stopped the calculation (no
    // real spiral for a turn count, C2 zero, a value out of range); absent when
    // the search merely accepted no turn count.
    std::optional<std::string> fault;
};

// Gap between turns (inches) of an N-turn flat spiral of inductance L (uH) and
// wire W around an opening Di; empty when no real spiral has that many turns
// (or a value is out of range).
std::optional<float> GapForTurns(std::int16_t n, float l, float w, double di);

PrimarySpiralOutputs ComputePrimarySpiral(const PrimarySpiralInputs& in);

} // namespace coil
