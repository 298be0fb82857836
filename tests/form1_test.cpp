#include "design/steps/secondary.h"
#include "gui_fixture.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/windowset.h"

#include <QRadioButton>

using namespace coil;
using namespace coil::test;

namespace {
const QString kPrompt = QString::fromUtf8(kWirePrompt.data(), static_cast<int>(kWirePrompt.size()));
}

class Form1Test : public WindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        WindowTest::init();
        m_form = &m_windows->form1();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    void startsAsItsTableSays()
    {
        QCOMPARE(m_form->windowTitle(), QString("第一步，次级计算"));
        QCOMPARE(m_form->size(), QSize(539, 412));
        QVERIFY(!Child<QAbstractButton>(*m_form, "Command2")->isEnabled());
        QVERIFY(!Child(*m_form, "WW")->isVisible());
        QVERIFY(!Child(*m_form, "Text3")->isVisible());
        QCOMPARE(TextOf(*m_form, "WW"), kPrompt);
        for (int i = 0; i < 8; ++i)
            QVERIFY(!Child<QRadioButton>(*m_form, qPrintable(QString("Option1_%1").arg(i)))->isChecked());
        QCOMPARE(Child(*m_form, "DD")->geometry(), QRect(152, 32, 113, 33));
        QCOMPARE(Child(*m_form, "WW")->geometry(), QRect(192, 56, 113, 18));
    }

    void calculationEnablesNextAndWritesTheResults_data()
    {
        QTest::addColumn<QString>("dd");
        QTest::addColumn<QString>("nn");
        QTest::addColumn<QString>("hh");
        QTest::addColumn<int>("wire");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text3");
        QTest::newRow("turns") << "10"
                               << "1000"
                               << "" << 2 << ""
                               << "27039.89"
                               << "12.55906";
        QTest::newRow("height") << "10"
                                << ""
                                << "50" << 2 << ""
                                << "44367.86"
                                << "19.68504";
        QTest::newRow("custom wire") << "10"
                                     << "1000"
                                     << "" << 7 << "0.3"
                                     << "28529.04"
                                     << "11.81102";
        QTest::newRow("empty diameter") << ""
                                        << "100"
                                        << "" << 4 << ""
                                        << "0"
                                        << "1.425197";
    }

    void calculationEnablesNextAndWritesTheResults()
    {
        QFETCH(QString, dd);
        QFETCH(QString, nn);
        QFETCH(QString, hh);
        QFETCH(int, wire);
        QFETCH(QString, custom);
        QFETCH(QString, text1);
        QFETCH(QString, text3);
        Type(*m_form, "DD", dd);
        Type(*m_form, "NN", nn);
        Type(*m_form, "HH", hh);
        Click(*m_form, qPrintable(QString("Option1_%1").arg(wire)));
        if (!custom.isEmpty()) {
            QVERIFY(Child(*m_form, "WW")->isVisible());
            Type(*m_form, "WW", custom);
        }
        Click(*m_form, "Command1");
        QCOMPARE(TextOf(*m_form, "Text1"), text1);
        QCOMPARE(TextOf(*m_form, "Text3"), text3);
        QVERIFY(Child<QAbstractButton>(*m_form, "Command2")->isEnabled());
        // A second click gives the same.
        Click(*m_form, "Command1");
        QCOMPARE(TextOf(*m_form, "Text1"), text1);
    }

    void clickIntoWWClearsOnlyThePrompt()
    {
        Click(*m_form, "Option1_7");
        QCOMPARE(TextOf(*m_form, "WW"), kPrompt);
        Type(*m_form, "WW", "0.3");
        QCOMPARE(TextOf(*m_form, "WW"), QString("0.3"));
        Click(*m_form, "WW");
        QCOMPARE(TextOf(*m_form, "WW"), QString("0.3"));
        // Any wire choice discards the typed diameter; a standard one hides the field.
        Click(*m_form, "Option1_3");
        QVERIFY(!Child(*m_form, "WW")->isVisible());
        QCOMPARE(TextOf(*m_form, "WW"), kPrompt);
    }

    void turnsAndHeightExcludeEachOther()
    {
        Type(*m_form, "NN", "1000");
        Type(*m_form, "HH", "5");
        QCOMPARE(TextOf(*m_form, "NN"), QString());
        QCOMPARE(TextOf(*m_form, "HH"), QString("5"));
        Type(*m_form, "NN", "7");
        QCOMPARE(TextOf(*m_form, "HH"), QString());
        QCOMPARE(TextOf(*m_form, "NN"), QString("7"));
    }

    void aFaultShowsItsMessageAndChangesNoResult()
    {
        FaultRecorder faults;
        Type(*m_form, "DD", "10");
        Type(*m_form, "NN", "1000");
        Click(*m_form, "Option1_2");
        Click(*m_form, "Command1");
        QCOMPARE(faults.messages, QStringList());

        // The height given while the custom wire holds no diameter.
        Type(*m_form, "HH", "50");
        Click(*m_form, "Option1_7");
        Type(*m_form, "WW", "0");
        Click(*m_form, "Command1");
        QCOMPARE(faults.messages.size(), 1);
        QVERIFY(faults.messages.first().contains("漆包线"));
        QCOMPARE(TextOf(*m_form, "Text1"), QString("27039.89"));
        QCOMPARE(TextOf(*m_form, "Text3"), QString("12.55906"));

        // Beyond the single range, named by its field.
        Type(*m_form, "DD", "1E400");
        Click(*m_form, "Option1_2");
        Click(*m_form, "Command1");
        QCOMPARE(faults.messages.size(), 2);
        QVERIFY(faults.messages.last().contains("次级直径"));
        QCOMPARE(TextOf(*m_form, "Text1"), QString("27039.89"));
        QVERIFY(m_form->isVisible());
    }

    void aFaultBeforeAnyResultLeavesNextDisabled()
    {
        FaultRecorder faults;
        Type(*m_form, "DD", "10");
        Type(*m_form, "HH", "50");
        Click(*m_form, "Command1");
        QCOMPARE(faults.messages.size(), 1);
        QVERIFY(!Child<QAbstractButton>(*m_form, "Command2")->isEnabled());
        QCOMPARE(TextOf(*m_form, "Text1"), QString());
    }

    void nextShowsStepTwoAndHidesThisStep()
    {
        Type(*m_form, "DD", "10");
        Type(*m_form, "NN", "1000");
        Click(*m_form, "Option1_2");
        Click(*m_form, "Command1");
        Click(*m_form, "Command2");
        QCOMPARE(VisibleWindows(), QStringList {"Form2"});
    }

private:
    Form1* m_form = nullptr;
};

COIL_GUI_TEST_MAIN(Form1Test)
#include "form1_test.moc"
