// Drives the real wizard with a long run of random clicks and typing and
// checks after every event that it neither crashed nor lost its last window,
// and that every result it shows is what the calculation gives for the texts
// on screen (or, after a fault, unchanged and explained by a message).
#include "design/analysis/analysis.h"
#include "design/steps/bank.h"
#include "design/steps/primary.h"
#include "design/steps/secondary.h"
#include "design/steps/sheet.h"
#include "design/steps/topload.h"
#include "design/text/numtext.h"
#include "files/designfiles.h"
#include "gui_fixture.h"
#include "windows/filechooser.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/windowset.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <functional>
#include <random>

using namespace coil;
using namespace coil::test;

namespace {

// What a user would mostly type, and the odd texts that must do no harm.
const QStringList kSensible = {"10", "30", "50", "1000", "0.3", "10000", "270000", "1200", "5", "100", "2827.433"};
const QStringList kOdd = {
    "",
    "0",
    "-0",
    "-5",
    "1E400",
    "-1E400",
    "1e-400",
    "3.4E38",
    "1E38",
    "中文",
    "１２．５",
    "－３",
    " ",
    "\t",
    QString(QChar(1)) + "7",
    "\x7f",
    "abc",
    "12cm",
    "99999999999999999999999999",
    ".",
    "+",
    "1E",
    "0.000001",
    "25.5uH",
    "1.968504",
    "𝟙𝟚",
    "\u200b5",
};

QString RandomText(std::mt19937& random)
{
    const QStringList& texts = random() % 10 < 7 ? kSensible : kOdd;
    return texts[static_cast<int>(random() % texts.size())];
}

// The text of a field as the calculations take it.
std::string Std(QWidget& window, const char* name) { return TextOf(window, name).toStdString(); }

} // namespace

class MonkeyTest : public WindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        WindowTest::init();
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        // Saving and printing write into a folder of the test's own; opening
        // is cancelled, so the design on screen stays the one clicked.
        m_files = SetFileChooser([this](QWidget*, FileChoice choice, const QString&) {
            switch (choice) {
            case FileChoice::SaveDesign:
            case FileChoice::SaveDesignAs:
                return m_folder.filePath("saved.coil.json");
            case FileChoice::ExportSheet:
                return m_folder.filePath("sheet.pdf");
            case FileChoice::OpenDesign:
                break;
            }
            return QString();
        });
    }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler("https");
        SetFileChooser(m_files);
        WindowTest::cleanup();
    }

    void randomEventsNeverBreakTheWizard()
    {
        const int events = qEnvironmentVariableIntValue("COIL_MONKEY_EVENTS") > 0
            ? qEnvironmentVariableIntValue("COIL_MONKEY_EVENTS")
            : 5000;
        std::mt19937 random(20261212);
        FaultRecorder faults;
        int wizards = 0, calculations = 0, faultsSeen = 0, drawings = 0;
        for (int event = 0; event < events;) {
            startWizard();
            ++wizards;
            while (!m_ended && event < events) {
                ++event;
                QWidget* window = visibleWindow();
                QVERIFY2(window, qPrintable(QString("event %1: no window visible").arg(event)));
                const int before = faults.messages.size();
                const Expectation expectation = act(*window, random);
                QCoreApplication::processEvents();
                if (m_ended)
                    break;
                if (expectation.check) {
                    ++calculations;
                    const bool faulted = faults.messages.size() > before;
                    QCOMPARE(faulted, expectation.fault);
                    faultsSeen += faulted ? 1 : 0;
                    expectation.check();
                }
                QCOMPARE(VisibleWindows().size(), 1);
                if (window->objectName() != "Form4" && visibleWindow()->objectName() == "Form4")
                    ++drawings;
                // The drawing window only offers its exit and what goes beyond it;
                // start again now and then.
                if (visibleWindow()->objectName() == "Form4" && random() % 8 == 0)
                    break;
            }
            m_windows.reset();
        }
        // What the walk did, shown only when it reached no drawing.
        const QByteArray walked = QStringLiteral("%1 events, %2 wizards started, %3 calculations checked, %4 faults "
                                                 "shown, %5 drawings")
                                      .arg(events)
                                      .arg(wizards)
                                      .arg(calculations)
                                      .arg(faultsSeen)
                                      .arg(drawings)
                                      .toUtf8();
        QVERIFY2(drawings > 0 || events < 2000, walked.constData());
    }

    void aMegabyteOfTextNeverFreezesTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result"); // empty: refused with a message
        const int megabyte = 1 << 20;
        QTest::newRow("digits") << QString(megabyte, QChar('7')) << QString();
        QTest::newRow("a number then blanks") << "10" + QString(megabyte, QChar(' ')) << QString("5.611111");
        QTest::newRow("only blanks") << QString(megabyte, QChar(' ')) << QString("0");
        QTest::newRow("control characters") << QString(megabyte, QChar(7)) << QString("0");
        QTest::newRow("Chinese") << QString(megabyte, QChar(0x7535)) << QString("0");
    }

    // The field keeps what it can hold and says so; the window answers (within
    // a minute that no machine misses: how fast is measured by tools/bench.sh)
    // and reads what the field holds by the number rules.
    void aMegabyteOfTextNeverFreezesTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        FaultRecorder faults;
        m_windows = TestWindows();
        Form2& form = m_windows->form2();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Click(form, "Option1_0");
        Click(form, "Text1");
        QApplication::clipboard()->setText(text);
        const Watchdog watchdog("a megabyte pasted and calculated");
        QTest::keyClick(Child(form, "Text1"), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(faults.messages.size(), 1);
        QVERIFY(faults.messages.first().contains("直径"));
        const QString held = TextOf(form, "Text1");
        QCOMPARE(held, text.left(held.size()));
        QVERIFY(held.size() >= 1000);

        Click(form, "Command1");
        QCoreApplication::processEvents();
        if (result.isEmpty()) {
            QCOMPARE(faults.messages.size(), 2);
            QCOMPARE(TextOf(form, "Text3"), QString());
        } else {
            QCOMPARE(faults.messages.size(), 1);
            QCOMPARE(TextOf(form, "Text3"), result);
        }
        m_windows.reset();
    }

public slots:
    void openUrl(const QUrl&) { }

private:
    struct Expectation {
        bool fault = false;
        std::function<void()> check; // empty: nothing calculated
    };

    void startWizard()
    {
        m_ended = false;
        m_windows = std::make_unique<WindowSet>();
        m_windows->setEndProgram([this] { m_ended = true; });
        // Leaving is what the walk tries out; what was typed is let go.
        m_windows->setChangesQuestion([](QWidget&) { return UnsavedChanges::Discard; });
        m_windows->start();
        m_secondary = {};
        m_stdVolt = 0;
        // The introduction's own timer, brought forward.
        m_windows->form5().timer1().start(1);
        QTRY_COMPARE(VisibleWindows(), QStringList {"Form1"});
    }

    static QWidget* visibleWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

    Expectation act(QWidget& window, std::mt19937& random)
    {
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled())
                buttons << button;
        QList<QLineEdit*> fields;
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            if (field->isVisible() && field->isEnabled())
                fields << field;

        if (!fields.isEmpty() && random() % 2 == 0) {
            QLineEdit* field = fields[static_cast<int>(random() % fields.size())];
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
            if (random() % 2)
                field->selectAll();
            TypeInto(field, RandomText(random));
            return {};
        }
        if (buttons.isEmpty())
            return {};
        QAbstractButton* button = buttons[static_cast<int>(random() % buttons.size())];
        // Leaving is rare, so that the walks get far.
        const bool exit = button->text().startsWith("退出");
        if (exit && random() % 20 != 0)
            return {};
        Expectation expectation = expect(window, button->objectName());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        if (exit && !m_ended)
            QTest::qFail("an exit button ends the program", __FILE__, __LINE__);
        return expectation;
    }

    // What the click is to give, from the texts on screen just before it and
    // the pure calculations.
    Expectation expect(QWidget& window, const QString& button)
    {
        const QString name = window.objectName();
        if (name == "Form1" && button.startsWith("Option1_")) {
            ChooseWire(button.mid(8).toInt(), m_secondary);
            return {};
        }
        if (name == "Form1" && button == "Command1") {
            const QString text1 = TextOf(window, "Text1"), text3 = TextOf(window, "Text3");
            const auto result = ComputeSecondaryCoil(
                Std(window, "DD"), Std(window, "NN"), Std(window, "HH"), Std(window, "WW"), m_secondary);
            return {!result.ok(), [&window, result, text1, text3] {
                        QCOMPARE(TextOf(window, "Text1"),
                            result.ok() ? QString::fromStdString(result.value().inductance) : text1);
                        QCOMPARE(TextOf(window, "Text3"),
                            result.ok() ? QString::fromStdString(result.value().heightInches) : text3);
                    }};
        }
        if (name == "Form2" && button == "Command1") {
            TopLoadVars vars;
            const QString before = TextOf(window, "Text3");
            const auto result = ComputeTopLoad(Std(window, "Text1"), Std(window, "Text2"), Std(window, "Text3"), vars);
            return {!result.ok(), [&window, result, before] {
                        QCOMPARE(
                            TextOf(window, "Text3"), result.ok() ? QString::fromStdString(result.value()) : before);
                    }};
        }
        if (name == "Form3" && button.startsWith("Option2_")) {
            const auto derated = DeratedVoltage(Std(window, "Text1"), button.mid(8).toInt());
            if (derated.ok())
                m_stdVolt = derated.value();
            return {!derated.ok(), [] {}};
        }
        if (name == "Form3" && button == "Command2") {
            const auto bank = ComputeBank(Std(window, "Text4"), Std(window, "Text3"), Std(window, "Text2"), m_stdVolt);
            if (!bank.ok())
                return {true, [] { QCOMPARE(visibleWindow()->objectName(), QString("Form3")); }};
            const auto sheet = FillParameterSheet(bank.value().texts.series, bank.value().texts.parallel,
                bank.value().texts.capacitance, Std(m_windows->form1(), "Text1"), Std(m_windows->form2(), "Text3"));
            return {!sheet.ok(), [this, &window, bank, sheet] {
                        QCOMPARE(TextOf(window, "drzrl"), QString::fromStdString(bank.value().texts.capacitance));
                        QCOMPARE(TextOf(window, "drzcgs"), QString::fromStdString(bank.value().texts.series));
                        QCOMPARE(TextOf(window, "drzbgs"), QString::fromStdString(bank.value().texts.parallel));
                        QCOMPARE(visibleWindow()->objectName(), QString(sheet.ok() ? "Form6" : "Form3"));
                        if (sheet.ok()) {
                            QWidget& shown = m_windows->form6();
                            QCOMPARE(TextOf(shown, "PL1"), QString::fromStdString(sheet.value().texts.l1));
                            QCOMPARE(TextOf(shown, "PC1"), QString::fromStdString(sheet.value().texts.c1));
                            QCOMPARE(TextOf(shown, "PC2"), QString::fromStdString(sheet.value().texts.c2));
                            QCOMPARE(TextOf(shown, "PL2"), QString::fromStdString(sheet.value().texts.l2));
                            QCOMPARE(TextOf(shown, "Text1"), QString::fromStdString(sheet.value().texts.series));
                            QCOMPARE(TextOf(shown, "Text2"), QString::fromStdString(sheet.value().texts.parallel));
                        }
                    }};
        }
        if (name == "Form6" && button == "Command1" && !m_windows->design().drawingOpened()) {
            QWidget& secondary = m_windows->form1();
            QWidget& bank = m_windows->form3();
            PrimarySpiralInputs in {Std(secondary, "Text1"), Std(m_windows->form2(), "Text3"), Std(bank, "drzrl"),
                Std(secondary, "Text3"), ParseLenient(Std(secondary, "DD")), Std(bank, "drzcgs"), Std(bank, "drzbgs"),
                "\r\n-\r\n", "内径", "外径", ""};
            const PrimarySpiralOutputs out = ComputePrimarySpiral(in);
            return {false, [this, out] {
                        Form4& drawing = m_windows->form4();
                        QCOMPARE(TextOf(drawing, "PL2"), QString::fromStdString(out.l2.value_or("L2")));
                        QCOMPARE(TextOf(drawing, "Text5"), QString::fromStdString(out.turns.value_or("匝数")));
                        QCOMPARE(TextOf(drawing, "Text7"), QString::fromStdString(out.outerDiameter.value_or("外径")));
                        const QString message = Child<QPlainTextEdit>(drawing, "Text6")->toPlainText();
                        // A drawing stopped without a spiral adds the analysis's
                        // sentence on the bank that would tune the coil.
                        std::string expected = out.message.value_or("");
                        if (const auto advice = RetuningAdvice(m_windows->design()))
                            expected += "\r\n-\r\n" + *advice;
                        QCOMPARE(message, QString::fromStdString(expected).replace("\r\n", "\n"));
                        QVERIFY(!message.isEmpty());
                        for (const char* field : {"PL1", "PC1", "PC2", "PL2", "Text1", "Text2", "Text4", "Text7"})
                            QVERIFY(!TextOf(drawing, field).contains("INF", Qt::CaseInsensitive)
                                && !TextOf(drawing, field).contains("NAN", Qt::CaseInsensitive));
                    }};
        }
        // The assistant opens over step 1; it is looked at and closed again,
        // the design untouched.
        if (name == "Form1" && button == "Assistant") {
            return {false, [&window] {
                        auto* dialog = window.findChild<QDialog*>("AssistantDialog");
                        QVERIFY(dialog && dialog->isVisible());
                        dialog->close();
                    }};
        }
        // The analysis opens beside the sheet or the drawing; it is read and
        // closed again.
        if ((name == "Form4" || name == "Form6") && button == "AnalysisButton") {
            return {false, [&window] {
                        auto* dialog = window.findChild<QDialog*>("Analysis");
                        QVERIFY(dialog && dialog->isVisible());
                        const QString text = Child<QTextBrowser>(*dialog, "AnalysisText")->toPlainText();
                        QVERIFY(text.contains("谐振"));
                        QVERIFY(
                            !text.contains("inf", Qt::CaseInsensitive) && !text.contains("nan", Qt::CaseInsensitive));
                        dialog->close();
                    }};
        }
        return {};
    }

    QTemporaryDir m_folder;
    FileChooser m_files;
    SecondaryCoilVars m_secondary;
    float m_stdVolt = 0;
    bool m_ended = false;
};

COIL_GUI_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
