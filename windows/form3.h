#pragma once

#include "windows/wizardwindow.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace coil {

class Caption;

// Step 3: the supply and the capacitors at hand give the primary capacitor
// bank; its Next fills the parameter sheet.
class Form3 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form3(WindowSet& windows);

    void showDesign() override;

private:
    void onCommand2Clicked();
    void onOption2Clicked(int kind);

    Caption* m_label1 = nullptr;
    QLineEdit* m_bzny = nullptr;
    QLineEdit* m_drzrl = nullptr;
    QLineEdit* m_drzny = nullptr;
    QLineEdit* m_drzcgs = nullptr;
    QLineEdit* m_drzbgs = nullptr;
    QPushButton* m_command2 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QButtonGroup* m_option2 = nullptr;
};

} // namespace coil
