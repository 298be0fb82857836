#pragma once

#include "design/model/model.h"

#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QTextBrowser;

namespace coil {

struct DesignAnalysis;
class BangPlotView;

struct AnalysisView;

// The analysis as rich text: the card, each group's title in bold over a
// table of its rows (label, figure, reason), then the warnings, safety first
// in the warning colour, then, when asked, every figure in detail.
QString ViewHtml(const AnalysisView& view, bool detailsOpen);

// What the design will do, rounded for reading, with the warnings; its text
// can be selected and copied. Above it, how the coil is built and how it is
// run, as fields that show the defaults until the user changes them: each
// change goes into the design, is kept with it when it is saved, and the
// figures and plots follow as the user types. A value that cannot be used is
// said under its fields, naming it, and the figures and plots shown, greyed
// under a line that says whose they are, are those of the last construction
// and operation that could be used. The inputs, the figures and the plots
// share the height in panes the user can resize; when it is short the inputs
// scroll and the plots shrink before the figures do.
class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    AnalysisDialog(DesignModel& design, QWidget* parent);

    // The construction's fields from the design, and its analysis.
    void showAnalysis();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showConstruction();
    // The operation's fields from the design, enabled when it has one.
    void showOperation();
    // The operation's fields into the design.
    void takeOperation();
    QLineEdit* OperationField(OperationInput input) const;
    // A construction value that cannot be used, named by its field's label.
    QString problemText(const ConstructionFault& fault) const;
    void analyse();
    // A message under the fields, or the line over the figures: shown with
    // `text`, hidden without, its room kept either way.
    void say(QLabel* label, const QString& text);
    // The dialog's own size, within the screen it opens on.
    void fitToScreen();
    // The panes' heights: the figures their least, the inputs as much as
    // they fill, the plots their wanted height, then the figures the rest.
    void shareHeight();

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
    QComboBox* m_transformer = nullptr;
    QComboBox* m_gap = nullptr;
    // The operation's typed inputs, in the order they are shown.
    std::vector<std::pair<OperationInput, QLineEdit*>> m_operationFields;
    // The strike rail's and the room's fields, blank where there is none.
    std::vector<std::pair<ConstructionInput, QLineEdit*>> m_placeFields;
    QLabel* m_placeProblem = nullptr;
    QLabel* m_operationProblem = nullptr;
    QTextBrowser* m_text = nullptr;
    QCheckBox* m_details = nullptr;
    bool m_detailsOpen = false;
    QSplitter* m_panes = nullptr;
    QScrollArea* m_inputs = nullptr;
    // The inputs' height when the panes were last shared.
    int m_inputsWanted = 0;
    QWidget* m_figures = nullptr;
    QWidget* m_plotRow = nullptr;
    // One for each kind of plot, in the order of their table.
    std::vector<BangPlotView*> m_plots;
};

} // namespace coil
