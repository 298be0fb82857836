#pragma once

#include "windows/faultnotice.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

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

// A window set for a test: ending the program leaves the test running.
inline std::unique_ptr<WindowSet> TestWindows()
{
    auto windows = std::make_unique<WindowSet>();
    windows->setEndProgram([] {});
    return windows;
}

// A design as a user types and clicks it into the windows.
struct TypedDesign {
    QString dd, nn, hh; // typed when not empty
    int wire = -1; // -1: no wire chosen
    QString customWire; // typed into WW after clicking it, when not empty
    int way = -1; // -1: no way chosen, 0 sphere, 1 area
    QString typed; // into the chosen way's field after clicking it
    QString voltage, current, rating, capacitance; // typed when not empty
    int kind = 0;
};

// A 10 cm secondary wound 50 cm high with the 0.27 mm wire, a 30 cm sphere,
// a 10 kV 30 mA supply and 1200 V 270000 pF induction-cooker capacitors.
inline const TypedDesign kOrdinaryTyped {"10", "", "50", 2, "", 0, "30", "10000", "30", "1200", "270000", 4};

// How far a walk goes: into step 2, up to the kind's click in step 3, onto
// the parameter sheet, or onto the drawing.
enum class WalkTo { TopLoad, TheKind, Sheet, Drawing };

// Clicks and types `d` as a user does, from step 1 as far as `to`; with
// `faults`, it stops at the first fault the windows show.
inline void Walk(WindowSet& windows, const TypedDesign& d, WalkTo to, const FaultRecorder* faults = nullptr)
{
    const auto stopped = [faults] { return faults && !faults->messages.isEmpty(); };
    QWidget& secondary = windows.window(FormId::Form1);
    secondary.show();
    for (const auto& [name, text] : {std::pair {"DD", d.dd}, {"NN", d.nn}, {"HH", d.hh}})
        if (!text.isEmpty())
            Type(secondary, name, text);
    if (d.wire >= 0)
        Click(secondary, qPrintable(QString("Option1_%1").arg(d.wire)));
    if (d.wire == 7 && !d.customWire.isEmpty())
        Type(secondary, "WW", d.customWire);
    Click(secondary, "Command1");
    if (stopped())
        return;
    Click(secondary, "Command2");
    if (to == WalkTo::TopLoad)
        return;

    QWidget& topLoad = windows.window(FormId::Form2);
    if (d.way >= 0) {
        Click(topLoad, qPrintable(QString("Option1_%1").arg(d.way)));
        Type(topLoad, d.way == 0 ? "Text1" : "Text2", d.typed);
    }
    Click(topLoad, "Command1");
    if (stopped())
        return;
    Click(topLoad, "Command2");

    QWidget& bank = windows.window(FormId::Form3);
    for (const auto& [name, text] :
        {std::pair {"Text4", d.voltage}, {"Text3", d.current}, {"Text1", d.rating}, {"Text2", d.capacitance}})
        if (!text.isEmpty())
            Type(bank, name, text);
    Click(bank, "Command1");
    Click(bank, qPrintable(QString("Option2_%1").arg(d.kind)));
    if (stopped() || to == WalkTo::TheKind)
        return;
    Click(bank, "Command2");
    if (stopped() || to == WalkTo::Sheet)
        return;
    Click(windows.window(FormId::Form6), "Command1");
}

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
