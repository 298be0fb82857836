#pragma once

#include "design/assistant/suggest.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The assistant as a builder meets it on a screen: the texts typed into its
// fields, read into the search's inputs with a message naming the field that
// cannot be used, and the answer's figures and counts as the rows and lines
// shown. The desktop dialog and a page show exactly these words.
namespace coil::assistant {

// The assistant's typed fields, in the order they are shown.
enum class SuggestField {
    SupplyVoltage,
    SupplyCurrent,
    CapacitorRating,
    CapacitorCapacitance,
    Wires,
    Formers,
    RoomHeight,
    RoomDiameter,
    LowFrequency,
    HighFrequency,
};

// A field's name with its unit, as its label shows it and messages name it:
// "电源电压(V)".
std::string_view SuggestFieldName(SuggestField field);

// What a blank field means, where it may be left blank: "空着：常见的 PVC 管".
std::string_view SuggestFieldHint(SuggestField field);

// What the builder would rather have, in words: "最长的火花".
std::string_view FavourName(FavourKind kind);

// A rule in words, as the count of what it dropped names it.
std::string_view RuleName(Rule rule);

// The assistant's inputs as typed: the supply and the capacitor at hand as
// step 3 takes them, the standard wires chosen, the formers' outside
// diameters (cm, apart by blanks or commas; blank: the common pipes), the
// room (cm; blank: no limit) and the favour with its band (kHz).
struct TypedSuggestInputs {
    std::string supplyVoltage {"10000"};
    std::string supplyCurrent {"30"};
    std::string capacitorRating {"1200"};
    std::string capacitorCapacitance {"270000"};
    int capacitorKind = 4;
    bool buy = false; // no capacitor at hand: one of the common MMC parts
    std::vector<int> wires; // checked, by their index in the wizard's table
    std::string formers;
    std::string roomHeight;
    std::string roomDiameter;
    FavourKind favour = FavourKind::Spark;
    std::string lowKHz {"150"};
    std::string highKHz {"250"};
};

// Where the fields start: step 3's supply and capacitor when all four are
// typed (and its kind when chosen), otherwise an ordinary neon-sign supply
// and the induction-cooker capacitors; every standard wire.
TypedSuggestInputs TypedSuggestInputsFrom(const DesignInputs& design);

// What the typed fields cannot be read as: the field and the message, which
// names it.
struct SuggestFieldFault {
    SuggestField field;
    std::string message;
};

// The search's inputs from the fields, or the first field that cannot be
// used and why: "电源电压(V)应为数字，实际是文本 "abc"。". A value is read
// as it is typed, strictly, so that no slip changes what is searched.
Outcome<SuggestInputs, SuggestFieldFault> ReadTypedSuggestInputs(const TypedSuggestInputs& typed);

// A proposal's row: the columns' headings and its figures, rounded for
// reading.
inline constexpr std::size_t kTradeOffColumns = 5;
const std::array<std::string_view, kTradeOffColumns>& TradeOffHeadings();
std::array<std::string, kTradeOffColumns> TradeOffTexts(const TradeOffs& tradeOffs);

// The search in a line: how many candidates were tried, what each rule
// dropped, how many designs are answered.
std::string SearchSummary(const Suggestions& suggestions);

// The whole answer as a builder reads it off the dialog: the search's line,
// the capacitors to buy and the bank's advice where there are some, then
// each design with its row's figures under their headings and why it was
// kept, best first.
std::string SuggestionsText(const Suggestions& suggestions);

// The assistant's own words round its fields and its answer, the same on
// every face that shows it.
struct AssistantWords {
    std::string_view open = "设计助手…"; // the button beside step 1's fields
    std::string_view title = "设计助手";
    std::string_view bank = "手头的电源和电容";
    std::string_view capacitorKind = "电容种类：";
    std::string_view buy = "手头没有电容：买常见的 MMC 电容";
    std::string_view narrow = "缩小搜索（可不填）";
    std::string_view favour = "偏好：";
    std::string_view bandTo = "到";
    std::string_view bandUnit = "kHz";
    std::string_view search = "开始搜索";
    std::string_view cancel = "取消";
    std::string_view sketch = "外形"; // the heading over the sketches
    std::string_view use = "使用这个设计";
    std::string_view close = "关闭";
    // What a search stopped before its end answers.
    std::string_view cancelled = "已取消搜索。";
};
inline constexpr AssistantWords kAssistantWords {};

// The sketches of an answer share one scale, so that their sizes compare:
// pixels to the metre at which the tallest and the widest coil fit a sketch
// of `width` × `height` pixels with `margin` kept round; 0 when there is no
// coil to draw.
double SketchPixelsPerMetre(const std::vector<Proposal>& proposals, double width, double height, double margin);

} // namespace coil::assistant
