#pragma once

#include "windows/wizardwindow.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace coil {

// Step 2: the top load, a sphere given by its diameter or by its surface area,
// gives the capacitance C1.
class Form2 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form2(WindowSet& windows);

    void showDesign() override;

private:
    void onOption1Clicked(int index);

    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QPushButton* m_command2 = nullptr;
    QButtonGroup* m_option1 = nullptr;
};

} // namespace coil
