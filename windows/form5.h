#pragma once

#include "windows/wizardwindow.h"

#include <QTimer>

class QLabel;

namespace coil {

// The discussion forum of the hobby that the introduction links to.
inline constexpr const char* kForumAddress = "https://highvoltageforum.net/";

// The introduction window: shown at start-up, it gives way to the step the
// design has reached (the first, unless a design file given at start-up had
// gone further) after a fixed time and never returns.
class Form5 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form5(WindowSet& windows);

    QTimer& timer1() { return m_timer1; }
    QLabel& label4() { return *m_label4; }

private:
    void onTimer1Timeout();
    void onLabel4Clicked();

    QTimer m_timer1;
    QLabel* m_label4 = nullptr;
};

} // namespace coil
