#include "app/wizardwindow.h"

#include "app/look.h"
#include "app/windowset.h"

#include <QCloseEvent>
#include <QScreen>

namespace coil {

WizardWindow::WizardWindow(
    WindowSet& windows, const QString& caption, int widthTwips, int heightTwips, Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
    , m_windows(windows)
{
    setWindowTitle(caption);
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void WizardWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_windows.exit(*this);
}

void WizardWindow::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QWidget::showEvent(event);
}

void WizardWindow::SetTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace coil
