#include "windows/analysisdialog.h"

#include "design/analysis.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace coil {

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

AnalysisDialog::AnalysisDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("Analysis");
    setWindowTitle(QStringLiteral("设计分析"));
    m_text = new QTextBrowser(this);
    m_text->setObjectName("AnalysisText");
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName("Close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(600, 520);
}

void AnalysisDialog::showAnalysis(const DesignAnalysis& analysis)
{
    m_text->setHtml(AnalysisHtml(analysis));
    show();
    raise();
    activateWindow();
}

} // namespace coil
