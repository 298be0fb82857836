#pragma once

#include "app/wizardwindow.h"
#include "steps/primary_calc.h"

class QLineEdit;
class QPlainTextEdit;

namespace coil {

// The inputs of the primary spiral that come from the step windows; the
// drawing adds its own separator and prefixes.
PrimarySpiralInputs StepInputs(WindowSet& windows);

// The final drawing: the flat-spiral primary's dimensions over its drawing,
// the circuit parameters, the candidate turn counts and the closing message.
class Form4 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form4(WindowSet& windows);

    // Runs once, when the window is first created, before it is shown.
    void load();

private:
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QLineEdit* m_text5 = nullptr;
    QLineEdit* m_text7 = nullptr;
    QLineEdit* m_pl1 = nullptr;
    QLineEdit* m_pc1 = nullptr;
    QLineEdit* m_pl2 = nullptr;
    QLineEdit* m_pc2 = nullptr;
    QPlainTextEdit* m_zjv = nullptr;
    QPlainTextEdit* m_text6 = nullptr;
    QPlainTextEdit* m_er = nullptr;
};

} // namespace coil
