#include "windows/filechooser.h"

#include "files/designfiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace coil {
namespace {

// Where the dialogs start: the folder last used, at first the home folder.
QString& LastFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

// A name typed without an ending gets the one its kind of file has.
QString WithEnding(QString path, const QString& ending)
{
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += ending;
    return path;
}

QString AskTheUser(QWidget* parent, FileChoice choice, const QString& suggested)
{
    const QString designs
        = QStringLiteral("特斯拉线圈设计 (*%1);;JSON 文件 (*.json);;所有文件 (*)").arg(DesignFileSuffix());
    const auto start = [&suggested](const QString& name) {
        return suggested.isEmpty() ? LastFolder() + QLatin1Char('/') + name : suggested;
    };
    QString path;
    switch (choice) {
    case FileChoice::OpenDesign:
        path = QFileDialog::getOpenFileName(parent, QStringLiteral("打开设计"), LastFolder(), designs);
        break;
    case FileChoice::SaveDesign:
    case FileChoice::SaveDesignAs:
        path = WithEnding(
            QFileDialog::getSaveFileName(parent,
                choice == FileChoice::SaveDesign ? QStringLiteral("保存设计") : QStringLiteral("设计另存为"),
                start(QStringLiteral("特斯拉线圈设计") + DesignFileSuffix()), designs),
            DesignFileSuffix());
        break;
    case FileChoice::ExportSheet:
        path = WithEnding(QFileDialog::getSaveFileName(parent, QStringLiteral("导出图纸 (PDF)"),
                              start(QStringLiteral("特斯拉线圈设计图纸.pdf")), QStringLiteral("PDF 文件 (*.pdf)")),
            QStringLiteral(".pdf"));
        break;
    }
    if (!path.isEmpty())
        LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

FileChooser& Chooser()
{
    static FileChooser chooser = AskTheUser;
    return chooser;
}

} // namespace

QString ChooseFile(QWidget* parent, FileChoice choice, const QString& suggested)
{
    return Chooser()(parent, choice, suggested);
}

FileChooser SetFileChooser(FileChooser chooser)
{
    FileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

} // namespace coil
