#include "design/run.h"
#include "design/steps/bank.h"
#include "design/steps/primary.h"
#include "design/steps/sheet.h"
#include "design/text/numtext.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/windowset.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace coil;
using namespace coil::test;

namespace {

// A squat secondary: all ten turn counts are tried and none fits under its
// outer-diameter limit.
DesignInputs Squat()
{
    return DesignWith([](DesignInputs& d) {
        d.height = "5";
        d.sphereDiameter = "200";
        d.supplyCurrent = "10";
    });
}

} // namespace

class WalkTest : public WindowTest {
    Q_OBJECT
private slots:
    void wholeWizardFromTheIntroductionToTheDrawing()
    {
        m_windows->start();
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindows(), QStringList {"Form1"}, 8000);
        walkToSheet(OrdinaryDesign());
        Form6& sheet = m_windows->form6();
        const auto expected = FillParameterSheet("11", "1", "28647.8227654699", "44367.86", "16.83333");
        QVERIFY(expected.ok());
        QCOMPARE(TextOf(sheet, "PL1"), QString("44367.86"));
        QCOMPARE(TextOf(sheet, "PC1"), QString("16.83333"));
        QCOMPARE(TextOf(sheet, "PC2"), QString("28647.8227654699"));
        QCOMPARE(TextOf(sheet, "PL2"), QString::fromStdString(expected.value().texts.l2));
        QCOMPARE(TextOf(sheet, "Text1"), QString("11"));
        QCOMPARE(TextOf(sheet, "Text2"), QString("1"));

        Click(sheet, "Command1");
        QCOMPARE(VisibleWindows(), QStringList {"Form4"});
        checkDrawingAgainstTheCalculation(OrdinaryDesign());
        QCOMPARE(TextOf(m_windows->form4(), "Text5"), QString("匝数 10"));
    }

    void aDesignThatAcceptsNoTurnCountSaysSo()
    {
        walkToSheet(Squat());
        Click(m_windows->form6(), "Command1");
        checkDrawingAgainstTheCalculation(Squat());
        Form4& drawing = m_windows->form4();
        QCOMPARE(TextOf(drawing, "Text5"), QString("匝数"));
        QCOMPARE(TextOf(drawing, "Text7"), QString("外径"));
        QVERIFY(
            Child<QPlainTextEdit>(drawing, "zjv")->toPlainText().endsWith("匝数[ 10]匝间距[ 2.54030309438705cm]或  "));
        QVERIFY(Child<QPlainTextEdit>(drawing, "Text6")->toPlainText().startsWith("初级蚊香没有设计完成："));
        QCOMPARE(TextOf(drawing, "Text3"), QString("线径1mm漆包线"));
        QVERIFY(!Child(drawing, "Text1")->isVisible());
        QVERIFY(!Child(drawing, "Er")->isVisible());
    }

    void backFromStepTwoShowsStepOneAsItWasLeft()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::TopLoad);
        QCOMPARE(VisibleWindows(), QStringList {"Form2"});
        Click(m_windows->form2(), "Command3");
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        QCOMPARE(TextOf(m_windows->form1(), "DD"), QString("10"));
        QCOMPARE(TextOf(m_windows->form1(), "Text1"), QString("44367.86"));
        QVERIFY(Child<QAbstractButton>(m_windows->form1(), "Command2")->isEnabled());
        m_windows->form1().hide();
    }

    void stepTwoWays_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clickFirst");
        QTest::addColumn<QString>("result");
        QTest::newRow("sphere 10") << 0 << "10" << true << "5.611111";
        QTest::newRow("area 100") << 1 << "100" << true << "3.16573";
        QTest::newRow("sphere field never clicked") << 0 << "" << false << "0";
        QTest::newRow("no way chosen") << -1 << "" << false << "0";
    }

    void stepTwoWays()
    {
        QFETCH(int, way);
        QFETCH(QString, typed);
        QFETCH(bool, clickFirst);
        QFETCH(QString, result);
        Form2& form = m_windows->form2();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Child<QAbstractButton>(form, "Command2")->isEnabled());
        if (way >= 0) {
            Click(form, qPrintable(QString("Option1_%1").arg(way)));
            const char* field = way == 0 ? "Text1" : "Text2";
            QVERIFY(Child(form, field)->isVisible());
            if (clickFirst)
                Type(form, field, typed);
        }
        Click(form, "Command1");
        QCOMPARE(TextOf(form, "Text3"), result);
        QVERIFY(Child<QAbstractButton>(form, "Command2")->isEnabled());
        form.hide();
    }

    void stepThreeCannotBeTakenOutOfOrder()
    {
        Form3& form = m_windows->form3();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Child(form, "Command2")->isVisible());
        QVERIFY(!Child<QGroupBox>(form, "Frame1")->isEnabled());
        Click(form, "Option2_4");
        QVERIFY(!Child(form, "Command2")->isVisible());
        Click(form, "Command1");
        QVERIFY(Child<QGroupBox>(form, "Frame1")->isEnabled());
        QCOMPARE(Child<QLabel>(form, "Label1")->text(), QString("在右侧选择你要使用的电容器类型"));
        Click(form, "Option2_4");
        QVERIFY(Child(form, "Command2")->isVisible());

        // The reset takes the choice back; choosing the same kind again counts.
        Type(form, "Text4", "10000");
        Type(form, "Text1", "1200");
        Click(form, "Command4");
        QVERIFY(!Child(form, "Command2")->isVisible());
        QVERIFY(!Child<QGroupBox>(form, "Frame1")->isEnabled());
        QCOMPARE(TextOf(form, "Text1"), QString());
        QCOMPARE(TextOf(form, "Text4"), QString("10000"));
        QCOMPARE(Child<QLabel>(form, "Label1")->text(), QString::fromUtf8(kBankInstruction.data()));
        Click(form, "Command1");
        Click(form, "Option2_4");
        QVERIFY(Child(form, "Command2")->isVisible());
        form.hide();
    }

    void aBankFaultNamesItsFieldAndStaysPut()
    {
        FaultRecorder faults;
        Form3& form = m_windows->form3();
        form.show();
        Type(form, "Text3", "30");
        Type(form, "Text1", "1200");
        Type(form, "Text2", "270000");
        Click(form, "Command1");
        Click(form, "Option2_4");
        Click(form, "Command2");
        QCOMPARE(faults.messages.size(), 1);
        QVERIFY(faults.messages.first().contains("电源电压"));
        QCOMPARE(TextOf(form, "drzrl"), QString("电容组容量"));
        QCOMPARE(VisibleWindows(), QStringList {"Form3"});
        QVERIFY(!m_windows->form6Exists());
        form.hide();
    }

    void restartResetsExactlyWhatItShould()
    {
        walkToSheet(OrdinaryDesign());
        Form6& sheet = m_windows->form6();
        Click(sheet, "Command2");
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        Form1& step1 = m_windows->form1();
        QCOMPARE(TextOf(step1, "Text1"), QString("44367.86"));
        QVERIFY(Child<QAbstractButton>(step1, "Command2")->isEnabled());
        Form2& step2 = m_windows->form2();
        QCOMPARE(TextOf(step2, "Text3"), QString());
        QCOMPARE(TextOf(step2, "Text1"), QString("30"));
        QVERIFY(Child<QAbstractButton>(step2, "Command2")->isEnabled());
        Form3& step3 = m_windows->form3();
        QVERIFY(!Child(step3, "Command2")->isVisible());
        QCOMPARE(TextOf(step3, "Text1"), QString());
        QCOMPARE(TextOf(step3, "Text2"), QString());
        QCOMPARE(TextOf(step3, "Text4"), QString("10000"));
        QCOMPARE(TextOf(step3, "Text3"), QString("30"));
        QCOMPARE(TextOf(sheet, "PC1"), QString("16.83333"));

        // Steps 1 and 2 passed without calculating again: C1 and L2 read as 0.
        // A different supply and wire change every other field of the sheet.
        Click(step1, "Option1_5");
        Click(step1, "Command1");
        Click(step1, "Command2");
        Click(step2, "Command2");
        Click(step3, "Text3");
        QTest::keyClick(Child(step3, "Text3"), Qt::Key_A, Qt::ControlModifier);
        TypeInto(Child(step3, "Text3"), "60");
        Type(step3, "Text1", "1600");
        Type(step3, "Text2", "100000");
        Click(step3, "Command1");
        Click(step3, "Option2_2");
        Click(step3, "Command2");
        QCOMPARE(VisibleWindows(), QStringList {"Form6"});
        const auto bank = ComputeBank("10000", "60", "100000", 400);
        QVERIFY(bank.ok());
        QCOMPARE(TextOf(sheet, "PL1"), TextOf(step1, "Text1"));
        QVERIFY(TextOf(sheet, "PL1") != "44367.86");
        QCOMPARE(TextOf(sheet, "PC1"), QString("0"));
        QCOMPARE(TextOf(sheet, "PC2"), QString::fromStdString(bank.value().texts.capacitance));
        QCOMPARE(TextOf(sheet, "PL2"), QString("0"));
        QCOMPARE(TextOf(sheet, "Text1"), QString::fromStdString(bank.value().texts.series));
        QCOMPARE(TextOf(sheet, "Text2"), QString::fromStdString(bank.value().texts.parallel));
        QVERIFY(TextOf(sheet, "Text2") != "1");
        sheet.hide();
    }

private:
    void walkToSheet(const DesignInputs& d)
    {
        Walk(*m_windows, d, WalkTo::Sheet);
        QCOMPARE(VisibleWindows(), QStringList {"Form6"});
    }

    // The drawing's fields against the calculation on the texts it reads:
    // L1, C1, C2, the winding height in inches, the diameter and the counts
    // of the earlier steps, and its own separator and prefixes.
    void checkDrawingAgainstTheCalculation(const DesignInputs& d)
    {
        const DesignResult r = RunDesign(d);
        const DesignModel& shown = m_windows->design();
        const PrimarySpiralOutputs out
            = ComputePrimarySpiral({shown.secondary().inductance, shown.topLoad().capacitance,
                shown.bank().results.capacitance, shown.secondary().heightInches, ParseLenient(d.secondaryDiameter),
                shown.bank().results.series, shown.bank().results.parallel, "\r\n-\r\n", "内径", "外径", ""});
        const DrawingTexts& drawing = shown.drawing();
        QCOMPARE(drawing.message, out.message.value());
        QCOMPARE(drawing.candidates, out.candidates.value_or(""));
        QCOMPARE(drawing.l2, out.l2.value());
        QCOMPARE(drawing.turns, out.turns.value_or("匝数"));
        CompareWithDesign(*m_windows, shown);
        CompareWithDesign(*m_windows, r.design);
        m_windows->form4().hide();
    }
};

COIL_GUI_TEST_MAIN(WalkTest)
#include "walk_test.moc"
