#include "app/controls.h"

#include "app/faultnotice.h"

namespace coil {

void ReportTooLong(QLineEdit* field)
{
    const QString name = field->accessibleName().isEmpty() ? QStringLiteral("这一栏") : field->accessibleName();
    ShowFault(field->window(),
        Fault {QStringLiteral("“%1”最多只能容纳 %2 个字符，输入的内容超出部分已被舍去，请检查。")
                   .arg(name)
                   .arg(field->maxLength())
                   .toStdString()});
}

} // namespace coil
