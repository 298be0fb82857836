#include "windows/controls.h"

#include "windows/faultnotice.h"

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

void SetChecked(QButtonGroup* group, std::optional<int> id)
{
    QAbstractButton* chosen = id ? group->button(*id) : nullptr;
    if (chosen) {
        if (!chosen->isChecked())
            chosen->setChecked(true);
        return;
    }
    // An exclusive group keeps one option checked; none is shown by lifting
    // the rule for the moment.
    if (QAbstractButton* checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

} // namespace coil
