// The wizard keeps a design as an editor keeps a document: leaving with
// changes not yet saved asks first, saving and exporting say so in passing,
// the analysis (where the construction is edited) saves with the same keys,
// and a design that cannot be opened at start-up is explained over the first
// step once it shows.
#include "files/designfiles.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/briefnote.h"
#include "windows/filechooser.h"
#include "windows/form1.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/windowset.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace coil;
using namespace coil::test;

Q_DECLARE_METATYPE(coil::UnsavedChanges)

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The note a window shows in passing, empty when none is shown.
QString NoteOn(QWidget& window)
{
    auto* note = window.findChild<QLabel*>("BriefNote", Qt::FindDirectChildrenOnly);
    return note && note->isVisible() ? note->text() : QString();
}

constexpr QByteArrayView kSmallDesign
    = R"({"secondary": {"diameter": "8", "turns": "900", "wire": 1}, "top_load": {"shape": null},
    "bank": {"supply_voltage": "", "supply_current": "", "cap_rating": "", "cap_capacitance": "", "kind": null}})";

} // namespace

class EditorTest : public WindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        WindowTest::init();
        m_ended = 0;
        m_questions = 0;
        m_windows->setEndProgram([this] { ++m_ended; });
        m_windows->setChangesQuestion([this](QWidget&) {
            ++m_questions;
            return m_reply;
        });
        m_previousChooser = SetFileChooser([this](QWidget*, FileChoice, const QString&) {
            ++m_chosen;
            return m_answer;
        });
        m_chosen = 0;
        m_answer.clear();
    }
    void cleanup()
    {
        SetFileChooser(m_previousChooser);
        WindowTest::cleanup();
    }

    // Leaving asks only when something changed since the design was opened,
    // saved or started empty; the answer decides whether the wizard ends.
    void leavingWithChanges_data()
    {
        QTest::addColumn<QString>("before"); // "fresh", "typed", "opened", "opened and typed", "typed and saved"
        QTest::addColumn<UnsavedChanges>("reply");
        QTest::addColumn<QString>("saveAnswer"); // the file picked when saving asks; empty: cancelled
        QTest::addColumn<bool>("closeRequest"); // the window manager's close instead of the exit button
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("saved"); // the file holds the change
        const auto row = [](const char* name, const char* before, UnsavedChanges reply, const char* saveAnswer,
                             bool close, int questions, bool ends, bool saved) {
            QTest::newRow(name) << QString(before) << reply << QString(saveAnswer) << close << questions << ends
                                << saved;
        };
        row("nothing typed", "fresh", UnsavedChanges::Cancel, "", false, 0, true, false);
        row("just opened", "opened", UnsavedChanges::Cancel, "", false, 0, true, false);
        row("saved after typing", "typed and saved", UnsavedChanges::Cancel, "", false, 0, true, true);
        row("typed, then cancelled", "typed", UnsavedChanges::Cancel, "", false, 1, false, false);
        row("typed, then not saved", "typed", UnsavedChanges::Discard, "", false, 1, true, false);
        row("typed, saved under a new name", "typed", UnsavedChanges::Save, "new.coil.json", false, 1, true, true);
        row("typed, the save dialog cancelled", "typed", UnsavedChanges::Save, "", false, 1, false, false);
        row("opened and typed, saved into its file", "opened and typed", UnsavedChanges::Save, "", false, 1, true,
            true);
        row("close request, cancelled", "typed", UnsavedChanges::Cancel, "", true, 1, false, false);
        row("close request, not saved", "typed", UnsavedChanges::Discard, "", true, 1, true, false);
    }

    void leavingWithChanges()
    {
        QFETCH(QString, before);
        QFETCH(UnsavedChanges, reply);
        QFETCH(QString, saveAnswer);
        QFETCH(bool, closeRequest);
        QFETCH(int, questions);
        QFETCH(bool, ends);
        QFETCH(bool, saved);
        m_reply = reply;
        const QString opened = m_folder.filePath("opened.coil.json");
        WriteFile(opened, kSmallDesign.toByteArray());
        Form1& step1 = m_windows->form1();
        step1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&step1));
        if (before.startsWith("opened"))
            QVERIFY(m_windows->openDesign(opened, step1));
        if (before.contains("typed")) {
            Type(step1, "DD", "12.5");
        }
        const QString target = before.startsWith("opened") ? opened : m_folder.filePath(saveAnswer);
        if (before == "typed and saved") {
            m_answer = m_folder.filePath("kept.coil.json");
            QVERIFY(m_windows->form1().saveDesign());
        }
        m_answer = saveAnswer.isEmpty() ? QString() : m_folder.filePath(saveAnswer);

        if (closeRequest)
            step1.close();
        else
            Click(step1, "Command3");
        QCOMPARE(m_questions, questions);
        QCOMPARE(m_ended, ends ? 1 : 0);
        QCOMPARE(step1.isVisible(), !ends);
        const QString savedFile = before == "typed and saved" ? m_folder.filePath("kept.coil.json") : target;
        QCOMPARE(ReadFile(savedFile).contains("12.5"), saved);
        step1.hide();
    }

    // Saving and exporting say where the file went, in passing, with nothing
    // to click; the note goes by itself.
    void savingAndExportingSaySo()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        Form4& drawing = m_windows->form4();
        QVERIFY(QTest::qWaitForWindowExposed(&drawing));
        m_answer = m_folder.filePath("noted.coil.json");
        Click(drawing, "SaveDesign");
        QVERIFY2(NoteOn(drawing).contains("noted.coil.json"), qPrintable(NoteOn(drawing)));
        QVERIFY(NoteOn(drawing).startsWith("设计已保存"));
        QVERIFY(!m_windows->unsavedChanges());

        m_answer = m_folder.filePath("noted.pdf");
        Click(drawing, "ExportSheet");
        QVERIFY(QFile::exists(m_answer));
        QVERIFY2(NoteOn(drawing).startsWith("图纸已导出"), qPrintable(NoteOn(drawing)));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(NoteOn(drawing).isEmpty(), 3 * kBriefNoteMilliseconds);
        drawing.hide();
    }

    // The construction is edited in the analysis, so Ctrl+S and Ctrl+Shift+S
    // work there as in the steps.
    void theAnalysisSavesWithTheSameKeys()
    {
        Form4& drawing = m_windows->form4();
        QDialog* analysis = OpenAnalysisOfTheOrdinaryDesign();
        QVERIFY(analysis && QTest::qWaitForWindowActive(analysis));
        QLineEdit* base = Child<QLineEdit>(*analysis, "BaseHeight");
        base->selectAll();
        TypeInto(base, "80");
        QVERIFY(m_windows->unsavedChanges());

        m_answer = m_folder.filePath("from the analysis.coil.json");
        QTest::keyClick(analysis, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_chosen, 1);
        const QJsonObject saved = QJsonDocument::fromJson(ReadFile(m_answer)).object();
        QCOMPARE(saved.value("construction").toObject().value("base_height").toString(), QString("80"));
        QVERIFY(NoteOn(*analysis).startsWith("设计已保存"));
        QVERIFY(!m_windows->unsavedChanges());

        m_answer = m_folder.filePath("another.coil.json");
        QTest::keyClick(analysis, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_chosen, 2);
        QVERIFY(QFile::exists(m_answer));
        QCOMPARE(m_windows->designFile(), m_answer);
        analysis->close();
        drawing.hide();
    }

    // How the coil runs is switched on and edited in the analysis: the
    // figures and the bang's plot follow, a value that cannot be used is
    // named by its label while the last usable figures stay, greyed, and the
    // design is saved with the section.
    void theRunningIsEditedInTheAnalysisAndSaved()
    {
        Form4& drawing = m_windows->form4();
        QDialog* analysis = OpenAnalysisOfTheOrdinaryDesign();
        QVERIFY(analysis && QTest::qWaitForWindowActive(analysis));
        auto* text = Child<QTextBrowser>(*analysis, "AnalysisText");
        Click(*analysis, "Details");
        QWidget* plot = Child<QWidget>(*analysis, "BangPlot");
        QLineEdit* mains = Child<QLineEdit>(*analysis, "MainsFrequency");
        QVERIFY(!text->toPlainText().contains("一次放电"));
        QVERIFY(!plot->isVisible());
        QVERIFY(!mains->isEnabled());

        Click(*analysis, "Running");
        QVERIFY(mains->isEnabled());
        QCOMPARE(mains->text(), QString("50"));
        QVERIFY(text->toPlainText().contains("一次放电"));
        QVERIFY(text->toPlainText().contains("泄放电阻"));
        QVERIFY(plot->isVisible());

        mains->selectAll();
        TypeInto(mains, "0");
        auto* problem = Child<QLabel>(*analysis, "OperationProblem");
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), QString("市电频率(Hz)应大于 0，实际是 0。"));
        // The last usable running figures and plot stay, greyed.
        QVERIFY(text->toPlainText().contains("一次放电"));
        QVERIFY(text->property("stale").toBool());
        QVERIFY(plot->isVisible());
        mains->selectAll();
        TypeInto(mains, "60");
        QVERIFY(!problem->isVisible());
        QVERIFY(!text->property("stale").toBool());
        QVERIFY(plot->isVisible());
        // The bank charging over the last mains cycles, beside the bang.
        QVERIFY(Child<QWidget>(*analysis, "ChargingPlot")->isVisible());

        // A synchronous rotary: its phase, not the static gaps' count, and
        // the phase read as the other inputs are.
        auto* gap = Child<QComboBox>(*analysis, "Gap");
        QLineEdit* phase = Child<QLineEdit>(*analysis, "FiringPhase");
        QLineEdit* gaps = Child<QLineEdit>(*analysis, "StaticGaps");
        QVERIFY(!phase->isVisible());
        QVERIFY(gaps->isVisible() && gaps->isEnabled());
        gap->setFocus();
        QTest::keyClick(gap, Qt::Key_Down);
        QCOMPARE(gap->currentIndex(), static_cast<int>(GapKind::SynchronousRotary));
        QVERIFY(phase->isVisible() && phase->isEnabled());
        QVERIFY(!gaps->isVisible());
        QVERIFY(Child<QLineEdit>(*analysis, "GapSpacing")->isEnabled());
        phase->selectAll();
        TypeInto(phase, "200");
        QCOMPARE(problem->text(), QString("同步旋转火花隙的放电相位(°)应为 0 到 180 之间的数，实际是 200。"));
        phase->selectAll();
        TypeInto(phase, "90");
        QVERIFY(!problem->isVisible());
        gap->setFocus();
        QTest::keyClick(gap, Qt::Key_Up);
        QCOMPARE(gap->currentIndex(), static_cast<int>(GapKind::Static));
        QVERIFY(!phase->isVisible());

        m_answer = m_folder.filePath("running.coil.json");
        QTest::keyClick(analysis, Qt::Key_S, Qt::ControlModifier);
        const QJsonObject saved = QJsonDocument::fromJson(ReadFile(m_answer)).object();
        QCOMPARE(saved.value("operation").toObject().value("mains_frequency").toString(), QString("60"));
        QCOMPARE(saved.value("operation").toObject().value("gap").toString(), QString("static"));
        analysis->close();
        drawing.hide();
    }

    // A file given at start-up that cannot be read is explained over the
    // first step once it has taken the introduction's place, not under it.
    void aBrokenFileAtStartUpIsExplainedOverTheFirstStep()
    {
        const QString broken = m_folder.filePath("broken.coil.json");
        WriteFile(broken, "{\"secondary\": ");
        QWidget* over = nullptr;
        QStringList messages;
        const FaultShower previous = SetFaultShower([&](QWidget* parent, const QString&, const QString& message) {
            over = parent;
            messages << message;
        });
        m_windows->start(broken);
        QVERIFY(messages.isEmpty());
        m_windows->form5().timer1().start(1);
        QTRY_COMPARE(messages.size(), 1);
        SetFaultShower(previous);
        QVERIFY(messages.first().contains("broken.coil.json"));
        QCOMPARE(over, &m_windows->window(FormId::Form1));
        QVERIFY(over->isVisible());
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        QCOMPARE(m_windows->designFile(), QString());
        m_windows->form1().hide();
    }

private:
    // The ordinary design walked to its drawing, and the analysis opened
    // from there and made the active window.
    QDialog* OpenAnalysisOfTheOrdinaryDesign()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        Click(m_windows->form4(), "AnalysisButton");
        auto* analysis = m_windows->form4().findChild<QDialog*>("Analysis");
        if (analysis)
            analysis->activateWindow();
        return analysis;
    }

    QTemporaryDir m_folder;
    FileChooser m_previousChooser;
    QString m_answer;
    int m_chosen = 0;
    int m_ended = 0;
    int m_questions = 0;
    UnsavedChanges m_reply = UnsavedChanges::Cancel;
};

COIL_GUI_TEST_MAIN(EditorTest)
#include "editor_test.moc"
