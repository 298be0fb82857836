#include "windows/faultnotice.h"

#include <QMessageBox>

namespace coil {
namespace {

FaultShower& Shower()
{
    static FaultShower shower = [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, QStringLiteral("无法计算"), message);
    };
    return shower;
}

} // namespace

void ShowFault(QWidget* parent, const Fault& fault) { Shower()(parent, QString::fromStdString(fault.message)); }

FaultShower SetFaultShower(FaultShower shower)
{
    FaultShower previous = std::move(Shower());
    Shower() = std::move(shower);
    return previous;
}

} // namespace coil
