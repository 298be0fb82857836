#pragma once

#include "design/field/spiral.h"
#include "design/model/construction.h"
#include "design/model/model.h"

#include <optional>
#include <string>
#include <vector>

// The resonance of the coil as it will be built, from the field model of
// its secondary (design/field) and the construction: the frequency the
// builder will meet with the top load and without it, the inductance the
// primary then needs and where on the drawn spiral to tap it, and how tightly
// the two coils couple. The wizard's own L2 and every text of its windows
// stay as they are.
namespace coil {

// Spark-gap practice: below this the primary hands its energy over too
// slowly; above the other the coils flash over and sparks race along the
// secondary.
inline constexpr double kLeastCoupling = 0.08;
inline constexpr double kMostCoupling = 0.25;
// The tap moves this far either way in inductance: enough for the
// secondary's resonance to fall by a few percent under its sparks and for a
// bank whose capacitors are off by their tolerance.
inline constexpr int kTapRangePercent = 15;
inline constexpr double kTapRange = kTapRangePercent / 100.0;
// "15%", as the texts name the tap's range.
std::string TapRangeText();

// Each figure in SI (Hz, F, H, m), as its member's name says; the faces
// convert them to the units they show.
struct FieldFigures {
    Construction construction; // as used, the defaults filled in
    std::optional<double> sphereDiameterCm; // the second step's sphere, when it is the top load

    std::optional<double> frequencyHz; // the fundamental with the top load
    std::optional<double> bareFrequencyHz; // without it
    std::optional<double> secondModeHz; // the next mode with the top load
    // How far the room (ceiling and wall) and the strike rail, where the
    // construction has them, move that fundamental: percent against the
    // coil without them (negative: lower).
    std::optional<double> roomShiftPercent;
    std::optional<double> railShiftPercent;
    // The capacitances that resonate with the wizard's L1 at those
    // frequencies, 1/(ω²·L1), and the top load's own, alone at its place.
    std::optional<double> effectiveCapacitanceF;
    std::optional<double> bareCapacitanceF;
    std::optional<double> topLoadCapacitanceF;

    // With a resonance measured on the bare secondary (the design's
    // operation): that frequency, and the effective capacitance and the
    // fundamental with the top load corrected by it. The primary's tuning,
    // tap and coupling below are then worked out at the corrected frequency.
    std::optional<double> measuredBareFrequencyHz;
    std::optional<double> calibratedEffectiveCapacitanceF;
    std::optional<double> calibratedFrequencyHz;

    // The bank as the sheet tells the builder to build it: its capacitors in
    // series and strings in parallel, which the floors in the counts make
    // other than C2. The primary is tuned to it, not to C2.
    std::optional<double> bankAsBuiltF;
    std::optional<double> l2TunedH; // the primary's inductance at the predicted frequency with the bank as built
    // A primary tuned for C2 instead: its inductance, and how far above the
    // predicted frequency (negative: below) it would then resonate with the
    // bank as built, percent.
    std::optional<double> l2ForC2H;
    std::optional<double> detuningForC2Percent;
    // The drawn spiral's inductance as built: its turns as rings of the
    // construction's conductor (design/field/spiral.h), and the same by the
    // drawing's own formula, Wheeler's, which describes a close-wound spiral.
    std::optional<double> drawnInductanceH;
    std::optional<double> wheelerInductanceH;
    std::optional<double> tapTurns; // from the spiral's inner end, where it has that inductance as built
    std::optional<double> turnsToWind; // so that the tap can move kTapRange either way
    std::optional<double> wireLengthToWindM; // the copper for those turns
    // k between the primary's turns up to the tap (the drawn ones without a
    // tap) and the secondary.
    std::optional<double> coupling;
    // Where the primary's plane would bring k back into range, when it lies
    // outside (cm above the winding's lower end).
    std::optional<double> couplingHeightCm;

    // Only when the design says how it runs: the fundamental's voltage at
    // each joint of the winding from the first above the base to the top,
    // as shares of the top's (the mode's shape, for the voltage along the
    // winding at the bang's peak).
    std::vector<double> voltageShares;

    // Sentences naming the figures involved: k out of range, more turns to
    // wind, figures that could not be worked out and why.
    std::vector<std::string> warnings;
};

// The values the steps done so far give the analysis: the parameter sheet's
// once it has been filled; before that L1 and C1 as the first two steps'
// results read, each once its step has been calculated, and the bank's C2
// once the bank has been computed, with the bank as built. Each is absent
// until its step is done.
struct StepValues {
    std::optional<double> l1UH;
    std::optional<double> c1PF;
    std::optional<double> c2PF;
    std::optional<double> builtBankPF;
};
StepValues ValuesOfStepsDone(const DesignModel& design);

// The bank the builder builds from the bank step's counts: one capacitor's
// capacitance × strings ÷ capacitors in a string; none when a count or the
// capacitor is not a usable number.
std::optional<double> BankAsBuiltPF(const BankValues& bank);

// The field model's figures for the steps done so far: the resonances once
// the secondary is calculated, the primary's tuning once the bank is, and the
// tap and the coupling once the drawing has accepted a spiral.
FieldFigures AnalyseField(const DesignModel& design, const Construction& construction);
// Its frequencyHz alone, without the other figures' solves.
std::optional<double> FieldFrequencyHz(const DesignModel& design, const Construction& construction);

// The drawn spiral wound from `conductorDiameterMm`, as the field model
// takes its turns (the wire's centre from the opening's edge plus half the
// drawn wire, one drawn pitch a turn), metres.
field::FlatSpiralWinding WindingOf(const SpiralDimensions& spiral, double conductorDiameterMm);

// The turns, counted from the inner end, at which that spiral has
// `inductanceUH`; none when it has no such point.
std::optional<double> TurnsForInductance(double innerIn, double pitchIn, double inductanceUH);

} // namespace coil
