// The design model for the web page, through embind: the page types into a
// field, calls one operation and reads the model's texts back, as a window
// does. Everything the page shows comes back as one JSON text (state(),
// analysis(), report()), written with the design files' own JSON writing.
#include "design/analysis/analysis.h"
#include "design/assistant/suggest.h"
#include "design/assistant/suggest_text.h"
#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/model/model.h"
#include "design/report/bangplot.h"
#include "design/report/report.h"
#include "design/report/strip.h"
#include "design/run.h"
#include "design/text/json_text.h"
#include "design/text/numtext.h"
// The drawing is laid out as the window and the printed sheet lay it out:
// plain numbers, shared by every view of the design.
#include "design/report/drawinglayout.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace coil {
namespace {

// The fields as the page names them.
constexpr std::pair<std::string_view, InputField> kFields[] = {
    {"SecondaryDiameter", InputField::SecondaryDiameter},
    {"Turns", InputField::Turns},
    {"WindingHeight", InputField::WindingHeight},
    {"WireDiameter", InputField::WireDiameter},
    {"Inductance", InputField::Inductance},
    {"SphereDiameter", InputField::SphereDiameter},
    {"SurfaceArea", InputField::SurfaceArea},
    {"TopCapacitance", InputField::TopCapacitance},
    {"SupplyVoltage", InputField::SupplyVoltage},
    {"SupplyCurrent", InputField::SupplyCurrent},
    {"CapacitorRating", InputField::CapacitorRating},
    {"CapacitorCapacitance", InputField::CapacitorCapacitance},
    {"SheetL1", InputField::SheetL1},
    {"SheetC1", InputField::SheetC1},
    {"SheetL2", InputField::SheetL2},
    {"SheetC2", InputField::SheetC2},
    {"SheetSeries", InputField::SheetSeries},
    {"SheetParallel", InputField::SheetParallel},
    {"DrawingOuterDiameter", InputField::DrawingOuterDiameter},
    {"DrawingOuterLimit", InputField::DrawingOuterLimit},
    {"DrawingGap", InputField::DrawingGap},
    {"DrawingWire", InputField::DrawingWire},
    {"DrawingTurns", InputField::DrawingTurns},
    {"DrawingInnerDiameter", InputField::DrawingInnerDiameter},
    {"DrawingL1", InputField::DrawingL1},
    {"DrawingC1", InputField::DrawingC1},
    {"DrawingL2", InputField::DrawingL2},
    {"DrawingC2", InputField::DrawingC2},
    {"DrawingCandidates", InputField::DrawingCandidates},
    {"DrawingMessage", InputField::DrawingMessage},
    {"DrawingSeparator", InputField::DrawingSeparator},
};

// The assistant's typed fields as the page names them, with the member of
// the typed inputs each holds (none: the wires, checked one by one).
struct SuggestFieldName {
    const char* name;
    assistant::SuggestField field;
    std::string assistant::TypedSuggestInputs::*text;
};
constexpr SuggestFieldName kSuggestFields[] = {
    {"supplyVoltage", assistant::SuggestField::SupplyVoltage, &assistant::TypedSuggestInputs::supplyVoltage},
    {"supplyCurrent", assistant::SuggestField::SupplyCurrent, &assistant::TypedSuggestInputs::supplyCurrent},
    {"capacitorRating", assistant::SuggestField::CapacitorRating, &assistant::TypedSuggestInputs::capacitorRating},
    {"capacitorCapacitance", assistant::SuggestField::CapacitorCapacitance,
        &assistant::TypedSuggestInputs::capacitorCapacitance},
    {"wires", assistant::SuggestField::Wires, nullptr},
    {"formers", assistant::SuggestField::Formers, &assistant::TypedSuggestInputs::formers},
    {"roomHeight", assistant::SuggestField::RoomHeight, &assistant::TypedSuggestInputs::roomHeight},
    {"roomDiameter", assistant::SuggestField::RoomDiameter, &assistant::TypedSuggestInputs::roomDiameter},
    {"lowKHz", assistant::SuggestField::LowFrequency, &assistant::TypedSuggestInputs::lowKHz},
    {"highKHz", assistant::SuggestField::HighFrequency, &assistant::TypedSuggestInputs::highKHz},
};
// The sketches of the proposals, as large as the desktop dialog's.
constexpr double kSketchWidth = 96;
constexpr double kSketchHeight = 120;
constexpr double kSketchMargin = 6;

// The page names the field of a construction's or an operation's typed
// input as the registry of typed inputs names the input, so that a message
// about one is shown at its field.
std::string_view FieldNameOf(ConstructionInput input) { return ValueOf(input).id; }
std::string_view FieldNameOf(OperationInput input) { return ValueOf(input).id; }

std::optional<InputField> FieldNamed(std::string_view name)
{
    for (const auto& [fieldName, field] : kFields)
        if (fieldName == name)
            return field;
    return std::nullopt;
}

// A JSON object written member by member.
class Json {
public:
    Json& key(std::string_view name)
    {
        comma();
        AppendJsonString(name, m_out);
        m_out += ':';
        m_fresh = true;
        return *this;
    }
    Json& text(std::string_view value)
    {
        comma();
        AppendJsonString(value, m_out);
        return *this;
    }
    Json& number(double value)
    {
        comma();
        AppendNumberText(value, m_out);
        return *this;
    }
    Json& whole(int value)
    {
        comma();
        AppendNumberText(value, m_out);
        return *this;
    }
    Json& boolean(bool value)
    {
        comma();
        m_out += value ? "true" : "false";
        return *this;
    }
    // A value already written as JSON.
    Json& raw(std::string_view json)
    {
        comma();
        m_out += json;
        return *this;
    }
    Json& null()
    {
        comma();
        m_out += "null";
        return *this;
    }
    template<class T> Json& optional(const std::optional<T>& value)
    {
        if (!value)
            return null();
        if constexpr (std::is_same_v<T, int>)
            return whole(*value);
        else
            return number(*value);
    }
    Json& open(char bracket)
    {
        comma();
        m_out += bracket;
        m_fresh = true;
        return *this;
    }
    Json& close(char bracket)
    {
        m_out += bracket;
        m_fresh = false;
        return *this;
    }
    Json& texts(const std::vector<std::string>& values)
    {
        open('[');
        for (const std::string& value : values)
            text(value);
        return close(']');
    }
    std::string take() { return std::move(m_out); }

private:
    void comma()
    {
        if (!m_fresh && !m_out.empty())
            m_out += ',';
        m_fresh = false;
    }
    std::string m_out;
    bool m_fresh = true;
};

std::string MessageOf(const std::optional<DesignError>& error) { return error ? error->message : std::string(); }

// The assistant's words, its fields' names and hints, what can be favoured
// and the table's headings: the captions the page shows it with.
void AssistantCaptions(Json& j)
{
    const assistant::AssistantWords& w = assistant::kAssistantWords;
    j.key("assistant").open('{');
    j.key("words").open('{');
    for (const auto& [name, word] : {
             std::pair {"open", w.open},
             std::pair {"title", w.title},
             std::pair {"bank", w.bank},
             std::pair {"capacitorKind", w.capacitorKind},
             std::pair {"buy", w.buy},
             std::pair {"narrow", w.narrow},
             std::pair {"favour", w.favour},
             std::pair {"bandTo", w.bandTo},
             std::pair {"bandUnit", w.bandUnit},
             std::pair {"search", w.search},
             std::pair {"cancel", w.cancel},
             std::pair {"sketch", w.sketch},
             std::pair {"use", w.use},
             std::pair {"close", w.close},
             std::pair {"cancelled", w.cancelled},
         })
        j.key(name).text(word);
    j.close('}');
    j.key("fields").open('{');
    for (const SuggestFieldName& f : kSuggestFields)
        j.key(f.name)
            .open('{')
            .key("name")
            .text(assistant::SuggestFieldName(f.field))
            .key("hint")
            .text(assistant::SuggestFieldHint(f.field))
            .close('}');
    j.close('}');
    j.key("favours").open('[');
    for (const assistant::FavourKind kind :
        {assistant::FavourKind::Spark, assistant::FavourKind::Copper, assistant::FavourKind::Frequency})
        j.text(assistant::FavourName(kind));
    j.close(']');
    j.key("headings").open('[');
    for (std::string_view heading : assistant::TradeOffHeadings())
        j.text(heading);
    j.close(']');
    j.close('}');
}

class Wizard {
public:
    void reset() { m_design.Reset(); }

    bool type(const std::string& field, const std::string& text)
    {
        if (const auto which = FieldNamed(field)) {
            m_design.Type(*which, text);
            return true;
        }
        // A value of how the coil is built, by its name in the registry.
        for (const ConstructionValue& value : kConstructionValues)
            if (value.id == field) {
                m_design.Type(value.input, text);
                return true;
            }
        return false;
    }
    bool clickInto(const std::string& field)
    {
        const auto which = FieldNamed(field);
        if (which)
            m_design.ClickInto(*which);
        return which.has_value();
    }

    void chooseWire(int index) { m_design.ChooseWire(index); }
    std::string calculateSecondary() { return MessageOf(m_design.CalculateSecondary()); }
    void chooseWay(int way) { m_design.ChooseWay(way == 0 ? TopLoadWay::Sphere : TopLoadWay::Area); }
    std::string calculateTopLoad() { return MessageOf(m_design.CalculateTopLoad()); }
    void confirmBank() { m_design.ConfirmBank(); }
    void resetBank() { m_design.ResetBank(); }
    std::string chooseKind(int kind) { return MessageOf(m_design.ChooseKind(kind)); }
    std::string goOnToSheet() { return MessageOf(m_design.GoOnToSheet()); }
    void restart() { m_design.Restart(); }
    std::string openDrawing() { return MessageOf(OpenDrawingAdvised(m_design)); }
    void chooseFieldTopLoad(int topLoad)
    {
        if (topLoad >= 0 && topLoad <= static_cast<int>(TopLoadShape::None))
            m_design.ChooseFieldTopLoad(static_cast<TopLoadShape>(topLoad));
    }
    void putPrimaryInPlace(bool inPlace) { m_design.PutPrimaryInPlace(inPlace); }

    // How the coil runs, as the analysis dialog edits it: switched on with
    // the defaults, or off; a typed input by its name in the registry; the
    // choices by their place in the lists.
    void setRunning(bool running) { m_design.SetOperation(running ? std::optional(OperationInputs {}) : std::nullopt); }
    bool typeOperation(const std::string& name, const std::string& text)
    {
        if (!m_design.operation())
            return false;
        for (const OperationValue& value : kOperationValues)
            if (value.id == name) {
                OperationInputs op = *m_design.operation();
                op.*value.text = text;
                m_design.SetOperation(std::move(op));
                return true;
            }
        return false;
    }
    void chooseTransformer(int index)
    {
        if (!m_design.operation() || index < 0 || index >= static_cast<int>(kTransformerNames.size()))
            return;
        OperationInputs op = *m_design.operation();
        op.transformer = static_cast<TransformerKind>(index);
        m_design.SetOperation(std::move(op));
    }
    void chooseGap(int index)
    {
        if (!m_design.operation() || index < 0 || index >= static_cast<int>(kGapNames.size()))
            return;
        OperationInputs op = *m_design.operation();
        op.gap = static_cast<GapKind>(index);
        m_design.SetOperation(std::move(op));
    }

    // A design file's text into the model, as the desktop opens one: filled
    // in and walked back to the step it had reached. {"problem": why it cannot
    // be read} (the model then stays as it was), or {"reached": the step it
    // came back at, by its name in the file, "refusal": what that step
    // refused, empty when nothing}.
    std::string open(const std::string& text)
    {
        DesignInputs in;
        std::string message;
        Json j;
        j.open('{');
        if (!ReadDesign(text, in, message)) {
            j.key("problem").text(message);
        } else {
            const std::optional<DesignError> refused = Reopen(in, m_design);
            j.key("reached").text(keys::NameOf(m_design.reached()));
            j.key("refusal").text(MessageOf(refused));
        }
        j.close('}');
        return j.take();
    }
    std::string designFile() const { return DesignFileText(m_design.Typed()); }

    // The assistant's fields as it opens: step 3's supply and capacitor as
    // they now stand, every standard wire.
    std::string assistantFields() const
    {
        const assistant::TypedSuggestInputs typed = assistant::TypedSuggestInputsFrom(m_design.Typed());
        Json j;
        j.open('{');
        for (const SuggestFieldName& f : kSuggestFields)
            if (f.text)
                j.key(f.name).text(typed.*f.text);
        j.key("capacitorKind").whole(typed.capacitorKind);
        j.key("buy").boolean(typed.buy);
        j.key("wires").open('[');
        for (int wire : typed.wires)
            j.whole(wire);
        j.close(']');
        j.key("favour").whole(static_cast<int>(typed.favour));
        j.close('}');
        return j.take();
    }

    // Everything the steps show: every field's text, the choices, which
    // controls are enabled or shown, and the drawing's spiral.
    std::string state() const
    {
        Json j;
        j.open('{');
        j.key("fields").open('{');
        for (const auto& [name, field] : kFields)
            j.key(name).text(m_design.text(field));
        for (const ConstructionValue& value : kConstructionValues)
            j.key(value.id).text(m_design.construction().texts.*value.text);
        j.close('}');
        const SecondaryStep& secondary = m_design.secondary();
        j.key("wire").optional(secondary.wire);
        j.key("wireDiameterShown").boolean(secondary.wireDiameterShown());
        j.key("secondaryNext").boolean(secondary.nextEnabled);
        j.key("heightInches").text(secondary.heightInches);
        const TopLoadStep& top = m_design.topLoad();
        j.key("way");
        if (top.way)
            j.whole(*top.way == TopLoadWay::Sphere ? 0 : 1);
        else
            j.null();
        j.key("sphereDiameterShown").boolean(top.sphereDiameterShown());
        j.key("areaShown").boolean(top.areaShown());
        j.key("topLoadNext").boolean(top.nextEnabled);
        const BankStep& bank = m_design.bank();
        j.key("instruction").text(bank.instruction());
        j.key("kind").optional(bank.kind);
        j.key("kindsEnabled").boolean(bank.kindsEnabled);
        j.key("bankNext").boolean(bank.nextShown);
        // The parameter sheet offers the analysis once the first two steps are done.
        j.key("analysisAvailable").boolean(AnalysisAvailable(m_design));
        j.key("bankResults").open('[');
        for (const std::string* result : {&bank.results.deratedVoltage, &bank.results.capacitance,
                 &bank.results.voltage, &bank.results.series, &bank.results.parallel})
            j.text(*result);
        j.close(']');
        j.key("sheetFilled").boolean(m_design.sheetFilled());
        j.key("drawingOpened").boolean(m_design.drawingOpened());
        j.key("primaryAccepted").boolean(m_design.primaryAccepted());
        j.key("candidates").open('[');
        for (const std::string_view entry : CandidateEntries(m_design.drawing().candidates))
            j.text(entry);
        j.close(']');
        const ConstructionInputs& c = m_design.construction().texts;
        j.key("fieldTopLoad").whole(static_cast<int>(c.topLoad));
        // Which of the construction's inputs the top load fitted uses.
        j.key("constructionUses").open('{');
        for (const ConstructionValue& value : kConstructionValues)
            j.key(value.id).boolean(UsesInput(c.topLoad, value.input));
        j.close('}');
        j.key("primaryInPlace").boolean(c.primary);
        j.key("constructionGiven").boolean(m_design.construction().given);
        // The fitted sphere's field shows the step's sphere until one is typed.
        const double stepSphereCm = m_design.topLoad().sphereDiameterCm;
        j.key("stepSphere").text(stepSphereCm > 0 ? ReadingOf(stepSphereCm) : std::string());
        // How the coil runs: null until switched on; shown with the defaults.
        const OperationInputs shownOperation = m_design.operation().value_or(OperationInputs {});
        j.key("running").boolean(m_design.operation().has_value());
        j.key("operation").open('{');
        for (const OperationValue& value : kOperationValues)
            j.key(value.id).text(shownOperation.*value.text);
        j.key("transformer").whole(static_cast<int>(shownOperation.transformer));
        j.key("gap").whole(static_cast<int>(shownOperation.gap));
        j.close('}');
        // Which typed inputs the chosen gap uses: only those are shown.
        j.key("operationUses").open('{');
        for (const OperationValue& value : kOperationValues)
            j.key(value.id).boolean(UsesInput(shownOperation.gap, value.input));
        j.close('}');
        j.close('}');
        return j.take();
    }

    // The captions that never change: the wires, the capacitor kinds, the
    // meanings of the construction's and the operation's typed inputs (their
    // fields' labels) by their names in the registry, the design files'
    // ending.
    static std::string captions()
    {
        Json j;
        j.open('{');
        j.key("wires").open('[');
        for (int i = 0; i < kWireCount; ++i)
            j.text(WireCaption(i));
        j.close(']');
        j.key("customWire").whole(kCustomWire);
        // The titles over the analysis view's warnings and details.
        j.key("viewTitles")
            .open('{')
            .key("warnings")
            .text(kWarningsTitle)
            .key("details")
            .text(kDetailsTitle)
            .key("none")
            .text(kNoWarnings)
            .close('}');
        j.key("kinds").open('[');
        for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind)
            j.text(CapacitorKindCaption(kind));
        j.close(']');
        j.key("firstKind").whole(kFirstCapacitorKind);
        j.key("meanings").open('{');
        for (const ConstructionValue& value : kConstructionValues)
            j.key(value.id).text(value.meaning);
        for (const OperationValue& value : kOperationValues)
            j.key(value.id).text(value.meaning);
        j.close('}');
        j.key("transformers").open('[');
        for (const char* name : kTransformerNames)
            j.text(name);
        j.close(']');
        j.key("gaps").open('[');
        for (const char* name : kGapNames)
            j.text(name);
        j.close(']');
        j.key("suffix").text(keys::kDesignFileSuffix);
        AssistantCaptions(j);
        const auto box = [&j](std::string_view name, const drawing::Box& b) {
            j.key(name).open('[').whole(b.left).whole(b.top).whole(b.width).whole(b.height).close(']');
        };
        j.key("drawing").open('{');
        box("window", drawing::kWindow);
        box("spiral", drawing::kSpiralPicture);
        box("section", drawing::kSectionPicture);
        box("DrawingOuterDiameter", drawing::kOuterDiameter);
        box("DrawingGap", drawing::kGap);
        box("DrawingWire", drawing::kWire);
        box("DrawingTurns", drawing::kTurns);
        box("DrawingInnerDiameter", drawing::kInnerDiameter);
        j.key("lines").open('[');
        for (const drawing::Line& line : drawing::kLines)
            j.open('[').whole(line.x1).whole(line.y1).whole(line.x2).whole(line.y2).close(']');
        j.close(']');
        j.close('}');
        j.close('}');
        return j.take();
    }

    // The analysis as the dialog shows it: the lines of the report; a
    // construction or operation value that cannot be used, named as the
    // dialog's labels name it, with the page's name of its field; while one
    // is, the lines and plots of the last usable ones, marked stale under
    // the line that says whose they are.
    std::string analysis() const
    {
        Json j;
        j.open('{');
        const ConstructionReading& construction = ConstructionOf(m_design);
        if (!construction.ok()) {
            j.key("problem").text(InWords(construction.fault()));
            j.key("problemField").text(FieldNameOf(construction.fault().input));
        }
        if (!m_design.operationUsable())
            if (const auto* problem = std::get_if<OperationProblem>(&m_design.operationRead())) {
                j.key("operationProblem").text(InWords(*problem));
                j.key("operationProblemInput").text(FieldNameOf(problem->input));
            }
        const DesignAnalysis analysis = AnalyseAsEdited(m_design);
        const AnalysisView view = ViewOf(m_design, analysis);
        std::string viewJson;
        AppendViewJson(view, viewJson);
        j.key("view").raw(viewJson);
        const std::string note = StandInNote(analysis);
        j.key("stale").boolean(!note.empty());
        if (!note.empty())
            j.key("staleNote").text(note);
        // The plots of the running coil.
        j.key("plots").open('[');
        if (analysis.operation && analysis.operation->charging && !analysis.operation->charging->curve.empty())
            Plot(j, PlanChargingPlot(*analysis.operation->charging));
        if (analysis.operation && analysis.operation->bang)
            Plot(j, PlanBangPlot(*analysis.operation->bang));
        if (analysis.operation && analysis.operation->winding)
            Plot(j, PlanWindingPlot(*analysis.operation->winding));
        j.close(']');
        j.close('}');
        return j.take();
    }

    // A plot's plan as the page draws it.
    static void Plot(Json& j, const BangPlot& plot)
    {
        const auto ticks = [&j](const std::vector<PlotTick>& list) {
            j.open('[');
            for (const PlotTick& tick : list)
                j.open('[').number(tick.value).text(tick.label).close(']');
            j.close(']');
        };
        j.open('{');
        j.key("panels").open('[');
        for (const PlotPanel& panel : plot.panels) {
            j.open('{').key("title").text(panel.title);
            j.key("yMin").number(panel.yMin).key("yMax").number(panel.yMax);
            j.key("yTicks");
            ticks(panel.yTicks);
            j.key("trace").open('[');
            for (const PlotPoint& p : panel.trace)
                j.number(p.x).number(p.y);
            j.close(']');
            j.close('}');
        }
        j.close(']');
        j.key("xMax").number(plot.xMax).key("xTitle").text(plot.xTitle);
        j.key("xTicks");
        ticks(plot.xTicks);
        j.key("notches");
        ticks(plot.notches);
        j.close('}');
    }

    // The printed sheet's content: the sections of page 1 and, for each
    // piece of the support strip, what its template page says and where its
    // marks lie, the template pages numbered from `firstPage`.
    std::string report(int firstPage) const
    {
        const DesignReport report = ReportOf(m_design, AnalyseAsBuilt(m_design));
        Json j;
        j.open('{');
        j.key("title").text(report.title);
        j.key("byline").text(report.byline);
        j.key("footer").text(report.footer);
        // "第 1 页，共 3 页" in three pieces around the page and the count,
        // which the print puts in every page's margin as the desktop's sheet
        // has it.
        {
            constexpr int kPage = 1234567;
            constexpr int kCount = 7654321;
            const std::string sample = PageOfPages(kPage, kCount);
            const std::string page = std::to_string(kPage);
            const std::string count = std::to_string(kCount);
            const std::size_t p = sample.find(page);
            const std::size_t c = sample.find(count);
            j.key("pageOfPages").open('[');
            if (p != std::string::npos && c != std::string::npos && p < c)
                j.text(sample.substr(0, p))
                    .text(sample.substr(p + page.size(), c - p - page.size()))
                    .text(sample.substr(c + count.size()));
            j.close(']');
        }
        j.key("sections").open('[');
        for (const ReportSection& section : report.sections) {
            j.open('{');
            static constexpr const char* kKinds[] = {"paragraphs", "groups", "drawing", "columns", "plots"};
            static_assert(std::size(kKinds) == static_cast<std::size_t>(ReportSection::Kind::Plots) + 1);
            j.key("kind").text(kKinds[static_cast<int>(section.kind)]);
            j.key("heading").text(section.heading);
            j.key("warning").boolean(section.warning);
            j.key("paragraphs").texts(section.paragraphs);
            j.key("groups").open('[');
            for (const ReportGroup& group : section.groups) {
                j.open('{').key("name").text(group.name).key("rows").open('[');
                for (const ReportRow& row : group.rows) {
                    j.open('{').key("kind").text(row.kind).key("lineEach").boolean(row.lineEach);
                    j.key("items").texts(row.items).close('}');
                }
                j.close(']').close('}');
            }
            j.close(']');
            j.key("plots").open('[');
            for (const BangPlot& plot : section.plots)
                Plot(j, plot);
            j.close(']');
            j.close('}');
        }
        j.close(']');
        const SpiralTexts& d = report.dimensions;
        j.key("dimensions").open('{');
        j.key("turns").text(d.turns).key("gap").text(d.gap).key("wire").text(d.wire);
        j.key("inner").text(d.inner).key("outer").text(d.outer);
        j.close('}');
        j.key("drawingNote").text(report.drawingNote);
        j.key("strip");
        if (!report.strip || report.strip->pieces.empty()) {
            j.null();
        } else {
            const StripPlan& plan = *report.strip;
            j.open('{');
            j.key("wireMm").number(plan.wireMm);
            j.key("pages").open('[');
            for (std::size_t k = 0; k < plan.pieces.size(); ++k) {
                const StripPageTexts t = StripPage(plan, k, firstPage, report.dimensions);
                j.open('{');
                j.key("fromMm").number(plan.pieces[k].fromMm).key("toMm").number(plan.pieces[k].toMm);
                j.key("joinBeforeMm");
                if (k > 0)
                    j.number(plan.JoinMm(k - 1));
                else
                    j.null();
                j.key("joinAfterMm");
                if (k + 1 < plan.pieces.size())
                    j.number(plan.JoinMm(k));
                else
                    j.null();
                j.key("title").text(t.title).key("part").text(t.part);
                j.key("turnHeading").text(t.turnHeading).key("radiusHeading").text(t.radiusHeading);
                j.key("innerEnd").text(t.innerEnd).key("outerEnd").text(t.outerEnd);
                j.key("glue").text(t.glue).key("cutOff").text(t.cutOff);
                j.key("alignments").open('[');
                for (const auto& a : t.alignments)
                    j.open('[').number(a.radiusMm).text(a.text).close(']');
                j.close(']');
                j.key("marks").open('[');
                for (const auto& m : t.marks)
                    j.open('[').number(m.radiusMm).text(m.turn).text(m.radius).boolean(m.extra).close(']');
                j.close(']');
                j.key("tap");
                if (t.tap)
                    j.open('[').number(t.tap->radiusMm).text(t.tap->turn).close(']');
                else
                    j.null();
                j.key("legend").texts(t.legend);
                j.key("scaleHeading").text(t.scaleHeading).key("scaleFrom").text(t.scaleFrom);
                j.key("scaleTo").text(t.scaleTo).key("printHint").text(t.printHint);
                j.key("printAdvice").text(t.printAdvice).key("spiralHeading").text(t.spiralHeading);
                j.key("spiralLines").texts(t.spiralLines);
                j.key("useHeading").text(t.useHeading).key("use").text(t.use);
                j.close('}');
            }
            j.close(']');
            j.close('}');
        }
        j.close('}');
        return j.take();
    }

private:
    DesignModel m_design;
};

// The assistant's whole search, off the page's thread: the fields as typed
// (an object with the names of kSuggestFields, "capacitorKind", "wires" and
// "favour"), `progress` called with the share done now and then. The answer
// as JSON: {"problem", "field"} where a field cannot be used, {"problem"}
// where the search refused, else the summary, the bank's advice, the
// sketches' common scale and a row for each design, its texts, why it was
// kept, its outline and its design file.
std::string Suggest(const emscripten::val& fields, const emscripten::val& progress)
{
    assistant::TypedSuggestInputs typed;
    const auto textOf = [&fields](const char* name) {
        const emscripten::val value = fields[name];
        return value.isString() ? value.as<std::string>() : std::string();
    };
    const auto wholeOf = [&fields](const char* name, int otherwise) {
        const emscripten::val value = fields[name];
        return value.isNumber() ? value.as<int>() : otherwise;
    };
    for (const SuggestFieldName& f : kSuggestFields)
        if (f.text)
            typed.*f.text = textOf(f.name);
    typed.capacitorKind = wholeOf("capacitorKind", -1);
    typed.buy = fields["buy"].isTrue();
    typed.favour = static_cast<assistant::FavourKind>(
        std::clamp(wholeOf("favour", 0), 0, static_cast<int>(assistant::FavourKind::Frequency)));
    const emscripten::val wires = fields["wires"];
    if (wires.isArray())
        for (const int wire : emscripten::vecFromJSArray<int>(wires))
            typed.wires.push_back(wire);

    Json j;
    j.open('{');
    Outcome<assistant::SuggestInputs, assistant::SuggestFieldFault> read = assistant::ReadTypedSuggestInputs(typed);
    if (!read.ok()) {
        j.key("problem").text(read.fault().message);
        for (const SuggestFieldName& f : kSuggestFields)
            if (f.field == read.fault().field)
                j.key("field").text(f.name);
        j.close('}');
        return j.take();
    }
    assistant::SearchControl control;
    if (progress.typeOf().as<std::string>() == "function")
        control.progress = [&progress](double share) { progress(share); };
    const Outcome<assistant::Suggestions> outcome = assistant::Suggest(read.value(), control);
    if (!outcome.ok()) {
        j.key("problem").text(outcome.fault().message);
        j.close('}');
        return j.take();
    }
    const assistant::Suggestions& answer = outcome.value();
    j.key("summary").text(assistant::SearchSummary(answer));
    j.key("purchase");
    if (answer.bank.purchase)
        j.text(*answer.bank.purchase);
    else
        j.null();
    j.key("bankAdvice");
    if (answer.bank.advice)
        j.text(*answer.bank.advice);
    else
        j.null();
    j.key("sketch")
        .open('{')
        .key("width")
        .number(kSketchWidth)
        .key("height")
        .number(kSketchHeight)
        .key("margin")
        .number(kSketchMargin)
        .key("pixelsPerMetre")
        .number(assistant::SketchPixelsPerMetre(answer.proposals, kSketchWidth, kSketchHeight, kSketchMargin))
        .close('}');
    j.key("rows").open('[');
    for (const assistant::Proposal& p : answer.proposals) {
        j.open('{');
        j.key("texts").open('[');
        for (const std::string& text : assistant::TradeOffTexts(p.tradeOffs))
            j.text(text);
        j.close(']');
        j.key("reason").text(p.reason);
        const assistant::CoilOutline& o = p.outline;
        j.key("outline").open('[');
        for (double metres : {o.baseHeightM, o.secondaryDiameterM, o.windingHeightM, o.sphereDiameterM,
                 o.primaryInnerDiameterM, o.primaryOuterDiameterM, o.primaryHeightM})
            j.number(metres);
        j.close(']');
        j.key("design").text(DesignFileText(p.design));
        j.close('}');
    }
    j.close(']');
    j.close('}');
    return j.take();
}

} // namespace
} // namespace coil

EMSCRIPTEN_BINDINGS(coilweb)
{
    using coil::Wizard;
    emscripten::class_<Wizard>("Wizard")
        .constructor<>()
        .function("reset", &Wizard::reset)
        .function("type", &Wizard::type)
        .function("clickInto", &Wizard::clickInto)
        .function("chooseWire", &Wizard::chooseWire)
        .function("calculateSecondary", &Wizard::calculateSecondary)
        .function("chooseWay", &Wizard::chooseWay)
        .function("calculateTopLoad", &Wizard::calculateTopLoad)
        .function("confirmBank", &Wizard::confirmBank)
        .function("resetBank", &Wizard::resetBank)
        .function("chooseKind", &Wizard::chooseKind)
        .function("goOnToSheet", &Wizard::goOnToSheet)
        .function("restart", &Wizard::restart)
        .function("openDrawing", &Wizard::openDrawing)
        .function("chooseFieldTopLoad", &Wizard::chooseFieldTopLoad)
        .function("putPrimaryInPlace", &Wizard::putPrimaryInPlace)
        .function("setRunning", &Wizard::setRunning)
        .function("typeOperation", &Wizard::typeOperation)
        .function("chooseTransformer", &Wizard::chooseTransformer)
        .function("chooseGap", &Wizard::chooseGap)
        .function("open", &Wizard::open)
        .function("designFile", &Wizard::designFile)
        .function("assistantFields", &Wizard::assistantFields)
        .function("state", &Wizard::state)
        .function("analysis", &Wizard::analysis)
        .function("report", &Wizard::report)
        .class_function("captions", &Wizard::captions);
    emscripten::function("suggest", &coil::Suggest);
}
