#pragma once

#include "windows/faultnotice.h"
#include "windows/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace coil::test {

template<class T = QWidget> T* Child(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s on %s", name, qPrintable(window.objectName()));
    return widget;
}

inline QStringList VisibleWindows()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            names << widget->objectName();
    names.sort();
    return names;
}

// A click as a user makes it, in the middle of the control.
inline void Click(QWidget& window, const char* name)
{
    QWidget* widget = Child(window, name);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Types as a user does: plain ASCII through the keyboard, everything else
// (Chinese, full-width forms, control characters) as an input method commits it.
inline void TypeInto(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
    }
}

// Clicks into a field and types.
inline void Type(QWidget& window, const char* name, const QString& text)
{
    Click(window, name);
    TypeInto(Child(window, name), text);
}

inline QString TextOf(QWidget& window, const char* name) { return Child<QLineEdit>(window, name)->text(); }

// Records every fault message instead of showing a modal box. Without one, a
// message fails the test at once.
class FaultRecorder {
public:
    FaultRecorder()
        : m_previous(SetFaultShower([this](QWidget*, const QString& title, const QString& message) {
            titles << title;
            messages << message;
        }))
    {
    }
    ~FaultRecorder() { SetFaultShower(m_previous); }
    QStringList titles;
    QStringList messages;

private:
    FaultShower m_previous;
};

// A message or dialog that no test asked for fails the test that meets it
// at once, and is closed so that the test goes on instead of waiting.
inline void FailOnUnexpectedDialogs(QObject* owner)
{
    SetFaultShower([](QWidget*, const QString&, const QString& message) {
        QTest::qFail(qPrintable("an unexpected message: " + message), __FILE__, __LINE__);
    });
    auto* watch = new QTimer(owner);
    QObject::connect(watch, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QTest::qFail(qPrintable("an unexpected dialog: " + modal->windowTitle()), __FILE__, __LINE__);
        modal->close();
    });
    watch->start(100);
}

// Runs a test class on the offscreen platform unless another one is asked for.
template<class TestClass> int RunGuiTest(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFonts();
    FailOnUnexpectedDialogs(&app);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace coil::test

#define COIL_GUI_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char* argv[]) { return coil::test::RunGuiTest<TestClass>(argc, argv); }
