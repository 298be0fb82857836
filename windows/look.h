#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace coil {

// Positions are given in twips: 15 twips are one pixel at 96 dpi; Qt's high-DPI
// scaling does the rest.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }
inline QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

template<class Box> QRect Twips(const Box& box) { return Twips(box.left, box.top, box.width, box.height); }

// Teaches Qt which installed families stand in for the Chinese font names the
// windows ask for (黑体, 宋体, 楷体_GB2312, 华文楷体) and sets the windows'
// default font.
void InstallFonts();

// Qt's own texts (the file dialogs, the fields' context menus, the message
// boxes' buttons) in Simplified Chinese, where the translations are installed.
void InstallQtTranslations();

QFont NamedFont(const QString& family, int pointSize, bool bold = false);

} // namespace coil
