#pragma once

#include "design/steps/primary.h"

#include <optional>
#include <string>
#include <vector>

// The printed template of the primary's support strips: one strip from the
// spiral's inner radius outwards, drawn 1:1 with a mark wherever the wire
// crosses it, in pieces a page long that overlap where they are glued.
//
// The marks count whole turns as a builder winds them: the wire starts at
// mark 0 at the inner end, and each full turn brings it back across the
// strip at the next mark, so mark k is where k turns are wound; the drawing's
// N turns end at mark N, and the turns to wind besides go on from there. The
// tap, t turns from the inner end, is told by the mark nearest to it and how
// far before or after that mark it lies along the strip, in millimetres as a
// rule reads them, and by the length of conductor from the inner end to it,
// as copper is cut.
namespace coil {

// No sheet is printed with more pages than this.
inline constexpr int kMostSheetPages = 50;

// The strip's length on one page (the whole height of A4 between the page's
// headings and its footer) and the overlap of neighbouring pieces, mm.
inline constexpr double kStripLongestMm = 246;
inline constexpr double kStripOverlapMm = 10;
// The strip runs on this far beyond the last wire's edge, so that the last
// mark stands clear of the strip's end.
inline constexpr double kStripEndClearanceMm = 2.5;

struct StripPiece {
    double fromMm, toMm; // radii along the strip
};

struct StripPlan {
    int turns = 0; // the last mark's number: the drawn turns and any to wind besides
    int drawnTurns = 0; // the drawing's; marks after this one are dashed
    std::optional<double> tapTurns; // from the inner end, where to tap the primary
    double innerMm = 0, outerMm = 0, wireMm = 0, gapMm = 0;
    // Empty when the template would take more than kMostSheetPages pages.
    std::vector<StripPiece> pieces;

    // The radius of mark `k`: the wire's middle where it crosses the strip
    // after `k` whole turns from the inner end (0: where it starts).
    double MarkMm(int k) const { return innerMm + wireMm / 2 + k * (wireMm + gapMm); }
    // The radius of the wire's middle `turns` turns from the inner end.
    double RadiusAtMm(double turns) const { return MarkMm(0) + turns * (wireMm + gapMm); }
    double PitchMm() const { return wireMm + gapMm; }
    // The length of conductor, along its middle, from the inner end (mark 0)
    // to `turns` turns: the spiral's radius grows by a pitch each turn.
    double ConductorMm(double turns) const;
    // Where piece `k` is cut and the next one joined.
    double JoinMm(std::size_t k) const { return pieces[k].toMm - kStripOverlapMm / 2; }
};

// The plan of the strip for `spiral`; none when its numbers make no strip.
// With a tap, it is marked, and turns up to `turnsToWind` are marked beyond
// the drawn ones at the same pitch.
std::optional<StripPlan> PlanStrip(
    const SpiralDimensions& spiral, std::optional<double> tapTurns = std::nullopt, int turnsToWind = 0);

// A radius as the template labels it, in cm: "25.03".
std::string CmOfMm(double mm);

// The turns from the inner end to the tap as the tap's label counts them: whole
// turns and hundredths of a turn. A tap within half a hundredth of a mark is
// on it.
struct TapPlace {
    int mark = 0; // whole turns wound before the tap; the turn it is on is mark + 1
    int hundredths = 0; // of a turn past that mark, 0 to 99
    double Turns() const { return mark + hundredths / 100.0; }
};
TapPlace TapPlaceOf(double tapTurns);
// "10.58", "10.5", "10", "0.07": the turns of a tap place, as printed.
std::string TurnsText(const TapPlace& place);

// Where a builder finds the tap on the strip: by the mark nearest to it
// (within half a pitch), and how far before (towards the inner end) or after
// that mark it lies along the strip, in tenths of a millimetre, what a rule
// reads. Within half a tenth of the mark it is on it.
struct TapMark {
    int mark = 0;
    int tenthsOfMm = 0; // negative: before the mark
};
TapMark TapMarkOf(const StripPlan& plan, double tapTurns);
// "0.2", "3.5", "12": tenths of a millimetre as printed, without the sign.
std::string MmText(int tenthsOfMm);

// The texts of the spiral a template page repeats beside its strip.
struct SpiralTexts {
    std::string turns, gap, wire, inner, outer;
};

// What one page of the template says, piece `k` of `plan`; the pages of the
// template are numbered from `firstPage`.
struct StripPageTexts {
    std::string title; // 初级蚊香支架模板（1:1）
    std::string part; // which piece, between which radii
    std::string turnHeading, radiusHeading; // over the marks' labels
    std::string innerEnd; // at the strip's inner end: where it lies, or the page it joins
    std::string outerEnd; // at its outer end: where it lies, or the page it joins
    std::string glue; // the overlap glued under the piece before ("粘贴区"), or none
    std::string cutOff; // the overlap cut off for the piece after ("剪掉"), or none
    // The alignment lines where this piece meets its neighbours.
    struct Alignment {
        double radiusMm;
        std::string text;
    };
    std::vector<Alignment> alignments;
    // Marks labelled with their number (the whole turns wound there) and
    // radius; the others are drawn without labels, where labels would crowd.
    struct Mark {
        double radiusMm;
        std::string turn; // empty: unlabelled
        std::string radius;
        bool extra = false; // a turn to wind beyond the drawn ones
    };
    std::vector<Mark> marks;
    // The tap, when it lies on this piece: its own mark, labelled.
    std::optional<Mark> tap;
    // What the marks mean, and where the tap is in their count, when the
    // strip has more than the drawn turns.
    std::vector<std::string> legend;
    std::string scaleHeading, scaleFrom, scaleTo, printHint, printAdvice;
    std::string spiralHeading;
    std::vector<std::string> spiralLines;
    std::string useHeading, use;
};

StripPageTexts StripPage(const StripPlan& plan, std::size_t k, int firstPage, const SpiralTexts& spiral);

} // namespace coil
