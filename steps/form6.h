#pragma once

#include "app/wizardwindow.h"
#include "steps/sheet_calc.h"

#include <QPixmap>

class QLineEdit;

namespace coil {

// The parameter sheet: L1, C1, L2, C2 and the make-up of the capacitor bank.
class Form6 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form6(WindowSet& windows);

    // Runs once, when the sheet is first created.
    void load();
    // Fills the six fields from the step windows; on a fault nothing is written.
    Outcome<SheetTexts> fill();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onCommand2Clicked();

    QPixmap m_background;
    QLineEdit* m_pl1 = nullptr;
    QLineEdit* m_pc1 = nullptr;
    QLineEdit* m_pl2 = nullptr;
    QLineEdit* m_pc2 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
};

} // namespace coil
