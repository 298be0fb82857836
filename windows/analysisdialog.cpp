#include "windows/analysisdialog.h"

#include "design/analysis/analysis.h"
#include "design/text/numtext.h"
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

    m_stale
        = new QLabel(QStringLiteral("以下是上一次有效结构的结果：上面的实际结构改好之前，它们不随输入改变。"), this);
    m_stale->setObjectName("StaleFigures");
    m_stale->setWordWrap(true);
    m_stale->hide();
    m_text = new QTextBrowser(this);
    m_text->setObjectName("AnalysisText");
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName("Close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(construction);
    layout->addWidget(m_stale);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttons);
    resize(640, 720);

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
    for (QLabel* label : {m_problem, m_stale})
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
    analyse();
    show();
    raise();
    activateWindow();
}

} // namespace coil
