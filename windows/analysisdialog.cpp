#include "windows/analysisdialog.h"

#include "design/analysis/analysis.h"
#include "design/report/analysis_view.h"
#include "design/report/bangplot.h"
#include "design/text/numtext.h"
#include "windows/bangpainter.h"
#include "windows/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>

namespace coil {
namespace {

// The top loads the field model takes, as the list offers them.
struct TopLoadCaption {
    TopLoadShape shape;
    const char* caption;
};
constexpr TopLoadCaption kTopLoadCaptions[] = {
    {TopLoadShape::Sphere, "第二步的金属球"},
    {TopLoadShape::Toroid, "环形（给出外径和管径）"},
    {TopLoadShape::None, "没有顶端（裸次级）"},
};

// The plots under the figures, left to right: each with its share of the
// row's width and its plan from the running figures, when they give one.
struct PlotKind {
    const char* name;
    int stretch;
    std::optional<BangPlot> (*plan)(const OperationFigures& running);
};
const PlotKind kPlots[] = {
    {"ChargingPlot", 3,
        [](const OperationFigures& running) -> std::optional<BangPlot> {
            return running.charging && !running.charging->curve.empty()
                ? std::optional(PlanChargingPlot(*running.charging))
                : std::nullopt;
        }},
    {"BangPlot", 3,
        [](const OperationFigures& running) -> std::optional<BangPlot> {
            return running.bang ? std::optional(PlanBangPlot(*running.bang)) : std::nullopt;
        }},
    {"WindingPlot", 2,
        [](const OperationFigures& running) -> std::optional<BangPlot> {
            return running.winding ? std::optional(PlanWindingPlot(*running.winding)) : std::nullopt;
        }},
};

// A row that asks for attention, and a warning about safety, in the page's
// orange of 5.4:1 on its paper.
constexpr const char* kWarningColour = "#9a4c00";

// The size the dialog opens at where the screen has room for it.
constexpr QSize kOwnSize(1080, 860);
// Lines of figures kept however small the dialog is made.
constexpr int kLeastFigureLines = 8;
// The plots' height: wanted, and the least they shrink to first.
constexpr int kPlotHeight = 250;
constexpr int kLeastPlotHeight = 180;
// Room for a title bar, where the window this opens over shows no frame
// yet to measure one by.
constexpr int kTitleBarAllowance = 40;

// A typed input's field, named as the registry of typed inputs names it.
template<class Input> QLineEdit* TypedField(Input input, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(FromView(ValueOf(input).id));
    field->setMaximumWidth(110);
    return field;
}

// The label of a construction's field: what it is, as messages name it.
QString Meaning(ConstructionInput input) { return FromView(ValueOf(input).meaning) + QStringLiteral("："); }

// A field's label as the form shows it, without its colon.
QString LabelOf(QWidget* field)
{
    const auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout());
    const auto* label = form ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr;
    QString text = label ? label->text() : QString();
    if (text.endsWith(QStringLiteral("：")))
        text.chop(1);
    return text;
}

// A form's row for a message, which keeps its room while the message is
// hidden: a form drops a hidden row however its widget asks to keep it.
QWidget* MessageRow(QLabel* message)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(message);
    return row;
}

// A word-wrapped label's height is not the height of its lines at the width
// it wraps at: its layout asks its hints, taken at a width of the label's own
// choosing. Fixed at the height of its lines at the width it has (again
// whenever that changes), it holds them however narrow the dialog is made
// and takes no room beyond them. Its own measure is never less than its
// minimum height, so that is let go first, not to keep the height of a
// narrower width. An empty label keeps the room of a line of text.
void FitToLines(QLabel* label)
{
    const int line
        = label->fontMetrics()
              .boundingRect(QRect(0, 0, label->width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, QStringLiteral("以"))
              .height();
    label->setMinimumHeight(0);
    label->setFixedHeight(std::max(line, label->heightForWidth(label->width())));
}

} // namespace

QString ViewHtml(const AnalysisView& view, bool detailsOpen)
{
    const auto escaped = [](std::string_view text) { return FromView(text).toHtmlEscaped(); };
    QString html;
    if (!view.missing.empty())
        html += QStringLiteral("<p>%1</p>").arg(escaped(view.missing));
    // One table for the whole card, so that its figures line up.
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const ViewGroup& group : view.card) {
        html += QStringLiteral("<tr><td colspan=\"3\" style=\"padding-top:6px\"><b>%1</b></td></tr>")
                    .arg(escaped(group.title));
        for (const ViewRow& row : group.rows) {
            const bool warning = row.state == ViewState::Warning;
            const QString value = escaped(row.value) + (row.unit.empty() ? QString() : " " + escaped(row.unit));
            html += QStringLiteral("<tr><td%1 style=\"padding-left:16px\">%2：</td>"
                                   "<td%1 style=\"padding-right:12px\"><b>%3</b></td>"
                                   "<td><span style=\"color:#666666\">%4</span></td></tr>")
                        .arg(warning ? QStringLiteral(" style=\"color:%1\"").arg(kWarningColour) : QString(),
                            escaped(row.label), value, escaped(row.reason));
        }
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<p style=\"margin-top:8px; margin-bottom:2px\"><b>%1</b></p>").arg(escaped(kWarningsTitle));
    if (view.warnings.empty())
        html += QStringLiteral("<p style=\"margin-left:16px; margin-top:0\">%1</p>").arg(escaped(kNoWarnings));
    for (std::size_t i = 0; i < view.warnings.size(); ++i)
        html += QStringLiteral("<p style=\"margin-left:16px; margin-top:0; margin-bottom:2px%1\">· %2</p>")
                    .arg(i < view.safetyWarnings ? QStringLiteral("; color:%1").arg(kWarningColour) : QString(),
                        escaped(view.warnings[i]));
    if (!detailsOpen)
        return html;
    html += QStringLiteral("<p style=\"margin-top:12px; margin-bottom:2px\"><b>%1</b></p>").arg(escaped(kDetailsTitle));
    for (const ReportLine& line : view.details) {
        const QString label = escaped(line.label);
        if (line.indent == 0) {
            html += QStringLiteral("<p style=\"margin-top:8px; margin-bottom:2px\"><b>%1</b></p>").arg(label);
            continue;
        }
        html += QStringLiteral("<p style=\"margin-left:16px; margin-top:0; margin-bottom:1px\">%1").arg(label);
        if (!line.value.empty())
            html += QStringLiteral("：<b>%1</b>").arg(escaped(line.value));
        html += QStringLiteral("</p>");
    }
    return html;
}

AnalysisDialog::AnalysisDialog(DesignModel& design, QWidget* parent)
    : QDialog(parent)
    , m_design(design)
{
    setObjectName("Analysis");
    setWindowTitle(QStringLiteral("设计分析"));

    auto* construction = new QGroupBox(QStringLiteral("实际结构（用于场模型计算谐振、抽头和耦合，随设计保存）"), this);
    auto* form = new QFormLayout(construction);
    m_baseHeight = TypedField(ConstructionInput::BaseHeight, construction);
    form->addRow(Meaning(ConstructionInput::BaseHeight), m_baseHeight);
    m_topLoad = new QComboBox(construction);
    m_topLoad->setObjectName("TopLoad");
    for (const TopLoadCaption& c : kTopLoadCaptions)
        m_topLoad->addItem(QString::fromUtf8(c.caption), static_cast<int>(c.shape));
    form->addRow(QStringLiteral("实际装上的顶端电极："), m_topLoad);
    m_sphereDiameter = TypedField(ConstructionInput::FittedSphereDiameter, construction);
    m_sphereDiameter->setToolTip(QStringLiteral("留空则用第二步算出的球"));
    form->addRow(Meaning(ConstructionInput::FittedSphereDiameter), m_sphereDiameter);
    m_majorDiameter = TypedField(ConstructionInput::MajorDiameter, construction);
    form->addRow(Meaning(ConstructionInput::MajorDiameter), m_majorDiameter);
    m_minorDiameter = TypedField(ConstructionInput::MinorDiameter, construction);
    form->addRow(Meaning(ConstructionInput::MinorDiameter), m_minorDiameter);
    m_topLoadGap = TypedField(ConstructionInput::TopLoadGap, construction);
    form->addRow(Meaning(ConstructionInput::TopLoadGap), m_topLoadGap);
    m_primaryHeight = TypedField(ConstructionInput::PrimaryHeight, construction);
    m_primaryHeight->setToolTip(QStringLiteral("次级下端以下为负数；蚊香的内径与次级一样宽，不能高过次级下端"));
    form->addRow(Meaning(ConstructionInput::PrimaryHeight), m_primaryHeight);
    m_primary = new QCheckBox(QStringLiteral("图纸上的初级装在原位"), construction);
    m_primary->setObjectName("PrimaryInPlace");
    form->addRow(QString(), m_primary);
    m_conductor = TypedField(ConstructionInput::PrimaryConductorDiameter, construction);
    m_conductor->setToolTip(
        QStringLiteral("按图纸蚊香的节距（线径 + 匝间距）绕，不能比节距粗；常用 6 到 10 mm 的铜管"));
    form->addRow(Meaning(ConstructionInput::PrimaryConductorDiameter), m_conductor);
    m_problem = new QLabel(construction);
    m_problem->setObjectName("ConstructionProblem");
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(MessageRow(m_problem));

    auto* running = new QGroupBox(QStringLiteral("运行方式（用于计算电源、火花隙、电流和一次放电，随设计保存）"), this);
    auto* runningForm = new QFormLayout(running);
    m_running = new QCheckBox(QStringLiteral("分析线圈运行时的情况"), running);
    m_running->setObjectName("Running");
    // As wide as its text: a click beside it does not toggle it.
    m_running->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    runningForm->addRow(m_running);
    const auto operationField = [&](OperationInput input) {
        QLineEdit* field = TypedField(input, running);
        runningForm->addRow(FromView(ValueOf(input).meaning) + QStringLiteral("："), field);
        return field;
    };
    // The operation's typed inputs in the order a builder thinks of them:
    // the mains, the transformer, the gap.
    const auto typed = [&](OperationInput input) { m_operationFields.push_back({input, operationField(input)}); };
    typed(OperationInput::MainsFrequency);
    m_transformer = new QComboBox(running);
    m_transformer->setObjectName("Transformer");
    for (const char* name : kTransformerNames)
        m_transformer->addItem(QString::fromUtf8(name));
    runningForm->addRow(QStringLiteral("变压器："), m_transformer);
    typed(OperationInput::WindingResistance);
    m_gap = new QComboBox(running);
    m_gap->setObjectName("Gap");
    for (const char* name : kGapNames)
        m_gap->addItem(QString::fromUtf8(name));
    runningForm->addRow(QStringLiteral("火花隙："), m_gap);
    for (const OperationInput input : {OperationInput::StaticGaps, OperationInput::GapSpacing,
             OperationInput::FiringPhase, OperationInput::BreaksPerSecond, OperationInput::MeasuredBareFrequency})
        typed(input);
    OperationField(OperationInput::MeasuredBareFrequency)
        ->setToolTip(QStringLiteral("装顶端前用信号源测得的次级谐振频率；没有测量时留空"));
    OperationField(OperationInput::WindingResistance)
        ->setToolTip(QStringLiteral("变压器输出绕组的电阻，用万用表量两个高压端子之间；不知道时留空（按无损耗计算）"));
    OperationField(OperationInput::GapSpacing)
        ->setToolTip(QStringLiteral("静态火花隙每个串联间隙的间距；旋转火花隙为电极对齐时两侧每个间隙的间距"));
    m_operationProblem = new QLabel(running);
    m_operationProblem->setObjectName("OperationProblem");
    m_operationProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    runningForm->addRow(MessageRow(m_operationProblem));

    // Round the coil: the strike rail and the room, each left blank where
    // there is none; a message about one of them under them.
    auto* place = new QGroupBox(QStringLiteral("接地环与房间（可不填，随设计保存）"), this);
    auto* placeForm = new QFormLayout(place);
    for (const ConstructionInput input : {ConstructionInput::RailDiameter, ConstructionInput::RailHeight,
             ConstructionInput::RailTubeDiameter, ConstructionInput::CeilingHeight, ConstructionInput::WallDistance}) {
        QLineEdit* field = TypedField(input, place);
        field->setPlaceholderText(QStringLiteral("没有"));
        field->setToolTip(FromView(ValueOf(input).help).replace(QLatin1Char('\n'), QString()));
        placeForm->addRow(Meaning(input), field);
        m_placeFields.push_back({input, field});
    }
    m_placeProblem = new QLabel(place);
    m_placeProblem->setObjectName("PlaceProblem");
    m_placeProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    placeForm->addRow(MessageRow(m_placeProblem));

    // The inputs side by side, scrolled when the dialog is too short for them;
    // never narrower than they are, so that nothing is cut off at the side.
    auto* inputRow = new QWidget;
    auto* inputs = new QHBoxLayout(inputRow);
    inputs->setContentsMargins(0, 0, 0, 0);
    inputs->addWidget(construction, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(running);
    right->addWidget(place);
    right->addStretch();
    inputs->addLayout(right, 1);
    m_inputs = new QScrollArea(this);
    m_inputs->setObjectName("Inputs");
    m_inputs->setFrameShape(QFrame::NoFrame);
    m_inputs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_inputs->setWidgetResizable(true);
    m_inputs->setWidget(inputRow);
    m_inputs->setMinimumWidth(
        inputRow->minimumSizeHint().width() + m_inputs->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_inputs->setMinimumHeight(5 * fontMetrics().height());

    m_stale = new QLabel(this);
    m_stale->setObjectName("StaleFigures");
    m_text = new QTextBrowser(this);
    m_text->setObjectName("AnalysisText");
    // Every figure in detail, after the card and the warnings, when asked.
    m_details = new QCheckBox(QStringLiteral("显示详细数值（各步的估计、场模型的全部结果）"), this);
    m_details->setObjectName("Details");
    m_details->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_details, &QCheckBox::toggled, this, [this](bool open) {
        m_detailsOpen = open;
        analyse();
    });
    m_text->setMinimumHeight(kLeastFigureLines * m_text->fontMetrics().lineSpacing() + 2 * m_text->frameWidth()
        + 2 * static_cast<int>(m_text->document()->documentMargin()));
    m_figures = new QWidget(this);
    auto* figures = new QVBoxLayout(m_figures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->addWidget(m_stale);
    figures->addWidget(m_text, 1);

    m_plotRow = new QWidget(this);
    auto* plots = new QHBoxLayout(m_plotRow);
    plots->setContentsMargins(0, 0, 0, 0);
    for (const PlotKind& kind : kPlots) {
        auto* view = new BangPlotView(m_plotRow);
        view->setObjectName(kind.name);
        view->setMinimumHeight(kLeastPlotHeight);
        view->hide();
        plots->addWidget(view, kind.stretch);
        m_plots.push_back(view);
    }
    m_plotRow->hide();

    for (QLabel* label : {m_problem, m_operationProblem, m_stale}) {
        label->setWordWrap(true);
        // Its room stays while it is hidden, so that the panes and fields do
        // not move as a typed value turns usable and back.
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
        label->hide();
        label->installEventFilter(this);
    }
    for (QLabel* label : {m_problem, m_operationProblem})
        label->setStyleSheet(QStringLiteral("color: rgb(170, 20, 20);"));
    say(m_stale, QString());

    m_panes = new QSplitter(Qt::Vertical, this);
    m_panes->setObjectName("Panes");
    m_panes->setChildrenCollapsible(false);
    m_panes->addWidget(m_inputs);
    m_panes->addWidget(m_figures);
    m_panes->addWidget(m_plotRow);
    m_panes->installEventFilter(this);
    inputRow->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName("Close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The details' switch beside 关闭, where it takes no height from the
    // panes.
    // The inputs fold away, leaving their room to the figures.
    auto* inputsShown = new QCheckBox(QStringLiteral("显示实际结构与运行方式的输入框"), this);
    inputsShown->setObjectName("InputsShown");
    inputsShown->setChecked(true);
    connect(inputsShown, &QCheckBox::toggled, this, [this](bool shown) {
        m_inputs->setVisible(shown);
        shareHeight();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(inputsShown);
    bottom->addWidget(m_details);
    bottom->addWidget(buttons, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panes, 1);
    layout->addLayout(bottom);
    resize(kOwnSize);

    for (const auto& [field, which] : {std::pair {m_baseHeight, ConstructionInput::BaseHeight},
             std::pair {m_sphereDiameter, ConstructionInput::FittedSphereDiameter},
             std::pair {m_majorDiameter, ConstructionInput::MajorDiameter},
             std::pair {m_minorDiameter, ConstructionInput::MinorDiameter},
             std::pair {m_topLoadGap, ConstructionInput::TopLoadGap},
             std::pair {m_primaryHeight, ConstructionInput::PrimaryHeight},
             std::pair {m_conductor, ConstructionInput::PrimaryConductorDiameter}})
        connect(field, &QLineEdit::textEdited, this, [this, which = which](const QString& text) {
            m_design.Type(which, text.toStdString());
            analyse();
        });
    for (const auto& [which, field] : m_placeFields)
        connect(field, &QLineEdit::textEdited, this, [this, which = which](const QString& text) {
            m_design.Type(which, text.toStdString());
            analyse();
        });
    connect(m_topLoad, &QComboBox::activated, this, [this](int index) {
        m_design.ChooseFieldTopLoad(static_cast<TopLoadShape>(m_topLoad->itemData(index).toInt()));
        showConstruction();
        analyse();
    });
    connect(m_primary, &QCheckBox::clicked, this, [this](bool inPlace) {
        m_design.PutPrimaryInPlace(inPlace);
        analyse();
    });
    connect(m_running, &QCheckBox::clicked, this, [this](bool running) {
        m_design.SetOperation(running ? std::optional(OperationInputs {}) : std::nullopt);
        showOperation();
        analyse();
    });
    for (const auto& [input, field] : m_operationFields)
        connect(field, &QLineEdit::textEdited, this, &AnalysisDialog::takeOperation);
    for (QComboBox* list : {m_transformer, m_gap})
        connect(list, &QComboBox::activated, this, [this] {
            takeOperation();
            showOperation();
        });
}

void AnalysisDialog::showOperation()
{
    const std::optional<OperationInputs>& given = m_design.operation();
    const OperationInputs shown = given.value_or(OperationInputs {});
    m_running->setChecked(given.has_value());
    for (const auto& [input, field] : m_operationFields)
        ShowText(field, shown.*ValueOf(input).text);
    m_transformer->setCurrentIndex(static_cast<int>(shown.transformer));
    m_gap->setCurrentIndex(static_cast<int>(shown.gap));
    // Only the inputs the chosen gap uses are shown, and can be edited while
    // the running is analysed.
    const bool on = given.has_value();
    m_transformer->setEnabled(on);
    m_gap->setEnabled(on);
    auto* form = qobject_cast<QFormLayout*>(m_gap->parentWidget()->layout());
    for (const auto& [input, field] : m_operationFields) {
        const bool used = UsesInput(shown.gap, input);
        field->setEnabled(on && used);
        if (form)
            form->setRowVisible(field, used);
    }
}

QLineEdit* AnalysisDialog::OperationField(OperationInput input) const
{
    for (const auto& [which, field] : m_operationFields)
        if (which == input)
            return field;
    return nullptr;
}

void AnalysisDialog::takeOperation()
{
    OperationInputs op;
    for (const auto& [input, field] : m_operationFields)
        op.*ValueOf(input).text = field->text().toStdString();
    op.transformer = static_cast<TransformerKind>(m_transformer->currentIndex());
    op.gap = static_cast<GapKind>(m_gap->currentIndex());
    m_design.SetOperation(op);
    analyse();
}

void AnalysisDialog::showConstruction()
{
    const ConstructionInputs& c = m_design.construction().texts;
    for (const auto& [field, text] : {std::pair {m_baseHeight, &c.baseHeight},
             std::pair {m_sphereDiameter, &c.sphereDiameter}, std::pair {m_majorDiameter, &c.majorDiameter},
             std::pair {m_minorDiameter, &c.minorDiameter}, std::pair {m_topLoadGap, &c.topLoadGap},
             std::pair {m_primaryHeight, &c.primaryHeight}, std::pair {m_conductor, &c.primaryConductorDiameter}})
        ShowText(field, *text);
    for (const auto& [input, field] : m_placeFields)
        ShowText(field, c.*ValueOf(input).text);
    m_topLoad->setCurrentIndex(m_topLoad->findData(static_cast<int>(c.topLoad)));
    m_sphereDiameter->setEnabled(UsesInput(c.topLoad, ConstructionInput::FittedSphereDiameter));
    const double stepSphereCm = m_design.topLoad().sphereDiameterCm;
    m_sphereDiameter->setPlaceholderText(
        stepSphereCm > 0 ? QString::fromStdString(ReadingOf(stepSphereCm)) : QStringLiteral("第二步的球"));
    m_majorDiameter->setEnabled(UsesInput(c.topLoad, ConstructionInput::MajorDiameter));
    m_minorDiameter->setEnabled(UsesInput(c.topLoad, ConstructionInput::MinorDiameter));
    m_primary->setChecked(c.primary);
}

void AnalysisDialog::analyse()
{
    const ConstructionReading& construction = ConstructionOf(m_design);
    // A value of the rail's or the room's is told under their fields.
    const bool placed = !construction.ok()
        && std::any_of(m_placeFields.begin(), m_placeFields.end(),
            [&](const auto& f) { return f.first == construction.fault().input; });
    say(m_problem, construction.ok() || placed ? QString() : problemText(construction.fault()));
    say(m_placeProblem, placed ? problemText(construction.fault()) : QString());
    // An operation value that cannot be used, named by its label.
    const auto* problem
        = m_design.operationUsable() ? nullptr : std::get_if<OperationProblem>(&m_design.operationRead());
    say(m_operationProblem, problem ? QString::fromStdString(InWords(*problem)) : QString());

    const DesignAnalysis analysis = AnalyseAsEdited(m_design);
    const AnalysisView view = ViewOf(m_design, analysis);
    const QString note = QString::fromStdString(view.staleNote);
    const bool stale = !note.isEmpty();
    say(m_stale, note);
    const int scrolled = m_text->verticalScrollBar()->value();
    const QString html = ViewHtml(view, m_detailsOpen);
    m_text->setHtml(stale ? QStringLiteral("<div style=\"color: #8c8c8c\">%1</div>").arg(html) : html);
    m_text->setProperty("stale", stale);
    m_text->verticalScrollBar()->setValue(scrolled);

    bool plotted = false;
    for (std::size_t i = 0; i < std::size(kPlots); ++i) {
        std::optional<BangPlot> plot = analysis.operation ? kPlots[i].plan(*analysis.operation) : std::nullopt;
        if (plot) {
            m_plots[i]->setPlot(std::move(*plot));
            m_plots[i]->setStale(stale);
        }
        m_plots[i]->setVisible(plot.has_value());
        plotted = plotted || plot.has_value();
    }
    if (plotted != m_plotRow->isVisibleTo(this)) {
        m_plotRow->setVisible(plotted);
        shareHeight();
    }
}

QString AnalysisDialog::problemText(const ConstructionFault& fault) const
{
    QLineEdit* field = nullptr;
    switch (fault.input) {
    case ConstructionInput::BaseHeight:
        field = m_baseHeight;
        break;
    case ConstructionInput::FittedSphereDiameter:
        field = m_sphereDiameter;
        break;
    case ConstructionInput::MajorDiameter:
        field = m_majorDiameter;
        break;
    case ConstructionInput::MinorDiameter:
        field = m_minorDiameter;
        break;
    case ConstructionInput::TopLoadGap:
        field = m_topLoadGap;
        break;
    case ConstructionInput::PrimaryHeight:
        field = m_primaryHeight;
        break;
    case ConstructionInput::PrimaryConductorDiameter:
        field = m_conductor;
        break;
    case ConstructionInput::RailDiameter:
    case ConstructionInput::RailHeight:
    case ConstructionInput::RailTubeDiameter:
    case ConstructionInput::CeilingHeight:
    case ConstructionInput::WallDistance:
        for (const auto& [input, placed] : m_placeFields)
            if (input == fault.input)
                field = placed;
        break;
    }
    return (field ? LabelOf(field) : QString()) + FromView(fault.reason);
}

void AnalysisDialog::say(QLabel* label, const QString& text)
{
    const bool appears = !text.isEmpty() && !label->isVisibleTo(this);
    label->setText(text);
    label->setVisible(!text.isEmpty());
    FitToLines(label);
    // A message that appears below the scrolled inputs is scrolled into
    // view, as far as the field being typed into stays in view.
    if (appears && m_inputs->isAncestorOf(label)) {
        m_inputs->ensureWidgetVisible(label, 0, 0);
        if (QWidget* typing = focusWidget(); typing && m_inputs->isAncestorOf(typing))
            m_inputs->ensureWidgetVisible(typing, 0, 0);
    }
}

bool AnalysisDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The inputs asking for another height, as when a message wraps to a
    // second line, are given it.
    if (event->type() == QEvent::LayoutRequest && watched == m_inputs->widget()
        && m_inputs->widget()->sizeHint().height() != m_inputsWanted)
        shareHeight();
    if (event->type() == QEvent::Resize) {
        if (watched == m_panes)
            shareHeight();
        else if (auto* label = qobject_cast<QLabel*>(watched))
            FitToLines(label);
    }
    return QDialog::eventFilter(watched, event);
}

void AnalysisDialog::shareHeight()
{
    const bool plotted = m_plotRow->isVisibleTo(this);
    // The splitter's height less the handles between the panes shown.
    int spare = m_panes->contentsRect().height();
    for (int i = 1; i < m_panes->count(); ++i)
        if (m_panes->widget(i)->isVisibleTo(this))
            spare -= m_panes->handle(i)->sizeHint().height();
    const bool inputsShown = m_inputs->isVisibleTo(this);
    const int inputsLeast = inputsShown ? m_inputs->minimumSizeHint().height() : 0;
    const int figuresLeast = m_figures->minimumSizeHint().height();
    const int plotsLeast = plotted ? m_plotRow->minimumSizeHint().height() : 0;
    spare -= inputsLeast + figuresLeast + plotsLeast;
    const auto give = [&spare](int wanted) {
        const int given = std::clamp(wanted, 0, std::max(spare, 0));
        spare -= given;
        return given;
    };
    m_inputsWanted = m_inputs->widget()->sizeHint().height();
    const int inputs = inputsShown ? inputsLeast + give(m_inputsWanted - inputsLeast) : 0;
    const int plots = plotted ? plotsLeast + give(kPlotHeight - plotsLeast) : 0;
    m_panes->setSizes({inputs, figuresLeast + std::max(spare, 0), plots});
}

void AnalysisDialog::fitToScreen()
{
    const QWidget* over = parentWidget() ? parentWidget()->window() : this;
    const QScreen* screen = over->screen();
    if (!screen)
        return;
    // The frame the window manager puts round the window this opens over,
    // as it will round this one.
    const QRect outer = over->frameGeometry();
    const QRect inner = over->geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    if (frame.top() <= 0)
        frame.setTop(kTitleBarAllowance);
    // The screen less its taskbar and panels, and less the frame.
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    resize(size().boundedTo(room));
}

void AnalysisDialog::showAnalysis()
{
    showConstruction();
    showOperation();
    analyse();
    fitToScreen();
    show();
    raise();
    activateWindow();
}

} // namespace coil
