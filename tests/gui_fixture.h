#pragma once

#include "design/model/model.h"
#include "windows/controls.h"
#include "windows/faultnotice.h"
#include "windows/look.h"
#include "windows/windowset.h"
#include "windows/wizardwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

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

// A window set for a test: ending the program leaves the test running, and
// a question about unsaved changes that the test did not expect fails it
// (and leaves the changes, so that the test goes on).
inline std::unique_ptr<WindowSet> TestWindows()
{
    auto windows = std::make_unique<WindowSet>();
    windows->setEndProgram([] {});
    windows->setChangesQuestion([](QWidget&) {
        QTest::qFail("an unexpected question about unsaved changes", __FILE__, __LINE__);
        return UnsavedChanges::Discard;
    });
    return windows;
}

// How far a walk goes: into step 2, into step 3 with its fields typed, up to
// the kind's click in step 3, onto the parameter sheet, or onto the drawing.
enum class WalkTo { TopLoad, Bank, TheKind, Sheet, Drawing };

inline QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Clicks and types `d` as a user does, from step 1 as far as `to`: each text
// typed when it is not empty, each prompt clicked before its text is typed,
// each choice clicked when it was made. With `faults`, it stops at the first
// fault the windows show.
inline void Walk(WindowSet& windows, const DesignInputs& d, WalkTo to, const FaultRecorder* faults = nullptr)
{
    const auto stopped = [faults] { return faults && !faults->messages.isEmpty(); };
    QWidget& secondary = windows.window(FormId::Form1);
    secondary.show();
    for (const auto& [name, text] : {std::pair {"DD", &d.secondaryDiameter}, {"NN", &d.turns}, {"HH", &d.height}})
        if (!text->empty())
            Type(secondary, name, Q(*text));
    if (d.wire)
        Click(secondary, qPrintable(QString("Option1_%1").arg(*d.wire)));
    if (d.wire == kCustomWire && d.wireDiameter)
        Type(secondary, "WW", Q(*d.wireDiameter));
    Click(secondary, "Command1");
    if (stopped())
        return;
    Click(secondary, "Command2");
    if (to == WalkTo::TopLoad)
        return;

    QWidget& topLoad = windows.window(FormId::Form2);
    if (d.topLoadWay) {
        const bool sphere = *d.topLoadWay == TopLoadWay::Sphere;
        Click(topLoad, sphere ? "Option1_0" : "Option1_1");
        if (const std::optional<std::string>& typed = sphere ? d.sphereDiameter : d.area)
            Type(topLoad, sphere ? "Text1" : "Text2", Q(*typed));
    }
    Click(topLoad, "Command1");
    if (stopped())
        return;
    Click(topLoad, "Command2");

    QWidget& bank = windows.window(FormId::Form3);
    for (const auto& [name, text] : {std::pair {"Text4", &d.supplyVoltage}, {"Text3", &d.supplyCurrent},
             {"Text1", &d.capacitorRating}, {"Text2", &d.capacitorCapacitance}})
        if (!text->empty())
            Type(bank, name, Q(*text));
    if (to == WalkTo::Bank)
        return;
    Click(bank, "Command1");
    if (d.capacitorKind)
        Click(bank, qPrintable(QString("Option2_%1").arg(*d.capacitorKind)));
    if (stopped() || to == WalkTo::TheKind)
        return;
    Click(bank, "Command2");
    if (stopped() || to == WalkTo::Sheet)
        return;
    Click(windows.window(FormId::Form6), "Command1");
}

// What a window's control shows, as the design's text of its field reads
// there (a multi-line box shows its line breaks as line feeds).
inline QString Shown(const WizardWindow::BoundField& bound)
{
    if (auto* box = qobject_cast<QPlainTextEdit*>(bound.control))
        return box->toPlainText();
    return static_cast<QLineEdit*>(bound.control)->text();
}

// Every field of the windows `ids` (by default all but the introduction)
// shows the design's text of its field.
inline void CompareWithDesign(WindowSet& windows, const DesignModel& design,
    std::initializer_list<FormId> ids = {FormId::Form1, FormId::Form2, FormId::Form3, FormId::Form6, FormId::Form4})
{
    for (const FormId id : ids) {
        auto& window = static_cast<WizardWindow&>(windows.window(id));
        for (const WizardWindow::BoundField& bound : window.boundFields()) {
            const QString expected = qobject_cast<QPlainTextEdit*>(bound.control) ? BoxText(design.text(bound.field))
                                                                                  : Q(design.text(bound.field));
            QVERIFY2(Shown(bound) == expected,
                qPrintable(
                    window.objectName() + "." + bound.control->objectName() + ": " + Shown(bound) + " ≠ " + expected));
        }
    }
}

// The common frame of a test class of windows: a new window set for each
// test, whose exits leave the test running, and no window left visible after
// it. A class that needs more in its own init() or cleanup() calls these.
class WindowTest : public QObject {
    Q_OBJECT
protected slots:
    void init() { m_windows = TestWindows(); }
    void cleanup()
    {
        m_windows.reset();
        QCOMPARE(VisibleWindows(), QStringList());
    }

protected:
    std::unique_ptr<WindowSet> m_windows;
};

// Ends the test program, naming `what`, should the test not disarm it within
// a minute: a window that freezes fails its test instead of stopping the run,
// and no machine is so slow that a minute fails a test that does not freeze.
class Watchdog {
public:
    explicit Watchdog(const char* what)
        : m_thread([this, what] {
            std::unique_lock lock(m_mutex);
            if (!m_disarmed.wait_for(lock, std::chrono::minutes(1), [this] { return m_done; })) {
                std::fprintf(stderr, "frozen for a minute: %s\n", what);
                std::abort();
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_disarmed.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_disarmed;
    bool m_done = false;
    std::thread m_thread;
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
