#include "files/designfiles.h"

#include "design/format/design_json.h"
#include "design/format/design_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace coil {
namespace {

// A design file is a few hundred bytes; anything far larger is no design.
constexpr qint64 kLargestDesignFile = 1 << 20;

} // namespace

QString DesignFileSuffix() { return QString::fromUtf8(keys::kDesignFileSuffix.data(), keys::kDesignFileSuffix.size()); }

QString WhyNot(const QFileDevice& file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
        reason = QStringLiteral("无法打开（文件夹不存在，或者没有权限）");
        break;
    case QFileDevice::ReadError:
        reason = QStringLiteral("读取出错");
        break;
    case QFileDevice::WriteError:
        reason = QStringLiteral("写入出错（磁盘可能已满）");
        break;
    case QFileDevice::PermissionsError:
        reason = QStringLiteral("没有权限");
        break;
    default:
        reason = QStringLiteral("出错");
        break;
    }
    const QString detail = file.errorString();
    return detail.isEmpty() ? reason : reason + QStringLiteral("：") + detail;
}

QString NotAPlaceForAFile(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("没有给出文件名");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("这是一个文件夹，请给出文件名");
    if (info.exists() && !info.isFile())
        return QStringLiteral("这不是普通文件（而是设备、管道或套接字），只能写到普通文件中");
    return {};
}

QString OpenToSave(QSaveFile& file)
{
    QString why = NotAPlaceForAFile(file.fileName());
    // Unbuffered: each write reaches the file at once and its count tells
    // whether all of it did.
    if (why.isEmpty() && !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        why = WhyNot(file);
    return why;
}

QString WriteAndCommit(QSaveFile& file, const QByteArray& bytes)
{
    // A full disk or a limit on the file's size makes the writing stop short
    // with no error set; only the count tells. And commit() goes on to
    // replace the earlier file when a flush fails, so the flush is checked
    // here, before it.
    const qint64 written = file.write(bytes);
    QString why;
    if (written < 0)
        why = WhyNot(file);
    else if (written != bytes.size())
        why = QStringLiteral("写入出错（磁盘可能已满）：%1 字节只写入了 %2 字节").arg(bytes.size()).arg(written);
    else if (!file.flush())
        why = WhyNot(file);
    if (!why.isEmpty()) {
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return WhyNot(file);
    return {};
}

QString SheetPathFor(const QString& designPath)
{
    if (designPath.isEmpty())
        return {};
    QString stem = designPath;
    for (const QString& ending : {DesignFileSuffix(), QStringLiteral(".json")})
        if (stem.endsWith(ending, Qt::CaseInsensitive)) {
            stem.chop(ending.size());
            break;
        }
    return stem + QStringLiteral(".pdf");
}

QString SaveDesignFile(const QString& path, const DesignInputs& in)
{
    QSaveFile file(path);
    const std::string text = DesignFileText(in);
    QString why = OpenToSave(file);
    if (why.isEmpty())
        why = WriteAndCommit(file, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!why.isEmpty())
        return QStringLiteral("无法保存设计文件“%1”：%2。").arg(path, why);
    return {};
}

std::optional<DesignInputs> ReadDesignFile(const QString& path, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("无法打开设计文件“%1”：%2。").arg(path, WhyNot(file));
        return std::nullopt;
    }
    if (file.size() > kLargestDesignFile) {
        problem
            = QStringLiteral("无法打开设计文件“%1”：文件有 %2 字节，太大了，不是设计文件。").arg(path).arg(file.size());
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kLargestDesignFile + 1);
    if (file.error() != QFileDevice::NoError) {
        problem = QStringLiteral("无法打开设计文件“%1”：%2。").arg(path, WhyNot(file));
        return std::nullopt;
    }
    DesignInputs in;
    std::string message;
    if (!ReadDesign(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), in, message)) {
        problem = QStringLiteral("无法打开设计文件“%1”：%2").arg(path, QString::fromStdString(message));
        return std::nullopt;
    }
    return in;
}

} // namespace coil
