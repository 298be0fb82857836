#include "pdf/exportcommand.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QApplication>
#include <QIcon>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = "用法 (usage)：\n"
                               "  coilwizard [设计文件]                       启动向导（并打开设计文件）\n"
                               "  coilwizard --export-pdf 图纸.pdf 设计文件    不打开窗口，把设计的图纸写成 PDF\n"
                               "导出的退出状态：0 完成；1 设计在某一步出错，或图纸中放不下支架模板"
                               "（提示写到标准错误）；2 设计文件无法读取、实际结构或运行方式中有不能用的值，"
                               "或图纸无法写出\n";

bool Asked(int argc, char* argv[], const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

// The sheet needs no display: nothing shows, and what Qt says about its
// platform is no concern of the user's.
void QuietOutsideMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    if (Asked(argc, argv, "--help") || Asked(argc, argv, "-h")) {
        // Checked to the end: a help that could not be written is no success.
        if (std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "coilwizard: 无法写出帮助：%s\n", std::strerror(errno));
            return 2;
        }
        return 0;
    }
    const bool exporting = Asked(argc, argv, "--export-pdf");
    if (exporting) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietOutsideMessages);
    }
    QApplication app(argc, argv);
    coil::InstallFonts();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    if (exporting) {
        if (arguments.size() != 3 || arguments[0] != QLatin1String("--export-pdf")) {
            std::fputs(kUsage, stderr);
            return coil::kNotExported;
        }
        return coil::ExportSheetCommand(arguments[1], arguments[2]);
    }
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments[0].startsWith(QLatin1String("--")))) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Only the exit buttons (and a window's close request) end the wizard;
    // hiding the last visible window on the way to the next never does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(":/coil_icon.png"));
    coil::InstallQtTranslations();
    coil::WindowSet windows;
    // A design given at start-up fills the steps before they appear; a file
    // that cannot be read is explained over the first step.
    windows.start(arguments.isEmpty() ? QString() : arguments[0]);
    return QApplication::exec();
}
