#pragma once

#include "design/assistant/suggest_text.h"

#include <QDialog>
#include <QWidget>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace coil {

// A proposed coil drawn to scale: the winding as a rectangle, the sphere on
// it, the primary as a line at its height, standing on the floor. Every
// sketch of one answer shares its scale, so that the coils compare.
class CoilSketch : public QWidget {
    Q_OBJECT
public:
    CoilSketch(const assistant::CoilOutline& outline, double pixelsPerMetre, QWidget* parent = nullptr);

    const assistant::CoilOutline& outline() const { return m_outline; }
    double pixelsPerMetre() const { return m_pixelsPerMetre; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    assistant::CoilOutline m_outline;
    double m_pixelsPerMetre;
};

// The design assistant: the supply and the capacitor at hand, and what may
// narrow the search, typed as the library reads them; the search runs away
// from the window, which shows its progress and can cancel it; the designs
// answered are listed with their figures and a picture of each coil, and
// the one chosen replaces the wizard's design through `use`.
class AssistantDialog : public QDialog {
    Q_OBJECT
public:
    AssistantDialog(std::function<void(const DesignInputs&)> use, QWidget* parent);
    ~AssistantDialog() override;

    // The fields as `typed` has them; a search under way keeps its own.
    void fill(const assistant::TypedSuggestInputs& typed);
    bool searching() const { return m_worker.joinable(); }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    assistant::TypedSuggestInputs typed() const;
    void startSearch();
    // A search under way is told to stop, and waited for.
    void stopSearch();
    void searched(unsigned generation, Outcome<assistant::Suggestions> outcome);
    void showAnswer();
    void showReason();
    void setSearching(bool searching);
    void say(const QString& problem);
    void useChosen();

    std::function<void(const DesignInputs&)> m_use;
    QLineEdit* m_supplyVoltage = nullptr;
    QLineEdit* m_supplyCurrent = nullptr;
    QLineEdit* m_capacitorRating = nullptr;
    QLineEdit* m_capacitorCapacitance = nullptr;
    QComboBox* m_capacitorKind = nullptr;
    QCheckBox* m_buy = nullptr;
    std::vector<QCheckBox*> m_wires;
    QLineEdit* m_formers = nullptr;
    QLineEdit* m_roomHeight = nullptr;
    QLineEdit* m_roomDiameter = nullptr;
    QButtonGroup* m_favour = nullptr;
    QLineEdit* m_lowKHz = nullptr;
    QLineEdit* m_highKHz = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_purchase = nullptr;
    QLabel* m_bank = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_reason = nullptr;
    QPushButton* m_useDesign = nullptr;

    std::optional<assistant::Suggestions> m_answer;
    std::thread m_worker;
    std::atomic<bool> m_cancel {false};
    // Which search the window waits for: what an earlier one still sends
    // is let go.
    unsigned m_generation = 0;
};

} // namespace coil
