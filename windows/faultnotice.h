#pragma once

#include "design/fault.h"

#include <QString>

#include <functional>

class QWidget;

namespace coil {

// Tells the user why a calculation could not finish. Tests replace the shower
// so that no modal box waits for a click.
void ShowFault(QWidget* parent, const Fault& fault);

using FaultShower = std::function<void(QWidget* parent, const QString& message)>;
// Returns the shower it replaces.
FaultShower SetFaultShower(FaultShower shower);

} // namespace coil
