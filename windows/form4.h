#pragma once

#include "windows/wizardwindow.h"

namespace coil {

// The final drawing: the flat-spiral primary's dimensions over its drawing,
// the circuit parameters, the candidate turn counts and the closing message.
class Form4 : public WizardWindow {
    Q_OBJECT
public:
    explicit Form4(WindowSet& windows);
};

} // namespace coil
