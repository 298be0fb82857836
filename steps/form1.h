#pragma once

#include "app/wizardwindow.h"
#include "steps/secondary_calc.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace coil {

// Step 1: the secondary coil's diameter, turns or winding height and wire give
// its inductance L1.
class Form1 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form1(WindowSet& windows);

    // Fields that later steps read.
    QLineEdit& text1() { return *m_text1; }
    QLineEdit& text3() { return *m_text3; }
    QLineEdit& dd() { return *m_dd; }

private:
    void onCommand1Clicked();
    void onOption1Clicked(int index);

    SecondaryCoilVars m_vars;
    QLineEdit* m_dd = nullptr;
    QLineEdit* m_nn = nullptr;
    QLineEdit* m_hh = nullptr;
    QLineEdit* m_ww = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QPushButton* m_command2 = nullptr;
    QButtonGroup* m_option1 = nullptr;
};

} // namespace coil
