#include "windows/analysisdialog.h"

#include "design/analysis/analysis.h"
#include "design/report/bangplot.h"
#include "design/text/numtext.h"
#include "windows/bangpainter.h"
#include "windows/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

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

QLineEdit* LengthField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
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

} // namespace

QString AnalysisHtml(const DesignAnalysis& analysis)
{
    QString html;
    for (const ReportLine& line : AnalysisReport(analysis)) {
        const QString label = QString::fromStdString(line.label).toHtmlEscaped();
        if (line.indent == 0) {
            html += QStringLiteral("<p style=\"margin-top:8px; margin-bottom:2px\"><b>%1</b></p>").arg(label);
            continue;
        }
        html += QStringLiteral("<p style=\"margin-left:16px; margin-top:0; margin-bottom:1px\">%1").arg(label);
        if (!line.value.empty())
            html += QStringLiteral("：<b>%1</b>").arg(QString::fromStdString(line.value).toHtmlEscaped());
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
    m_baseHeight = LengthField("BaseHeight", construction);
    form->addRow(Meaning(ConstructionInput::BaseHeight), m_baseHeight);
    m_topLoad = new QComboBox(construction);
    m_topLoad->setObjectName("TopLoad");
    for (const TopLoadCaption& c : kTopLoadCaptions)
        m_topLoad->addItem(QString::fromUtf8(c.caption), static_cast<int>(c.shape));
    form->addRow(QStringLiteral("实际装上的顶端电极："), m_topLoad);
    m_sphereDiameter = LengthField("SphereDiameter", construction);
    m_sphereDiameter->setToolTip(QStringLiteral("留空则用第二步算出的球"));
    form->addRow(Meaning(ConstructionInput::FittedSphereDiameter), m_sphereDiameter);
    m_majorDiameter = LengthField("MajorDiameter", construction);
    form->addRow(Meaning(ConstructionInput::MajorDiameter), m_majorDiameter);
    m_minorDiameter = LengthField("MinorDiameter", construction);
    form->addRow(Meaning(ConstructionInput::MinorDiameter), m_minorDiameter);
    m_topLoadGap = LengthField("TopLoadGap", construction);
    form->addRow(Meaning(ConstructionInput::TopLoadGap), m_topLoadGap);
    m_primaryHeight = LengthField("PrimaryHeight", construction);
    m_primaryHeight->setToolTip(QStringLiteral("次级下端以下为负数；蚊香的内径与次级一样宽，不能高过次级下端"));
    form->addRow(Meaning(ConstructionInput::PrimaryHeight), m_primaryHeight);
    m_primary = new QCheckBox(QStringLiteral("图纸上的初级装在原位"), construction);
    m_primary->setObjectName("PrimaryInPlace");
    form->addRow(QString(), m_primary);
    m_conductor = LengthField("PrimaryConductorDiameter", construction);
    m_conductor->setToolTip(
        QStringLiteral("按图纸蚊香的节距（线径 + 匝间距）绕，不能比节距粗；常用 6 到 10 mm 的铜管"));
    form->addRow(Meaning(ConstructionInput::PrimaryConductorDiameter), m_conductor);
    m_problem = new QLabel(construction);
    m_problem->setObjectName("ConstructionProblem");
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problem->setStyleSheet(QStringLiteral("color: rgb(170, 20, 20);"));
    m_problem->hide();
    form->addRow(m_problem);

    auto* running = new QGroupBox(QStringLiteral("运行方式（用于计算电源、火花隙、电流和一次放电，随设计保存）"), this);
    auto* runningForm = new QFormLayout(running);
    m_running = new QCheckBox(QStringLiteral("分析线圈运行时的情况"), running);
    m_running->setObjectName("Running");
    // As wide as its text: a click beside it does not toggle it.
    m_running->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    runningForm->addRow(m_running);
    const auto operationField = [&](const char* name, OperationInput input) {
        QLineEdit* field = LengthField(name, running);
        runningForm->addRow(FromView(ValueOf(input).meaning) + QStringLiteral("："), field);
        return field;
    };
    m_mains = operationField("MainsFrequency", OperationInput::MainsFrequency);
    m_transformer = new QComboBox(running);
    m_transformer->setObjectName("Transformer");
    for (const char* name : kTransformerNames)
        m_transformer->addItem(QString::fromUtf8(name));
    runningForm->addRow(QStringLiteral("变压器："), m_transformer);
    m_gap = new QComboBox(running);
    m_gap->setObjectName("Gap");
    for (const char* name : kGapNames)
        m_gap->addItem(QString::fromUtf8(name));
    runningForm->addRow(QStringLiteral("火花隙："), m_gap);
    m_staticGaps = operationField("StaticGaps", OperationInput::StaticGaps);
    m_gapSpacing = operationField("GapSpacing", OperationInput::GapSpacing);
    m_breaks = operationField("BreaksPerSecond", OperationInput::BreaksPerSecond);
    m_measuredBare = operationField("MeasuredBareFrequency", OperationInput::MeasuredBareFrequency);
    m_measuredBare->setToolTip(QStringLiteral("装顶端前用信号源测得的次级谐振频率；没有测量时留空"));
    m_operationProblem = new QLabel(running);
    m_operationProblem->setObjectName("OperationProblem");
    m_operationProblem->setWordWrap(true);
    m_operationProblem->setStyleSheet(QStringLiteral("color: rgb(170, 20, 20);"));
    m_operationProblem->hide();
    runningForm->addRow(m_operationProblem);

    m_stale
        = new QLabel(QStringLiteral("以下是上一次有效结构的结果：上面的实际结构改好之前，它们不随输入改变。"), this);
    m_stale->setObjectName("StaleFigures");
    m_stale->setWordWrap(true);
    m_stale->hide();
    m_text = new QTextBrowser(this);
    m_text->setObjectName("AnalysisText");
    m_bang = new BangPlotView(this);
    m_bang->hide();
    m_winding = new BangPlotView(this);
    m_winding->setObjectName("WindingPlot");
    m_winding->hide();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName("Close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(construction, 1);
    inputs->addWidget(running, 1);
    layout->addLayout(inputs);
    layout->addWidget(m_stale);
    layout->addWidget(m_text, 1);
    auto* plots = new QHBoxLayout;
    plots->addWidget(m_bang, 2);
    plots->addWidget(m_winding, 1);
    layout->addLayout(plots);
    layout->addWidget(buttons);
    resize(1080, 860);

    for (const auto& [field, which] : {std::pair {m_baseHeight, InputField::BaseHeight},
             std::pair {m_sphereDiameter, InputField::FittedSphereDiameter},
             std::pair {m_majorDiameter, InputField::ToroidMajorDiameter},
             std::pair {m_minorDiameter, InputField::ToroidMinorDiameter},
             std::pair {m_topLoadGap, InputField::TopLoadGap}, std::pair {m_primaryHeight, InputField::PrimaryHeight},
             std::pair {m_conductor, InputField::PrimaryConductorDiameter}})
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
    for (QLineEdit* field : {m_mains, m_staticGaps, m_gapSpacing, m_breaks, m_measuredBare})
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
    for (const auto& [field, input] :
        {std::pair {m_mains, OperationInput::MainsFrequency}, std::pair {m_staticGaps, OperationInput::StaticGaps},
            std::pair {m_gapSpacing, OperationInput::GapSpacing}, std::pair {m_breaks, OperationInput::BreaksPerSecond},
            std::pair {m_measuredBare, OperationInput::MeasuredBareFrequency}})
        ShowText(field, shown.*ValueOf(input).text);
    m_transformer->setCurrentIndex(static_cast<int>(shown.transformer));
    m_gap->setCurrentIndex(static_cast<int>(shown.gap));
    // Only the chosen gap's own inputs are used.
    const bool on = given.has_value();
    for (QWidget* w : std::initializer_list<QWidget*> {m_mains, m_transformer, m_gap, m_measuredBare})
        w->setEnabled(on);
    m_staticGaps->setEnabled(on && shown.gap == GapKind::Static);
    m_gapSpacing->setEnabled(on && shown.gap == GapKind::Static);
    m_breaks->setEnabled(on && shown.gap == GapKind::AsynchronousRotary);
}

void AnalysisDialog::takeOperation()
{
    OperationInputs op;
    for (const auto& [field, input] :
        {std::pair {m_mains, OperationInput::MainsFrequency}, std::pair {m_staticGaps, OperationInput::StaticGaps},
            std::pair {m_gapSpacing, OperationInput::GapSpacing}, std::pair {m_breaks, OperationInput::BreaksPerSecond},
            std::pair {m_measuredBare, OperationInput::MeasuredBareFrequency}})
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
    m_topLoad->setCurrentIndex(m_topLoad->findData(static_cast<int>(c.topLoad)));
    const bool toroid = c.topLoad == TopLoadShape::Toroid;
    m_sphereDiameter->setEnabled(c.topLoad == TopLoadShape::Sphere);
    const double stepSphereCm = m_design.topLoad().sphereDiameterCm;
    m_sphereDiameter->setPlaceholderText(
        stepSphereCm > 0 ? QString::fromStdString(ReadingOf(stepSphereCm)) : QStringLiteral("第二步的球"));
    m_majorDiameter->setEnabled(toroid);
    m_minorDiameter->setEnabled(toroid);
    m_primary->setChecked(c.primary);
}

void AnalysisDialog::analyse()
{
    const ConstructionReading& construction = ConstructionOf(m_design);
    const bool usable = construction.ok();
    m_problem->setText(usable ? QString() : problemText(construction.fault()));
    m_problem->setVisible(!usable);
    m_stale->setVisible(!usable);
    fitProblem();
    // While a value cannot be used, the last construction that could be.
    const ConstructionReading& shown = usable ? construction : LastUsableConstructionOf(m_design);
    const DesignAnalysis analysis
        = shown.ok() ? AnalyseDesign(m_design, shown.value()) : AnalyseDesign(m_design, std::nullopt);
    const int scrolled = m_text->verticalScrollBar()->value();
    const QString html = AnalysisHtml(analysis);
    m_text->setHtml(usable ? html : QStringLiteral("<div style=\"color: #8c8c8c\">%1</div>").arg(html));
    m_text->setProperty("stale", !usable);
    m_text->verticalScrollBar()->setValue(scrolled);

    // An operation value that cannot be used, named by its label.
    std::optional<OperationProblem> problem;
    if (m_design.operation())
        if (auto read = ReadOperation(*m_design.operation()); std::holds_alternative<OperationProblem>(read))
            problem = std::get<OperationProblem>(std::move(read));
    m_operationProblem->setText(problem
            ? FromView(ValueOf(problem->input).meaning) + QString::fromStdString(problem->reason) + QStringLiteral("。")
            : QString());
    m_operationProblem->setVisible(problem.has_value());
    const bool bang = analysis.operation && analysis.operation->bang;
    if (bang)
        m_bang->setPlot(PlanBangPlot(*analysis.operation->bang));
    m_bang->setVisible(bang);
    const bool winding = analysis.operation && analysis.operation->winding;
    if (winding)
        m_winding->setPlot(PlanWindingPlot(*analysis.operation->winding));
    m_winding->setVisible(winding);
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
    }
    return (field ? LabelOf(field) : QString()) + FromView(fault.reason);
}

void AnalysisDialog::fitProblem()
{
    // A word-wrapped label gets no more height than its layout's minimum,
    // which does not follow the width it wraps at: asked for, its lines
    // hold however narrow the dialog is made.
    for (QLabel* label : {m_problem, m_stale, m_operationProblem})
        label->setMinimumHeight(label->isVisibleTo(this) ? std::max(0, label->heightForWidth(label->width())) : 0);
}

void AnalysisDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitProblem();
}

void AnalysisDialog::showAnalysis()
{
    showConstruction();
    showOperation();
    analyse();
    show();
    raise();
    activateWindow();
}

} // namespace coil
