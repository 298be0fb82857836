#pragma once

#include "design/text/fault.h"

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace coil {

// Tells the user why a calculation could not finish.
void ShowFault(QWidget* parent, const Fault& fault);

// Tells the user why something asked of the program could not be done, under
// `title` (a file that cannot be opened or saved, say).
void ShowProblem(QWidget* parent, const QString& title, const QString& message);

// The box a problem is shown in: a warning whose text can be selected.
std::unique_ptr<QMessageBox> NewProblemBox(QWidget* parent, const QString& title, const QString& message);

// Asks the user which of two ways to go on, under `title`: true for `first`,
// false for `second` (and when the box is closed without a choice).
bool AskChoice(
    QWidget* parent, const QString& title, const QString& message, const QString& first, const QString& second);

// Tests replace the asker so that no modal box waits for a click; it gets
// what AskChoice gets and answers for the user.
using ChoiceAsker = std::function<bool(
    QWidget* parent, const QString& title, const QString& message, const QString& first, const QString& second)>;
// Returns the asker it replaces.
ChoiceAsker SetChoiceAsker(ChoiceAsker asker);

// Tests replace the shower so that no modal box waits for a click.
using FaultShower = std::function<void(QWidget* parent, const QString& title, const QString& message)>;
// Returns the shower it replaces.
FaultShower SetFaultShower(FaultShower shower);

} // namespace coil
