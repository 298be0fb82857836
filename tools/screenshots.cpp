// Walks the wizard through one design and saves a picture of every window,
// for the README and for checking the windows against their designs.
//   screenshots OUTDIR [squat]
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/look.h"
#include "windows/windowset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

void Save(QWidget& window, const QString& dir, const QString& name)
{
    window.show();
    QTest::qWait(50);
    window.grab().save(dir + "/" + name + ".png");
}

void Click(QWidget& window, const char* name) { window.findChild<QAbstractButton*>(name)->click(); }

void Type(QWidget& window, const char* name, const QString& text)
{
    auto* field = window.findChild<QLineEdit*>(name);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    coil::InstallFonts();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool squat = argc > 2;
    QDir().mkpath(dir);

    coil::WindowSet windows;
    windows.setEndProgram([] {});
    Save(windows.form5(), dir, "form5");
    windows.form5().timer1().stop();
    windows.form5().hide();

    coil::Form1& step1 = windows.form1();
    step1.show();
    Type(step1, "DD", "10");
    Type(step1, "HH", squat ? "5" : "50");
    Click(step1, "Option1_2");
    Click(step1, "Command1");
    Save(step1, dir, "form1");
    Click(step1, "Option1_7");
    Save(step1, dir, "form1_custom");
    Click(step1, "Option1_2");
    if (!squat) {
        // The assistant over step 1, its search narrowed to two formers and
        // one wire, with its answer.
        Click(step1, "Assistant");
        if (auto* assistant = step1.findChild<QWidget*>("AssistantDialog")) {
            Save(*assistant, dir, "assistant_start");
            for (int wire = 0; wire < 7; ++wire)
                assistant->findChild<QAbstractButton*>(QStringLiteral("Wire_%1").arg(wire))->setChecked(wire == 3);
            Type(*assistant, "Formers", "6.3 7.5");
            Click(*assistant, "Search");
            auto* table = assistant->findChild<QTableWidget*>("Proposals");
            for (int waited = 0; table->rowCount() == 0 && waited < 1200; ++waited)
                QTest::qWait(50);
            Save(*assistant, dir, "assistant");
            assistant->close();
        }
    }
    Click(step1, "Command2");

    coil::Form2& step2 = windows.form2();
    Click(step2, "Option1_0");
    Type(step2, "Text1", squat ? "200" : "30");
    Click(step2, "Command1");
    Save(step2, dir, "form2");
    Click(step2, "Command2");

    coil::Form3& step3 = windows.form3();
    Save(step3, dir, "form3_start");
    Type(step3, "Text4", "10000");
    Type(step3, "Text3", squat ? "10" : "30");
    Type(step3, "Text1", "1200");
    Type(step3, "Text2", "270000");
    Click(step3, "Command1");
    Click(step3, "Option2_4");
    Save(step3, dir, "form3");
    Click(step3, "Command2");

    Save(windows.form6(), dir, "form6");
    Click(windows.form6(), "Command1");
    Save(windows.form4(), dir, squat ? "form4_squat" : "form4");
    Click(windows.form4(), "AnalysisButton");
    if (auto* analysis = windows.form4().findChild<QWidget*>("Analysis")) {
        Save(*analysis, dir, squat ? "analysis_squat" : "analysis");
        if (!squat) {
            // How the coil runs, with its plots; an operation value that
            // cannot be used, then a construction value too: the figures and
            // plots greyed, marked as the last usable ones, at full and at
            // least size.
            Click(*analysis, "Running");
            Save(*analysis, dir, "analysis_running");
            Type(*analysis, "GapSpacing", "0.");
            Save(*analysis, dir, "analysis_running_stale");
            Type(*analysis, "BaseHeight", "abc");
            Save(*analysis, dir, "analysis_stale");
            analysis->resize(analysis->minimumSizeHint());
            Save(*analysis, dir, "analysis_stale_smallest");
        }
    }
    return 0;
}
