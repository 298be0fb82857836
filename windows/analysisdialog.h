#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace coil {

struct DesignAnalysis;

// The analysis as rich text: each group's title in bold over a table of its
// figures, then the warnings.
QString AnalysisHtml(const DesignAnalysis& analysis);

// What the design will do, rounded for reading, with the warnings; its text
// can be selected and copied.
class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    explicit AnalysisDialog(QWidget* parent);

    void showAnalysis(const DesignAnalysis& analysis);

private:
    QTextBrowser* m_text = nullptr;
};

} // namespace coil
