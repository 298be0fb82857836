#pragma once

#include "design/model/model.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QResizeEvent;
class QTextBrowser;

namespace coil {

struct DesignAnalysis;
class BangPlotView;

// The analysis as rich text: each group's title in bold over a table of its
// figures, then the warnings.
QString AnalysisHtml(const DesignAnalysis& analysis);

// What the design will do, rounded for reading, with the warnings; its text
// can be selected and copied. Above it, how the coil is built, as fields
// that show the defaults until the user changes them: each change goes into
// the design, is kept with it when it is saved, and the figures follow as the
// user types. A value that cannot be used is said under the fields, naming
// it, and the figures shown, greyed under a line that says so, are those of
// the last construction that could be used.
class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    AnalysisDialog(DesignModel& design, QWidget* parent);

    // The construction's fields from the design, and its analysis.
    void showAnalysis();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showConstruction();
    // The operation's fields from the design, enabled when it has one.
    void showOperation();
    // The operation's fields into the design.
    void takeOperation();
    // A construction value that cannot be used, named by its field's label.
    QString problemText(const ConstructionFault& fault) const;
    void analyse();
    // The message under the fields whole, however narrow the dialog.
    void fitProblem();

    DesignModel& m_design;
    QLineEdit* m_baseHeight = nullptr;
    QComboBox* m_topLoad = nullptr;
    QLineEdit* m_sphereDiameter = nullptr;
    QLineEdit* m_majorDiameter = nullptr;
    QLineEdit* m_minorDiameter = nullptr;
    QLineEdit* m_topLoadGap = nullptr;
    QLineEdit* m_primaryHeight = nullptr;
    QCheckBox* m_primary = nullptr;
    QLineEdit* m_conductor = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_stale = nullptr;
    QCheckBox* m_running = nullptr;
    QLineEdit* m_mains = nullptr;
    QComboBox* m_transformer = nullptr;
    QComboBox* m_gap = nullptr;
    QLineEdit* m_staticGaps = nullptr;
    QLineEdit* m_gapSpacing = nullptr;
    QLineEdit* m_breaks = nullptr;
    QLineEdit* m_measuredBare = nullptr;
    QLabel* m_operationProblem = nullptr;
    QTextBrowser* m_text = nullptr;
    BangPlotView* m_bang = nullptr;
    BangPlotView* m_winding = nullptr;
};

} // namespace coil
