#include "windows/wizardwindow.h"

#include "windows/controls.h"
#include "windows/faultnotice.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace coil {
namespace {

// Multi-line boxes show line breaks as line feeds; the design keeps them as
// carriage return and line feed.
QString BoxText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string DesignText(const QPlainTextEdit& box)
{
    return box.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

} // namespace

WizardWindow::WizardWindow(
    WindowSet& windows, const QString& caption, int widthTwips, int heightTwips, Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
    , m_windows(windows)
{
    setWindowTitle(caption);
    setFixedSize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

DesignModel& WizardWindow::design() { return m_windows.design(); }

void WizardWindow::bindField(QLineEdit* field, Field which)
{
    m_fields.emplace_back(field, which);
    connect(field, &QLineEdit::textEdited, this, [this, which](const QString& text) {
        design().Type(which, text.toStdString());
        m_windows.showDesign();
    });
}

void WizardWindow::bindField(QPlainTextEdit* box, Field which)
{
    m_boxes.emplace_back(box, which);
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, which] {
        if (!m_showing)
            design().Type(which, DesignText(*box));
    });
}

void WizardWindow::copyFieldsIn()
{
    for (const auto& [field, which] : m_fields) {
        const std::string text = field->text().toStdString();
        if (text != design().text(which))
            design().Type(which, text);
    }
}

void WizardWindow::showDesign()
{
    for (const auto& [field, which] : m_fields) {
        const QString text = QString::fromStdString(design().text(which));
        if (field->text() != text)
            SetResult(field, text);
    }
    m_showing = true;
    for (const auto& [box, which] : m_boxes) {
        const QString text = BoxText(design().text(which));
        if (box->toPlainText() != text)
            box->setPlainText(text);
    }
    m_showing = false;
}

bool WizardWindow::run(const std::function<std::optional<DesignError>()>& operation)
{
    copyFieldsIn();
    const std::optional<DesignError> refused = operation();
    m_windows.showDesign();
    if (refused)
        ShowFault(this, Fault {refused->message});
    return !refused;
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
