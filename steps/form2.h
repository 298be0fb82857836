#pragma once

#include "app/wizardwindow.h"
#include "steps/topload_calc.h"

class QLineEdit;
class QPushButton;

namespace coil {

// Step 2: the top load, a sphere given by its diameter or by its surface area,
// gives the capacitance C1.
class Form2 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form2(WindowSet& windows);

    QLineEdit& text3() { return *m_text3; }

private:
    void onCommand1Clicked();
    void onOption1Clicked(int index);

    TopLoadVars m_vars;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QPushButton* m_command2 = nullptr;
};

} // namespace coil
