#pragma once

#include "app/wizardwindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace coil {

// Step 3: the supply and the capacitors at hand give the primary capacitor
// bank; its Next fills the parameter sheet.
class Form3 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form3(WindowSet& windows);

    // The reset, also applied from the parameter sheet's restart.
    void reset();

    QLineEdit& drzrl() { return *m_drzrl; }
    QLineEdit& drzcgs() { return *m_drzcgs; }
    QLineEdit& drzbgs() { return *m_drzbgs; }

private:
    void onCommand1Clicked();
    void onCommand2Clicked();
    void onOption2Clicked(int element);

    float m_stdVolt = 0;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QLineEdit* m_bzny = nullptr;
    QLineEdit* m_drzrl = nullptr;
    QLineEdit* m_drzny = nullptr;
    QLineEdit* m_drzcgs = nullptr;
    QLineEdit* m_drzbgs = nullptr;
    QPushButton* m_command2 = nullptr;
    QGroupBox* m_frame1 = nullptr;
};

} // namespace coil
