#include "windows/faultnotice.h"

#include <QMessageBox>

namespace coil {
namespace {

FaultShower& Shower()
{
    static FaultShower shower = [](QWidget* parent, const QString& title, const QString& message) {
        QMessageBox::warning(parent, title, message);
    };
    return shower;
}

} // namespace

void ShowFault(QWidget* parent, const Fault& fault)
{
    ShowProblem(parent, QStringLiteral("无法计算"), QString::fromStdString(fault.message));
}

void ShowProblem(QWidget* parent, const QString& title, const QString& message) { Shower()(parent, title, message); }

FaultShower SetFaultShower(FaultShower shower)
{
    FaultShower previous = std::move(Shower());
    Shower() = std::move(shower);
    return previous;
}

} // namespace coil
