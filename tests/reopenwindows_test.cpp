// A design saved at any step opens again in a new run of the wizard at that
// step: the window of the step alone, every window showing what the clicks up
// to there showed, nothing to save; a step that now refuses says so in its
// window, which stays usable; a file that never kept a step opens as before.
#include "design/format/design_json.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/filechooser.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/windowset.h"

#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QMimeData>
#include <QTemporaryDir>

using namespace coil;
using namespace coil::test;

// QFETCH can only read these two types from the data table once they are declared as metatypes.
Q_DECLARE_METATYPE(coil::FormId)
Q_DECLARE_METATYPE(coil::test::WalkTo)

namespace {

// The step windows in wizard order, with the sheet (Form6) before the drawing (Form4). Form5,
// which start-up shows and then hides, is not listed, so it never enters a snapshot.
constexpr FormId kStepWindows[] = {FormId::Form1, FormId::Form2, FormId::Form3, FormId::Form6, FormId::Form4};

// Each value goes into the data table as an int and is cast back in the test.
enum class Design { Ordinary, Custom, NoSpiral, NoWire };

// The return after the switch covers any value outside the enum and gives the ordinary design.
DesignInputs Of(Design design)
{
    switch (design) {
    case Design::Ordinary:
        return OrdinaryDesign();
    case Design::Custom:
        return CustomDesign();
    case Design::NoSpiral:
        return NoSpiralDesign();
    case Design::NoWire:
        return DesignWith([](DesignInputs& d) { d.wire.reset(); });
    }
    return OrdinaryDesign();
}

// What every named control of the step windows shows: its text, whether it
// is checked, shown within its window and enabled; and which windows show.
using Snapshot = QMap<QString, QString>;

// Keys are "window.control", plus one key for each window's own visibility. A control's visibility
// is taken relative to its window, so a hidden window's controls still show their state. For
// example, "Form3.Text4" maps to "abc | shown | enabled". Controls of other types get empty text
// but keep their shown and enabled flags.
Snapshot SnapshotOf(WindowSet& windows)
{
    Snapshot shows;
    for (const FormId id : kStepWindows) {
        QWidget& window = windows.window(id);
        shows[window.objectName()] = window.isVisible() ? "shown" : "hidden";
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const QString name = control->objectName();
            // Unnamed children and Qt's own "qt_" internals are skipped, so only the forms' named
            // controls are compared.
            if (name.isEmpty() || name.startsWith("qt_"))
                continue;
            QString text;
            if (auto* field = qobject_cast<QLineEdit*>(control))
                text = field->text();
            else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
                text = box->toPlainText();
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                text = button->text() + (button->isCheckable() && button->isChecked() ? " (checked)" : "");
            else if (auto* label = qobject_cast<QLabel*>(control))
                text = label->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(control))
                text = frame->title();
            // A checkable button that is checked adds " (checked)" to its text, so the chosen
            // option shows up in the comparison.
            shows[window.objectName() + "." + name] = text + (control->isVisibleTo(&window) ? " | shown" : " | hidden")
                + (control->isEnabled() ? " | enabled" : " | disabled");
        }
    }
    return shows;
}

// Keys are compared first, so a control present in only one run fails before any values are
// compared. Each differing value is then reported with both sides. A failed check ends only this
// helper.
void CompareSnapshots(const Snapshot& reopened, const Snapshot& walked)
{
    QCOMPARE(reopened.keys(), walked.keys());
    for (auto it = walked.begin(); it != walked.end(); ++it)
        QVERIFY2(reopened.value(it.key()) == it.value(),
            qPrintable(it.key() + ": reopened " + reopened.value(it.key()) + ", walked " + it.value()));
}

// A file that will not open, or that is not a JSON object, gives an empty object. Its "reached"
// then reads as an empty string, so a missing save fails the comparison.
QJsonObject FileAt(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The write must put down every byte, or the test fails there.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class ReopenWindowsTest : public WindowTest {
    Q_OBJECT
private slots:
    // One test object serves every row, so the temporary folder and its path persist across rows.
    // The stubbed chooser answers every save and open dialog with that path. The kept file is
    // removed so that each row starts without it.
    void init()
    {
        WindowTest::init();
        m_previous = SetFileChooser([this](QWidget*, FileChoice, const QString&) { return m_answer; });
        m_answer = m_folder.filePath("kept.coil.json");
        QFile::remove(m_answer);
    }
    // The earlier chooser is put back before the base cleanup runs.
    void cleanup()
    {
        SetFileChooser(m_previous);
        WindowTest::cleanup();
    }

    void comesBackWhereItWasSaved_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<WalkTo>("walk");
        QTest::addColumn<QString>("opener"); // "button", "keys", "drop" (onto step 2) or "start-up"
        QTest::addColumn<FormId>("at");
        QTest::addColumn<QString>("reached");
        const auto row
            = [](const char* name, Design design, WalkTo walk, const char* opener, FormId at, const char* reached) {
                  QTest::newRow(name) << static_cast<int>(design) << walk << QString(opener) << at << QString(reached);
              };
        // Step 1 refuses a design with no wire, so the walk stops at Form1 and the file keeps
        // "secondary".
        row("step 1 refused, by the button", Design::NoWire, WalkTo::TopLoad, "button", FormId::Form1, "secondary");
        row("into step 2, with Ctrl+O", Design::Ordinary, WalkTo::TopLoad, "keys", FormId::Form2, "top_load");
        row("into step 3, dropped", Design::Custom, WalkTo::Bank, "drop", FormId::Form3, "bank");
        row("the sheet, at start-up", Design::Ordinary, WalkTo::Sheet, "start-up", FormId::Form6, "sheet");
        row("the drawing, by the button", Design::Ordinary, WalkTo::Drawing, "button", FormId::Form4, "drawing");
        row("the drawing of a custom wire, dropped", Design::Custom, WalkTo::Drawing, "drop", FormId::Form4, "drawing");
        row("a drawing without a spiral, at start-up", Design::NoSpiral, WalkTo::Drawing, "start-up", FormId::Form4,
            "drawing");
    }

    // The test walks, snapshots the windows, and saves with Ctrl+S from the window the walk
    // stopped at. It then starts a new set of windows, opens the file, and expects the same single
    // window and the same snapshot. It also expects no new faults, the opened path as the design
    // file, and nothing unsaved.
    void comesBackWhereItWasSaved()
    {
        QFETCH(int, design);
        QFETCH(WalkTo, walk);
        QFETCH(QString, opener);
        QFETCH(FormId, at);
        QFETCH(QString, reached);
        const DesignInputs d = Of(static_cast<Design>(design));
        FaultRecorder faults;
        Walk(*m_windows, d, walk, &faults);
        // Into step 2, its way chosen and its diameter typed, not calculated.
        if (walk == WalkTo::TopLoad && faults.messages.isEmpty()) {
            // This leaves step 2 typed but not calculated, a state the reopened run must restore.
            Click(m_windows->form2(), "Option1_0");
            Type(m_windows->form2(), "Text1", "30");
        }
        QWidget& stopped = m_windows->window(at);
        QCOMPARE(VisibleWindows(), QStringList {stopped.objectName()});
        const Snapshot walked = SnapshotOf(*m_windows);
        // The recorder stays live through reopening, so any fault told while opening would raise
        // this count.
        const qsizetype told = faults.messages.size();

        // The keystroke is sent only once the window is active, so it reaches a focused window.
        stopped.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stopped));
        QTest::keyClick(&stopped, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(FileAt(m_answer).value("reached").toString(), reached);

        // A new run of the wizard.
        m_windows = TestWindows();
        // This opens the file in the fresh windows.
        open(opener);
        QWidget& reopened = m_windows->window(at);
        QCOMPARE(VisibleWindows(), QStringList {reopened.objectName()});
        CompareSnapshots(SnapshotOf(*m_windows), walked);
        QCOMPARE(faults.messages.size(), told);
        QCOMPARE(m_windows->designFile(), m_answer);
        QVERIFY(!m_windows->unsavedChanges());
        // Hiding the window lets the next row start with no window visible.
        reopened.hide();
    }

    // A step that now refuses stops the design there: its window alone, the
    // message its button gives told over it, and the window goes on as after
    // that click.
    void aStepThatRefusesIsToldInItsWindow_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("by the button") << "button";
        QTest::newRow("at start-up") << "start-up";
    }

    // The file keeps the drawing step but has letters for the supply voltage, so reopening stops
    // at the bank. Faults are caught with their parent window and restored afterwards.
    // QTRY_COMPARE waits because, on the start-up path, the message comes only after the timer has
    // run.
    void aStepThatRefusesIsToldInItsWindow()
    {
        QFETCH(QString, opener);
        DesignInputs in = DesignWith([](DesignInputs& d) { d.supplyVoltage = "abc"; });
        in.reached = DesignStep::Primary;
        WriteFile(m_answer, QByteArray::fromStdString(DesignFileText(in)));
        QList<QWidget*> over;
        QStringList told;
        const FaultShower previous = SetFaultShower([&](QWidget* parent, const QString& title, const QString& message) {
            over << parent;
            // The title and message are joined with a full-width colon, as the startsWith check
            // below expects.
            told << title + "：" + message;
        });
        open(opener);
        QTRY_COMPARE(told.size(), 1);
        SetFaultShower(previous);
        // The bank window is left as it is after a refused Next: the frame is enabled, the kind is
        // checked, Next is still shown, and the letters are still in the field.
        Form3& bank = m_windows->form3();
        QCOMPARE(over, QList<QWidget*> {&bank});
        QVERIFY2(told.first().startsWith("无法计算：") && told.first().contains("电源电压"), qPrintable(told.first()));
        QCOMPARE(VisibleWindows(), QStringList {"Form3"});
        // OK and the kind clicked, Next refused: Next stays for another try.
        QVERIFY(Child<QGroupBox>(bank, "Frame1")->isEnabled());
        QVERIFY(Child<QAbstractButton>(bank, "Option2_4")->isChecked());
        QVERIFY(Child(bank, "Command2")->isVisible());
        QCOMPARE(TextOf(bank, "Text4"), QString("abc"));
        QVERIFY(!m_windows->unsavedChanges());

        // Correcting the voltage and clicking Next again carries the design on to the sheet.
        QLineEdit* voltage = Child<QLineEdit>(bank, "Text4");
        voltage->selectAll();
        TypeInto(voltage, "10000");
        Click(bank, "Command2");
        QCOMPARE(VisibleWindows(), QStringList {"Form6"});
        QCOMPARE(TextOf(m_windows->form6(), "Text1"), QString("11"));
        m_windows->form6().hide();
    }

    // Without the step, as a design file of before or the command line's
    // input: every field filled as if typed, nothing calculated, at the first
    // step, whichever window it was opened from.
    void aFileWithoutTheStepOpensAsBefore()
    {
        // Taking out "reached" both checks that the saved step was the drawing and leaves a file
        // without any step. Such a file must reopen at Form1 with its fields filled, its results
        // empty, and the buttons that lead on disabled.
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        Form4& drawing = m_windows->form4();
        drawing.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&drawing));
        QTest::keyClick(&drawing, Qt::Key_S, Qt::ControlModifier);
        QJsonObject file = FileAt(m_answer);
        QCOMPARE(file.take("reached").toString(), QString("drawing"));
        WriteFile(m_answer, QJsonDocument(file).toJson());

        m_windows = TestWindows();
        open("drop");
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        Form1& step1 = m_windows->form1();
        QCOMPARE(TextOf(step1, "HH"), QString("50"));
        QCOMPARE(TextOf(step1, "Text1"), QString());
        QVERIFY(!Child(step1, "Command2")->isEnabled());
        QCOMPARE(TextOf(m_windows->form2(), "Text1"), QString("30"));
        QCOMPARE(TextOf(m_windows->form2(), "Text3"), QString());
        QVERIFY(!Child<QGroupBox>(m_windows->form3(), "Frame1")->isEnabled());
        QCOMPARE(TextOf(m_windows->form6(), "PL2"), QString("L2"));
        QCOMPARE(TextOf(m_windows->form4(), "Text5"), QString("匝数"));
        QVERIFY(!m_windows->unsavedChanges());
        step1.hide();
    }

private:
    // Opens the design file in the new run of the wizard as `opener` says.
    void open(const QString& opener)
    {
        // For start-up, firing the splash timer after 1 ms saves waiting for it, and the test
        // waits until the splash has hidden.
        if (opener == "start-up") {
            m_windows->start(m_answer);
            m_windows->form5().timer1().start(1);
            QTRY_VERIFY(!m_windows->form5().isVisible());
            return;
        }
        // The drag-enter must be accepted before the drop is sent. A window takes a drop only
        // after accepting the enter.
        if (opener == "drop") {
            Form2& step2 = m_windows->form2();
            step2.show();
            QVERIFY(QTest::qWaitForWindowExposed(&step2));
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(m_answer)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&step2, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&step2, &drop);
            return;
        }
        // Any opener other than "start-up", "drop" or "button" falls through to Ctrl+O on step 1.
        Form1& step1 = m_windows->form1();
        step1.show();
        if (opener == "button") {
            Click(step1, "OpenDesign");
            return;
        }
        step1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&step1));
        QTest::keyClick(&step1, Qt::Key_O, Qt::ControlModifier);
    }

    // The folder lasts as long as the test object and is deleted with it.
    QTemporaryDir m_folder;
    FileChooser m_previous;
    // This is the path the stubbed chooser returns for both saving and opening.
    QString m_answer;
};

COIL_GUI_TEST_MAIN(ReopenWindowsTest)
#include "reopenwindows_test.moc"
