#pragma once

#include "design/model/model.h"
#include "design/text/fault.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The design assistant: for the supply and the capacitor at hand, a few
// designs to build. It walks a bounded grid of secondaries and top loads
// through the wizard's own steps (design/run.h), exactly as the windows
// would, keeps those whose drawing fits, whose gap fires and which follow
// the builders' rules of thumb, works out the field model for the best of
// them and answers a handful, each a whole design the wizard opens and
// computes alike. Plain C++: the desktop and the page run it as it is.
namespace coil::assistant {

// What the builder would rather have among designs that all work.
enum class FavourKind {
    Spark, // the highest voltage the top load holds before it breaks out
    Copper, // the least wire, secondary and primary together
    Frequency, // a resonance within a band
};

struct Favour {
    FavourKind kind = FavourKind::Spark;
    double lowHz = 0; // the band, for Frequency
    double highHz = 0;
};

// A capacitor the hobby's builders buy by the dozen for a bank of many in
// series and parallel (an MMC), with where it is reported in use.
struct MmcPart {
    std::string_view name;
    double capacitancePF;
    double ratingV; // DC
    std::string_view source;
};
inline constexpr std::array<MmcPart, 3> kCommonMmcParts {{
    // Cornell Dubilier's pulse capacitor, the one most MMCs are built of
    // (T. Fritz, hvtesla.com "MMC capacitor"; Kaizer's MMC calculator's
    // list of good MMC capacitors).
    {"CDE 942C20P15K-F", 150000, 2000, "hvtesla.com 的 MMC"},
    // WIMA's film and foil pulse capacitor (laushaus.com "MMC tank
    // capacitor": 16 in series, 12 strings).
    {"WIMA FKP1 0.015 µF", 15000, 1600, "laushaus.com 的 MMC"},
    // The induction cooker's resonant capacitor, the wizard's own example
    // of the kind it advises first.
    {"电磁炉谐振电容 MKPH 0.27 µF", 270000, 1200, "向导第三步的例子"},
}};

struct SuggestInputs {
    // The supply and the capacitor at hand (the bank section, as a design
    // file holds it) and how the coil is run (the operation section; its
    // defaults when none was given).
    DesignInputs supply;
    // No capacitor at hand: the bank is built of the common MMC part whose
    // bank, as the wizard composes it, comes nearest the advised share of
    // the resonant capacitance (the capacitor's fields are then not read).
    bool buyCapacitors = false;
    // Indices into the wizard's table of standard wires; every standard one
    // when none are given.
    std::vector<int> wires;
    // Outside diameters of the formers to wind on, metres.
    std::vector<double> formersM;
    // The greatest coil the room takes, metres; none: no limit.
    std::optional<double> roomHeightM;
    std::optional<double> roomDiameterM;
    Favour favour;
};

// The rules a candidate can fail, in the order they are applied.
enum class Rule {
    Steps, // a step refused, or the drawing found no spiral
    PrimaryFit, // the drawn spiral is wider than the drawing's limit
    AspectRatio,
    Turns,
    Frequency,
    Room,
    Coupling,
    FavouredBand, // outside the frequency band the builder asked for
    GapFiring, // the gap, set as advised, does not fire at a usable rate
};
inline constexpr std::size_t kRuleCount = 9;

// "steps", "primary_fit", …: the rules' keys, as the answer names them.
std::string_view RuleKey(Rule rule);

// What one proposed design gives up for what, in SI.
struct TradeOffs {
    double sparkLengthM = 0; // Freau's estimate from the gap's power
    double sparkLengthLowM = 0;
    double sparkLengthHighM = 0;
    double frequencyHz = 0; // the field model's, with the top load
    double coupling = 0; // k at the tap
    double secondaryWireM = 0; // the secondary's enamelled wire
    double primaryWireM = 0; // the copper for the turns to wind
    double windingHeightM = 0;
    double coilHeightM = 0; // the floor to the top of the top load
    double coilDiameterM = 0; // the widest of the top load and the primary
    double breakoutVoltageV = 0; // where the top load's surface breaks down
    double topVoltageBoundV = 0; // all of a bang's energy on the top, lossless
    double bangsPerSecond = 0;
    double firingVoltageV = 0;
};

// The coil's outline for a picture of it to scale, in metres: the former's
// bottom above the floor, the winding, the sphere on top, and the primary
// as it is to be wound, at its height above the winding's bottom.
struct CoilOutline {
    double baseHeightM = 0;
    double secondaryDiameterM = 0;
    double windingHeightM = 0;
    double sphereDiameterM = 0;
    double primaryInnerDiameterM = 0;
    double primaryOuterDiameterM = 0;
    double primaryHeightM = 0;
};

struct Proposal {
    // The whole design, its operation with the gap set as advised: what a
    // design file keeps, and what RunDesign computes these figures from.
    DesignInputs design;
    TradeOffs tradeOffs;
    std::string reason; // why it was kept, in a sentence or two
    CoilOutline outline;
};

// The bank at hand against the transformer: every candidate shares it.
struct BankNote {
    // With capacitors to buy: which of kCommonMmcParts, how many, and in
    // words.
    std::optional<std::size_t> part;
    int series = 0;
    int parallel = 0;
    std::optional<std::string> purchase;
    double bankAsBuiltF = 0;
    double resonantF = 0;
    double ratio = 0; // as built / resonant
    // Outside the advised share of the resonant capacitance: what to say.
    std::optional<std::string> advice;
};

struct Suggestions {
    std::vector<Proposal> proposals; // best first
    std::size_t candidates = 0; // walked through the steps
    std::array<std::size_t, kRuleCount> dropped {}; // by Rule
    BankNote bank;
};

// How the search tells its progress and learns it should stop: `progress`
// gets the share done (0 to 1) now and then; `cancel`, when set, stops the
// search at the next candidate with a fault.
struct SearchControl {
    std::function<void(double)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// The whole search, from the inputs to the answer. A bank the step refuses
// (the supply or the capacitor unusable) or an operation that cannot be
// used is a fault naming it; so is a search cancelled. No design passing is
// no fault: the answer then has no proposals and says what dropped them.
Outcome<Suggestions> Suggest(const SuggestInputs& in, const SearchControl& control = {});

// The assistant's input: a JSON object with the bank section (required)
// and the operation section of a design file, and "buy" (true: the
// capacitor is chosen among the common MMC parts), "wires", "formers"
// (outside diameters, cm), "room" ({"height": cm, "diameter": cm}) and
// "favour" ("spark", "copper" or {"frequency": [low kHz, high kHz]}). A text
// that is no such object is refused with a message naming the key, as a
// design file is.
bool ReadSuggestInputs(std::string_view text, SuggestInputs& in, std::string& message);

// The answer as one JSON object: "designs" (design files, their format and
// version included), "trade_offs" (one for each, in the same order, with its
// reason), "bank", "candidates" and "dropped" (a count for each rule).
void AppendSuggestions(const Suggestions& suggestions, std::string& out);

} // namespace coil::assistant
