#pragma once

#include "windows/wizardwindow.h"

#include <QPixmap>

class QPushButton;

namespace coil {

// The parameter sheet: L1, C1, L2, C2 and the make-up of the capacitor bank.
class Form6 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form6(WindowSet& windows);
    void showDesign() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onCommand1Clicked();

    QPixmap m_background;
    QPushButton* m_analysisButton = nullptr;
};

} // namespace coil
