#pragma once

#include <QWidget>

namespace coil {

class WindowSet;

// What every window of the wizard shares: a fixed client area given in twips,
// centred on the screen when first shown, and a close request from the window
// manager that ends the program as the exit buttons do.
class WizardWindow : public QWidget {
    Q_OBJECT
public:
    WizardWindow(WindowSet& windows, const QString& caption, int widthTwips, int heightTwips,
        Qt::WindowFlags flags = Qt::Window);

protected:
    WindowSet& windows() { return m_windows; }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Chains the keyboard focus through the widgets in the order given.
    static void SetTabOrder(std::initializer_list<QWidget*> order);

private:
    WindowSet& m_windows;
    bool m_placed = false;
};

} // namespace coil
