/*
 * Turns a design's results and its inputs into JSON text. Results go through a JsonOut writer, one
 * object per reached step, then any error, the analysis figures and the view. The writer's PopBack
 * lets a helper reopen an object it has just closed and add members inside it. Inputs are written
 * straight into a std::string with a chosen separator, compact for AppendDesign and spaced for
 * DesignFileText. Key names and member pointers come from the keys tables, so the loops here only
 * handle commas, nulls and skipped members.
 */
#include "design/format/design_json.h"

#include "design/format/design_keys.h"
#include "design/model/construction.h"
#include "design/text/json_text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace coil {
namespace {

using keys::InputKey;
using keys::kInputKeys;
using keys::kSectionNames;

// Where a text went in the result as a JSON string, quotes and all, so that
// the same text coming again is copied rather than escaped again.
struct WrittenString {
    // Offset in the output where the opening quote was written, so Repeat can copy from there.
    std::size_t begin = 0;
    std::size_t size = 0;
};

// Writes "key":"value", escaping the value, and can record where the quoted value landed. Commas
// are left to the caller.
void AppendMember(std::string_view key, std::string_view value, JsonOut& out, WrittenString* written = nullptr)
{
    out.Put('"');
    out.Add(key);
    out.Add("\":");
    // Taken after the colon, so the recorded span covers only the quoted string. For example, if
    // `"message":` ends at offset 111 and the escaped text takes 40 bytes, written becomes {111,
    // 40}.
    const std::size_t begin = out.size();
    AppendJsonString(value, out);
    if (written)
        *written = {begin, out.size() - begin};
}

// "key":{"a":"…","b":"…"} with the texts of `texts` under their keys; where
// the text `kept` went is kept in `written`.
template<class Texts, std::size_t N>
void AppendSection(std::string_view key, const std::array<keys::OutputKey<Texts>, N>& members, const Texts& texts,
    JsonOut& out, std::string Texts::*kept = nullptr, WrittenString* written = nullptr)
{
    out.Put('"');
    out.Add(key);
    out.Add("\":{");
    // The first flag puts commas only between members, so an empty table gives {}.
    bool first = true;
    for (const auto& member : members) {
        if (!first)
            out.Put(',');
        first = false;
        // Compares member pointers. When kept is null, no member matches and nothing is recorded.
        AppendMember(member.name, texts.*member.text, out, member.text == kept ? written : nullptr);
    }
    out.Put('}');
}

// {"a":1.5,…}: the figures of a table that could be worked out, each read
// by `figureOf(member)`.
template<class Members, class FigureOf> void AppendFigureObject(const Members& members, FigureOf figureOf, JsonOut& out)
{
    out.Put('{');
    bool first = true;
    for (const auto& member : members) {
        const std::optional<double> figure = figureOf(member);
        // A figure that could not be worked out is left out entirely rather than written as null,
        // so the object may have fewer members than the table, or none.
        if (!figure)
            continue;
        if (!first)
            out.Put(',');
        first = false;
        out.Put('"');
        out.Add(member.name);
        out.Add("\":");
        AppendNumberText(*figure, out);
    }
    out.Put('}');
}

// "key":{"a":1.5,…}, the figures that could be worked out.
template<class Figures, std::size_t N>
void AppendFigures(
    std::string_view key, const std::array<keys::FigureKey<Figures>, N>& members, const Figures& figures, JsonOut& out)
{
    out.Put('"');
    out.Add(key);
    out.Add("\":");
    AppendFigureObject(
        members, [&figures](const auto& member) { return member.Of(figures); }, out);
}

// A group of the analysis, null while the steps it needs are not done.
template<class Figures, class Members>
void AppendGroup(std::string_view key, const Members& members, const std::optional<Figures>& figures, JsonOut& out)
{
    // A missing group still writes its key, as "key":null, so readers find every group name.
    if (figures) {
        AppendFigures(key, members, *figures, out);
        return;
    }
    out.Put('"');
    out.Add(key);
    out.Add("\":null");
}

void AppendStrings(std::string_view key, const std::vector<std::string>& texts, JsonOut& out)
{
    out.Put('"');
    out.Add(key);
    out.Add("\":[");
    // Each text is escaped; an empty vector gives [].
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out.Put(',');
        AppendJsonString(texts[i], out);
    }
    out.Put(']');
}

// A length of the construction as the field model used it: the sphere's
// the one it took, the second step's when none was given.
double UsedLength(const FieldFigures& field, ConstructionInput input)
{
    const Construction& c = field.construction;
    // Lengths come from the construction as stored. Only the fitted sphere's diameter comes from
    // the field figures. Rail and room lengths fall back to 0 when absent, but Used keeps those
    // out of AppendUsedConstruction.
    switch (input) {
    case ConstructionInput::BaseHeight:
        return c.baseHeightCm;
    case ConstructionInput::FittedSphereDiameter:
        return field.sphereDiameterCm.value_or(0);
    case ConstructionInput::MajorDiameter:
        return c.majorDiameterCm;
    case ConstructionInput::MinorDiameter:
        return c.minorDiameterCm;
    case ConstructionInput::TopLoadGap:
        return c.topLoadGapCm;
    case ConstructionInput::PrimaryHeight:
        return c.primaryHeightCm;
    case ConstructionInput::PrimaryConductorDiameter:
        // This one is in millimetres, unlike the others in centimetres.
        return c.primaryConductorDiameterMm;
    case ConstructionInput::RailDiameter:
        return c.rail ? c.rail->diameterCm : 0;
    case ConstructionInput::RailHeight:
        return c.rail ? c.rail->heightCm : 0;
    case ConstructionInput::RailTubeDiameter:
        return c.rail ? c.rail->tubeDiameterCm : 0;
    case ConstructionInput::CeilingHeight:
        return c.ceilingHeightCm.value_or(0);
    case ConstructionInput::WallDistance:
        return c.wallDistanceCm.value_or(0);
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

// Whether the field model had the length: the strike rail's and the room's
// only where there is one.
bool Used(const Construction& c, ConstructionInput input)
{
    switch (input) {
    case ConstructionInput::RailDiameter:
    case ConstructionInput::RailHeight:
    case ConstructionInput::RailTubeDiameter:
        return c.rail.has_value();
    case ConstructionInput::CeilingHeight:
        return c.ceilingHeightCm.has_value();
    case ConstructionInput::WallDistance:
        return c.wallDistanceCm.has_value();
    // Every other input is a length the field model always had.
    default:
        return true;
    }
}

// The top load's object as the field model used it: its shape, and the
// lengths that shape takes (a sphere's diameter only when it had one).
void AppendUsedTopLoad(const FieldFigures& field, JsonOut& out)
{
    const TopLoadShape shape = field.construction.topLoad;
    out.Put('{');
    // The shape is written first, so each length after it can start with ",\"".
    AppendMember(keys::kTopLoadShape.name, keys::NameOf(shape), out);
    for (const keys::ConstructionKey& key : keys::kConstructionTopLoadKeys) {
        // Only lengths that belong to the current shape are written, so a sphere's keys never
        // appear for another shape.
        if (key.slot != keys::ConstructionSlot::Length || key.onlyFor != shape)
            continue;
        // Without this check, UsedLength would write 0 for a sphere whose diameter was not found.
        if (key.input == ConstructionInput::FittedSphereDiameter && !field.sphereDiameterCm)
            continue;
        out.Add(",\"");
        out.Add(key.name);
        out.Add("\":");
        AppendNumberText(UsedLength(field, key.input), out);
    }
    out.Put('}');
}

// "construction":{…} as the field model used it, every length a number.
void AppendUsedConstruction(const FieldFigures& field, JsonOut& out)
{
    out.Put('"');
    out.Add(keys::kFieldConstruction);
    out.Add("\":{");
    bool first = true;
    for (const keys::ConstructionKey& key : keys::kConstructionKeys) {
        // Non-length slots are always written. A length is written only when Used says the model
        // had it.
        if (key.slot == keys::ConstructionSlot::Length && !Used(field.construction, key.input))
            continue;
        // The comma goes before each member after the first, so the object never ends with a
        // comma.
        out.Add(first ? "\"" : ",\"");
        first = false;
        out.Add(key.name);
        out.Add("\":");
        switch (key.slot) {
        case keys::ConstructionSlot::Length:
            AppendNumberText(UsedLength(field, key.input), out);
            break;
        case keys::ConstructionSlot::TopLoad:
            AppendUsedTopLoad(field, out);
            break;
        case keys::ConstructionSlot::Primary:
            out.Add(field.construction.primary ? "true" : "false");
            break;
        case keys::ConstructionSlot::Shape:
            break;
        }
    }
    out.Put('}');
}

// Writes the field model's object: the present figures, then the spiral figures, warnings and the
// construction as used.
void AppendField(const FieldFigures& field, JsonOut& out)
{
    out.Put('"');
    out.Add(keys::kAnalysisField);
    out.Add("\":{");
    // Each present figure is written with a comma after it. This is safe because warnings and the
    // construction always follow, so the object never ends with a comma.
    const auto present = [&](const auto& table) {
        for (const auto& member : table) {
            if (const std::optional<double> figure = member.Of(field)) {
                out.Put('"');
                out.Add(member.name);
                out.Add("\":");
                AppendNumberText(*figure, out);
                out.Put(',');
            }
        }
    };
    present(keys::kFieldFigures);
    present(keys::kPlaceFigures);
    present(keys::kCalibratedFigures);
    // Unlike the other tables, every spiral figure is written, as null when absent, so its keys
    // are always there.
    for (const auto& member : keys::kSpiralFigures) {
        out.Put('"');
        out.Add(member.name);
        out.Add("\":");
        if (const std::optional<double> figure = member.Of(field))
            AppendNumberText(*figure, out);
        else
            out.Add("null");
        out.Put(',');
    }
    AppendStrings(keys::kFieldWarnings, field.warnings, out);
    out.Put(',');
    AppendUsedConstruction(field, out);
    out.Put('}');
}

// {"a":1.5,…} from a table of figures read by function.
template<class Figures, std::size_t N>
void AppendOperationFigures(
    const std::array<keys::OperationFigureKey<Figures>, N>& members, const Figures& figures, JsonOut& out)
{
    // Same layout as AppendFigures, but each value is read with the table's figure function
    // instead of Of.
    AppendFigureObject(
        members, [&figures](const auto& member) { return member.figure(figures); }, out);
}

template<class Figures, std::size_t N>
void AppendOperationGroup(std::string_view key, const std::array<keys::OperationFigureKey<Figures>, N>& members,
    const std::optional<Figures>& figures, JsonOut& out)
{
    // Starts with its own comma, so it must come after a member already written. In
    // AppendAnalysis, the warnings are always written first.
    out.Add(",\"");
    out.Add(key);
    out.Add("\":");
    if (figures)
        AppendOperationFigures(members, *figures, out);
    else
        out.Add("null");
}

// ,"key":{"a":[…],"b":[…]}: samples as columns, one per member of the table.
template<class Sample, std::size_t N>
void AppendSampleColumns(std::string_view key, const std::array<keys::OperationFigureKey<Sample>, N>& columns,
    const std::vector<Sample>& samples, JsonOut& out)
{
    // Turns a list of samples into columns. For example, two columns t and v over three samples
    // give {"t":[t0,t1,t2],"v":[v0,v1,v2]}. With no samples, every column is [].
    out.Add(",\"");
    out.Add(key);
    out.Add("\":{");
    bool firstColumn = true;
    for (const auto& column : columns) {
        if (!firstColumn)
            out.Put(',');
        firstColumn = false;
        out.Put('"');
        out.Add(column.name);
        out.Add("\":[");
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i > 0)
                out.Put(',');
            // Dereferences each figure without checking, so every column is written as a number
            // for every sample.
            AppendNumberText(*column.figure(samples[i]), out);
        }
        out.Put(']');
    }
    out.Put('}');
}

// The bang's figures, its notches and, when asked, its curves.
void AppendBang(const std::optional<bang::Bang>& b, BangCurves curves, JsonOut& out)
{
    // Writes the figures object with its closing brace, or null when there is no bang.
    AppendOperationGroup(keys::kAnalysisBang, keys::kBangFigures, b, out);
    if (!b)
        return;
    // This must come right after the group, while its '}' is the last character.
    out.PopBack(); // the group's closing brace: the notches and curves go inside
    out.Add(",\"");
    out.Add(keys::kBangNotches);
    out.Add("\":[");
    // Each notch is its own object of notch figures, and an empty list gives [].
    for (std::size_t i = 0; i < b->notches.size(); ++i) {
        if (i > 0)
            out.Put(',');
        AppendOperationFigures(keys::kNotchFigures, b->notches[i], out);
    }
    out.Put(']');
    if (curves == BangCurves::Written)
        AppendSampleColumns(keys::kBangCurves, keys::kCurveSamples, b->samples, out);
    // Closes the figures object that PopBack reopened.
    out.Put('}');
}

// The gap's figures and, when asked, the bank's voltage over the last
// mains cycles followed, with the firings among them.
void AppendGap(const OperationFigures& operation, BangCurves curves, JsonOut& out)
{
    AppendOperationGroup(keys::kAnalysisGap, keys::kGapFigures, operation.gap, out);
    // Curves are added only when there is a gap object to put them in, charging results to draw
    // them from, and curves were asked for. Otherwise the gap stays as the group wrote it.
    if (!operation.gap || !operation.charging || curves != BangCurves::Written)
        return;
    const charging::Charging& c = *operation.charging;
    out.PopBack(); // the group's closing brace: the curves go inside
    AppendSampleColumns(keys::kChargingCurves, keys::kChargingSamples, c.curve, out);
    out.Add(",\"");
    out.Add(keys::kChargingFirings);
    out.Add("\":[");
    // Keeps only firings inside the window the curve covers. For example, with a curve starting at
    // 0.05 s, firings at 0.04 s and 0.0583 s give just 58.3, since times are scaled by 1e3 from
    // seconds to milliseconds. With no curve, the window starts at spanS.
    const double from = c.curve.empty() ? c.spanS : c.curve.front().timeS;
    bool first = true;
    for (const charging::Firing& f : c.firings) {
        if (f.timeS < from)
            continue;
        if (!first)
            out.Put(',');
        first = false;
        AppendNumberText(f.timeS * 1e3, out);
    }
    // Ends the firings array and closes the reopened gap object.
    out.Add("]}");
}

// Writes the five operation groups in a fixed order, each led by its own comma. The gap, bang and
// winding may get curves, notches or joints written inside them.
void AppendOperationAnalysis(const OperationFigures& operation, BangCurves curves, JsonOut& out)
{
    AppendOperationGroup(keys::kAnalysisSupply, keys::kSupplyFigures, operation.supply, out);
    AppendGap(operation, curves, out);
    AppendOperationGroup(keys::kAnalysisBankCurrents, keys::kBankCurrentFigures, operation.bankCurrents, out);
    AppendBang(operation.bang, curves, out);
    AppendOperationGroup(keys::kAnalysisWinding, keys::kWindingFigures, operation.winding, out);
    // Joint voltages go inside the winding object only when curves are written, in the same way as
    // the bang's curves.
    if (operation.winding && curves == BangCurves::Written) {
        out.PopBack(); // the group's closing brace: the joints go inside
        out.Add(",\"");
        out.Add(keys::kWindingJoints);
        out.Add("\":[");
        for (std::size_t i = 0; i < operation.winding->jointKV.size(); ++i) {
            if (i > 0)
                out.Put(',');
            // One number per joint, kept in the order of jointKV.
            AppendNumberText(operation.winding->jointKV[i], out);
        }
        out.Add("]}");
    }
}

// {…}: the analysis as a builder acts on it.
void AppendViewObject(const AnalysisView& view, JsonOut& out)
{
    // The missing and stale-note texts are always written, even when empty.
    out.Put('{');
    AppendMember(keys::kViewMissing, view.missing, out);
    out.Put(',');
    AppendMember(keys::kViewStaleNote, view.staleNote, out);
    out.Add(",\"");
    out.Add(keys::kViewCard);
    out.Add("\":[");
    for (std::size_t g = 0; g < view.card.size(); ++g) {
        const ViewGroup& group = view.card[g];
        if (g > 0)
            out.Put(',');
        out.Put('{');
        AppendMember(keys::kViewTitle, group.title, out);
        out.Add(",\"");
        out.Add(keys::kViewRows);
        out.Add("\":[");
        for (std::size_t r = 0; r < group.rows.size(); ++r) {
            const ViewRow& row = group.rows[r];
            if (r > 0)
                out.Put(',');
            out.Put('{');
            // Every row text is followed by a comma, because the state always comes last and
            // closes the row.
            for (const auto& [name, text] : keys::kViewRowTexts) {
                AppendMember(name, row.*text, out);
                out.Put(',');
            }
            AppendMember(keys::kViewRowState, StateName(row.state), out);
            out.Put('}');
        }
        out.Add("]}");
    }
    out.Add("],");
    AppendStrings(keys::kViewWarnings, view.warnings, out);
    out.Add(",\"");
    out.Add(keys::kViewSafetyWarnings);
    out.Add("\":");
    // The count is written through the number writer as a double.
    AppendNumberText(static_cast<double>(view.safetyWarnings), out);
    out.Add(",\"");
    out.Add(keys::kViewDetails);
    out.Add("\":[");
    for (std::size_t i = 0; i < view.details.size(); ++i) {
        const ReportLine& line = view.details[i];
        if (i > 0)
            out.Put(',');
        out.Put('{');
        // A detail line reuses the first two row-text key names for its label and value, so
        // details and card rows share those names.
        AppendMember(keys::kViewRowTexts[0].first, line.label, out);
        out.Put(',');
        AppendMember(keys::kViewRowTexts[1].first, line.value, out);
        out.Add(",\"");
        out.Add(keys::kViewIndent);
        out.Add("\":");
        AppendNumberText(line.indent, out);
        out.Put('}');
    }
    out.Add("]}");
}

// ,"view":{…}
void AppendView(const AnalysisView& view, JsonOut& out)
{
    out.Add(",\"");
    out.Add(keys::kAnalysisView);
    out.Add("\":");
    AppendViewObject(view, out);
}

// Writes "analysis":{…}. The secondary figures are always present, and the other three groups are
// null until worked out. Warnings always follow, so later members can start with a comma.
void AppendAnalysis(const DesignAnalysis& analysis, BangCurves curves, JsonOut& out)
{
    out.Put('"');
    out.Add(keys::kAnalysis);
    out.Add("\":{");
    AppendFigures(keys::kAnalysisSecondary, keys::kSecondaryFigures, analysis.secondary, out);
    out.Put(',');
    AppendGroup(keys::kAnalysisResonance, keys::kResonanceFigures, analysis.resonance, out);
    out.Put(',');
    AppendGroup(keys::kAnalysisBank, keys::kBankFigures, analysis.bank, out);
    out.Put(',');
    AppendGroup(keys::kAnalysisPrimary, keys::kPrimaryFigures, analysis.primary, out);
    out.Put(',');
    // Works on a copy, so analysis.warnings is not changed when the unusable-construction message
    // is added as the last warning.
    if (analysis.unusableConstruction) {
        std::vector<std::string> warnings = analysis.warnings;
        warnings.push_back(keys::KeyedMessage(*analysis.unusableConstruction));
        AppendStrings(keys::kAnalysisWarnings, warnings, out);
    } else {
        AppendStrings(keys::kAnalysisWarnings, analysis.warnings, out);
    }
    // The field object needs a comma here, but the operation groups add their own.
    if (analysis.field) {
        out.Put(',');
        AppendField(*analysis.field, out);
    }
    if (analysis.operation)
        AppendOperationAnalysis(*analysis.operation, curves, out);
    out.Put('}');
}

// The error; a message already written in the result (`sameAs`) is copied.
void AppendError(
    std::string_view step, std::string_view message, JsonOut& out, std::optional<WrittenString> sameAs = std::nullopt)
{
    out.Put('"');
    out.Add(keys::kError);
    out.Add("\":{");
    AppendMember(keys::kErrorStep, step, out);
    out.Put(',');
    // Repeat copies bytes already in this output, so sameAs must be a span recorded in the same
    // result. The message is then written exactly as it was escaped there.
    if (sameAs) {
        out.Put('"');
        out.Add(keys::kErrorMessage);
        out.Add("\":");
        out.Repeat(sameAs->begin, sameAs->size);
    } else {
        AppendMember(keys::kErrorMessage, message, out);
    }
    out.Put('}');
}

// Writes the whole result object. The secondary texts are always there, and each later step's
// texts appear only once the result reached that step. These are followed by any error and then
// the analysis, with the view nested inside it.
void AppendResultTo(const DesignResult& r, JsonOut& out, BangCurves curves)
{
    const DesignModel& d = r.design;
    out.Put('{');
    AppendSection(keys::kSecondaryResult, keys::kSecondaryOutputs, d.secondary(), out);
    if (r.Reached(DesignStep::TopLoad)) {
        out.Put(',');
        AppendSection(keys::kTopLoadResult, keys::kTopLoadOutputs, d.topLoad(), out);
    }
    if (r.Reached(DesignStep::Bank)) {
        out.Put(',');
        AppendSection(keys::kBankResult, keys::kBankOutputs, d.bank().results, out);
    }
    if (r.Reached(DesignStep::Sheet)) {
        out.Put(',');
        AppendSection(keys::kSheetResult, keys::kSheetOutputs, d.sheet(), out);
    }
    // A drawing stopped without a spiral has its message as the error too,
    // the longest text of most such results: written once, then copied.
    std::optional<WrittenString> drawingMessage;
    // drawingMessage gets a value only when the primary section is written, so an error before
    // that step is always escaped on its own.
    if (r.Reached(DesignStep::Primary)) {
        out.Put(',');
        AppendSection(keys::kPrimaryResult, keys::kPrimaryOutputs, d.drawing(), out, &DrawingTexts::message,
            &drawingMessage.emplace());
    }
    if (r.error) {
        out.Put(',');
        // The copy is used only when the error text equals the drawing's message, because the
        // copied bytes must match what this message would escape to.
        const bool same = drawingMessage && r.error->message == d.drawing().message;
        AppendError(StepName(r.error->step), r.error->message, out, same ? drawingMessage : std::nullopt);
    }
    if (r.analysis) {
        out.Put(',');
        AppendAnalysis(*r.analysis, curves, out);
        if (r.view) {
            // The view becomes a member of the analysis object, not of the result. Without an
            // analysis, no view is written.
            out.PopBack(); // the analysis's closing brace: the view goes inside
            AppendView(*r.view, out);
            out.Put('}');
        }
    }
    out.Put('}');
}

} // namespace

// Writes only the view object, appending to out through a JsonOut.
void AppendViewJson(const AnalysisView& view, std::string& out)
{
    JsonOut writer(out);
    AppendViewObject(view, writer);
}

// Appends the result object to out. Curves are included only when curves is Written.
void AppendResult(const DesignResult& r, std::string& out, BangCurves curves)
{
    JsonOut writer(out);
    AppendResultTo(r, writer, curves);
}

namespace {

// "section":{"key":value,…} with what was typed and chosen in one step.
void AppendInputSection(const DesignInputs& in, std::size_t section, std::string_view between, std::string& out)
{
    out += '"';
    out += kSectionNames[section];
    out += "\":{";
    bool first = true;
    // Goes through the whole key table and keeps the keys that belong to this section, in table
    // order.
    for (const InputKey& key : kInputKeys) {
        if (static_cast<std::size_t>(key.section) != section)
            continue;
        std::string value;
        // Formats the value by the type of the member it points to. Plain strings are always
        // written, even empty, because an escaped empty string is still "". Optional numbers and
        // top-load ways become null when unset.
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(in.*member)>;
                const Value& v = in.*member;
                if constexpr (std::is_same_v<Value, std::string>) {
                    AppendJsonString(v, value);
                } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                    if (v)
                        AppendJsonString(*v, value);
                } else if constexpr (std::is_same_v<Value, std::optional<int>>) {
                    if (v)
                        AppendNumberText(*v, value);
                    else
                        value = "null";
                } else {
                    // Any other member is an optional top-load way, written by name as sphere or
                    // area.
                    if (v)
                        AppendJsonString(*v == TopLoadWay::Sphere ? keys::kSphere : keys::kArea, value);
                    else
                        value = "null";
                }
            },
            key.target);
        // Only an unset optional string leaves value empty, and then the key is left out.
        if (value.empty())
            continue; // a text never typed: the field still shows its prompt
        if (!first)
            out += between;
        first = false;
        out += '"';
        out += key.name;
        out += "\":";
        out += value;
    }
    out += '}';
}

// "construction":{…}: every key with its value, the top load's as an object
// of its shape and the lengths that shape takes (a sphere's only when typed).
void AppendConstruction(const ConstructionInputs& c, std::string_view between, std::string& out)
{
    // Writes the separator, then the key and colon. Callers pass first=true to leave out the
    // separator.
    const auto member = [&](std::string_view key, bool first) {
        if (!first)
            out += between;
        out += '"';
        out += key;
        out += "\":";
    };
    out += '"';
    out += keys::kConstruction;
    out += "\":{";
    bool first = true;
    for (const keys::ConstructionKey& key : keys::kConstructionKeys) {
        // A length left blank for "there is none" is left out.
        if (key.slot == keys::ConstructionSlot::Length && MayBeBlank(key.input) && (c.*ValueOf(key.input).text).empty())
            continue;
        member(key.name, first);
        first = false;
        switch (key.slot) {
        case keys::ConstructionSlot::Length:
            AppendJsonString(c.*ValueOf(key.input).text, out);
            break;
        case keys::ConstructionSlot::TopLoad:
            out += '{';
            // The shape is the first member of the inner object, so it gets no separator.
            member(keys::kTopLoadShape.name, true);
            AppendJsonString(keys::NameOf(c.topLoad), out);
            for (const keys::ConstructionKey& inner : keys::kConstructionTopLoadKeys) {
                if (inner.slot != keys::ConstructionSlot::Length || inner.onlyFor != c.topLoad)
                    continue;
                const std::string& text = c.*ValueOf(inner.input).text;
                // A top-load length that may be blank is left out when empty, as in the outer
                // loop.
                if (MayBeBlank(inner.input) && text.empty())
                    continue;
                member(inner.name, false);
                AppendJsonString(text, out);
            }
            out += '}';
            break;
        case keys::ConstructionSlot::Primary:
            out += c.primary ? "true" : "false";
            break;
        case keys::ConstructionSlot::Shape:
            break;
        }
    }
    out += '}';
}

// "operation":{…}: every key with its value, the choices by name.
void AppendOperation(const OperationInputs& op, std::string_view between, std::string& out)
{
    out += '"';
    out += keys::kOperation;
    out += "\":{";
    bool first = true;
    // Every operation key is written. The transformer and gap choices are written by name, using
    // their enumerator value as an index into the name tables.
    for (const keys::OperationKey& key : keys::kOperationKeys) {
        if (!first)
            out += between;
        first = false;
        out += '"';
        out += key.name;
        out += "\":";
        switch (key.slot) {
        case keys::OperationSlot::Text:
            AppendJsonString(op.*ValueOf(key.input).text, out);
            break;
        case keys::OperationSlot::Transformer:
            AppendJsonString(keys::kTransformerKeyNames[static_cast<std::size_t>(op.transformer)], out);
            break;
        case keys::OperationSlot::Gap:
            AppendJsonString(keys::kGapKeyNames[static_cast<std::size_t>(op.gap)], out);
            break;
        }
    }
    out += '}';
}

// "reached":"sheet": the step the design had been carried to.
void AppendReached(DesignStep reached, std::string& out)
{
    // The step is written by name as a JSON string.
    out += '"';
    out += keys::kReached;
    out += "\":";
    AppendJsonString(keys::NameOf(reached), out);
}

} // namespace

// Compact form with "," between members: all input sections in order, then the construction,
// operation and reached step only when each is set.
void AppendDesign(const DesignInputs& in, std::string& out)
{
    out += '{';
    // Every section is written, even one whose keys are all left out, which gives {}.
    for (std::size_t s = 0; s < kSectionNames.size(); ++s) {
        if (s > 0)
            out += ',';
        AppendInputSection(in, s, ",", out);
    }
    if (in.construction) {
        out += ',';
        AppendConstruction(*in.construction, ",", out);
    }
    if (in.operation) {
        out += ',';
        AppendOperation(*in.operation, ",", out);
    }
    if (in.reached) {
        out += ',';
        AppendReached(*in.reached, out);
    }
    out += '}';
}

// The design file's text: format name and version number first, then the same members as
// AppendDesign. Each top-level member sits on its own line indented two spaces, and inner members
// are separated by ", ". The text ends with a newline.
std::string DesignFileText(const DesignInputs& in)
{
    std::string text = "{\n  \"";
    text += keys::kFormat;
    text += "\": ";
    AppendJsonString(keys::kFormatName, text);
    text += ",\n  \"";
    text += keys::kVersion;
    text += "\": " + std::to_string(keys::kVersionNumber);
    for (std::size_t s = 0; s < kSectionNames.size(); ++s) {
        text += ",\n  ";
        AppendInputSection(in, s, ", ", text);
    }
    if (in.construction) {
        text += ",\n  ";
        AppendConstruction(*in.construction, ", ", text);
    }
    if (in.operation) {
        text += ",\n  ";
        AppendOperation(*in.operation, ", ", text);
    }
    if (in.reached) {
        text += ",\n  ";
        AppendReached(*in.reached, text);
    }
    text += "\n}\n";
    return text;
}

// A whole response holding only an error from the input step, with the message escaped here.
void AppendInputError(std::string_view message, std::string& out)
{
    JsonOut writer(out);
    writer.Put('{');
    AppendError(keys::kInputStep, message, writer);
    writer.Put('}');
}

} // namespace coil
