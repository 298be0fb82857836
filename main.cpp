#include "windows/look.h"
#include "windows/windowset.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Only the exit buttons (and a window's close request) end the wizard;
    // hiding the last visible window on the way to the next never does.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(":/coil_icon.png"));
    coil::InstallFonts();

    coil::WindowSet windows;
    windows.start();
    return QApplication::exec();
}
