#include "windows/designsheet.h"

#include "design/model.h"

namespace coil {

QString WriteDesignSheet(const QString& path, const DesignModel&)
{
    return QStringLiteral("无法导出图纸“%1”：尚未实现。").arg(path);
}

} // namespace coil
