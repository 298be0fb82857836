#include "windows/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace coil {

void InstallFonts()
{
    const QStringList sans {
        "SimHei", "Microsoft YaHei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "Droid Sans Fallback"};
    const QStringList serif {"SimSun", "NSimSun", "Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC"};
    const QStringList kai {"KaiTi", "STKaiti", "AR PL UKai CN", "Noto Serif CJK SC", "Noto Sans CJK SC"};
    QFont::insertSubstitutions("黑体", sans);
    QFont::insertSubstitutions("宋体", serif);
    QFont::insertSubstitutions("楷体_GB2312", kai);
    QFont::insertSubstitutions("华文楷体", kai);
    QFont::insertSubstitutions(
        "默认", {"Noto Sans CJK SC", "Microsoft YaHei", "WenQuanYi Zen Hei", "Droid Sans Fallback"});
    QApplication::setFont(NamedFont("默认", 9));
}

void InstallQtTranslations()
{
    static QTranslator translator;
    if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

QFont NamedFont(const QString& family, int pointSize, bool bold)
{
    QFont font(family, pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace coil
