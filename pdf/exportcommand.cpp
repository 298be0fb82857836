#include "pdf/exportcommand.h"

#include "design/analysis/analysis.h"
#include "design/format/design_keys.h"
#include "design/model/operation_inputs.h"
#include "design/run.h"
#include "files/designfiles.h"
#include "pdf/designsheet.h"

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
    // Without a window there is no one to ask whether the last usable
    // construction will do: a value that cannot be used is refused, as the
    // command line refuses it.
    if (!result.design.constructionUsable()) {
        const ConstructionReading& construction = ConstructionOf(result.design);
        Say(QStringLiteral("设计文件中的实际结构不能用，没有导出图纸：%1")
                .arg(construction.ok() ? QString() : QString::fromStdString(keys::KeyedMessage(construction.fault()))));
        return kNotExported;
    }
    // Nor whether a sheet without the coil's running will do.
    if (result.design.operation()) {
        if (const auto* problem = std::get_if<OperationProblem>(&result.design.operationRead())) {
            Say(QStringLiteral("设计文件中的运行方式不能用，没有导出图纸：%1")
                    .arg(QString::fromStdString(keys::KeyedMessage(*problem))));
            return kNotExported;
        }
    }
    QString templateLeftOut;
    problem = WriteDesignSheet(pdfPath, result.design, &templateLeftOut);
    if (!problem.isEmpty()) {
        Say(problem);
        return kNotExported;
    }
    // The drawing's message says itself what did not finish.
    if (result.error)
        Say(QStringLiteral("图纸已导出。%1").arg(QString::fromStdString(result.error->message)));
    // A sheet without its template is not all the builder needs.
    if (!templateLeftOut.isEmpty())
        Say(QStringLiteral("图纸中没有初级蚊香的支架模板：%1。").arg(templateLeftOut));
    return result.error || !templateLeftOut.isEmpty() ? kExportedWithFault : kExported;
}

} // namespace coil
