#include "windows/exportcommand.h"

#include "design/run.h"
#include "windows/designfiles.h"
#include "windows/designsheet.h"

#include <cstdio>

namespace coil {
namespace {

void Say(const QString& message) { std::fprintf(stderr, "coilwizard: %s\n", message.toUtf8().constData()); }

} // namespace

int ExportSheetCommand(const QString& pdfPath, const QString& designPath)
{
    QString problem;
    const std::optional<DesignInputs> in = ReadDesignFile(designPath, problem);
    if (!in) {
        Say(problem);
        return kNotExported;
    }
    const DesignResult result = RunDesign(*in);
    if (!result.Reached(DesignStep::Primary)) {
        Say(QStringLiteral("设计在“%1”一步出错，没有图纸可以导出：%2")
                .arg(QString::fromUtf8(StepName(result.error->step).data()),
                    QString::fromStdString(result.error->message)));
        return kExportedWithFault;
    }
    problem = WriteDesignSheet(pdfPath, result.design);
    if (!problem.isEmpty()) {
        Say(problem);
        return kNotExported;
    }
    if (result.error) {
        Say(QStringLiteral("图纸已导出，但初级蚊香没有设计完成：%1")
                .arg(QString::fromStdString(result.error->message)));
        return kExportedWithFault;
    }
    return kExported;
}

} // namespace coil
