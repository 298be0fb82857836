#pragma once

#include "windows/wizardwindow.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace coil {

class AssistantDialog;

// Step 1: the secondary coil's diameter, turns or winding height and wire give
// its inductance L1.
class Form1 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form1(WindowSet& windows);

    void showDesign() override;

private:
    // The design assistant, which may replace the design with one it proposes.
    void showAssistant();
    void onCommand1Clicked();
    void onOption1Clicked(int index);

    QLineEdit* m_ww = nullptr;
    QLineEdit* m_text3 = nullptr;
    QPushButton* m_command2 = nullptr;
    QButtonGroup* m_option1 = nullptr;
    AssistantDialog* m_assistant = nullptr;
};

} // namespace coil
