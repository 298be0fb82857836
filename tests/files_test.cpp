// Keeping a design: saved from the windows, closed, opened again and walked
// to the drawing it shows the same texts; files that cannot be read change
// nothing; the sheet is made from the command line without a display.
#include "design/format/design_keys.h"
#include "files/designfiles.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/faultnotice.h"
#include "windows/filechooser.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/windowset.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace coil;
using namespace coil::test;

namespace {

// What every field of the drawing shows, by name.
QMap<QString, QString> DrawingShows(WindowSet& windows)
{
    QMap<QString, QString> shows;
    for (const WizardWindow::BoundField& bound : windows.form4().boundFields())
        shows[bound.control->objectName()] = Shown(bound);
    return shows;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An earlier file that a failed save must leave as it is, byte for byte.
QByteArray EarlierFile(int size)
{
    QByteArray bytes("%PDF-1.4 an earlier file\n");
    for (int k = 0; bytes.size() < size; ++k)
        bytes += QByteArray::number(k * 7919 % 10007) + ' ';
    return bytes;
}

// While it lives, no file this process writes grows past `bytes`: a write
// beyond stops short as it does on a full disk (with SIGXFSZ ignored, which
// would otherwise end the process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {bytes, m_before.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    bool set() const { return m_set; }

private:
    rlimit m_before {};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

// Answers each file dialog as it appears by cancelling it, after handing it
// to `seen`.
class DialogCatcher : public QObject {
public:
    explicit DialogCatcher(std::function<void(QFileDialog*)> seen)
        : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }
    ~DialogCatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (dialog && event->type() == QEvent::Show) {
            m_seen(dialog);
            // Not while it is being shown: its own loop has not begun.
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QFileDialog*)> m_seen;
};

// While it lives, the offscreen platform's note that it cannot size a
// window to its contents is not passed on: it is no fault of a dialog.
class QuietSizeHints {
public:
    QuietSizeHints() { Previous() = qInstallMessageHandler(&Filter); }
    ~QuietSizeHints() { qInstallMessageHandler(Previous()); }
    QuietSizeHints(const QuietSizeHints&) = delete;
    QuietSizeHints& operator=(const QuietSizeHints&) = delete;

private:
    static QtMessageHandler& Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && message.contains(QLatin1String("does not support propagateSizeHints")))
            return;
        if (Previous())
            Previous()(type, context, message);
    }
};

// What may stand where a file is asked for instead of a regular file.
enum class Place { Folder, Pipe, Device };

// Makes `kind` at `path`; false (and why) where this system does not allow it.
bool Make(Place kind, const QString& path, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Place::Folder:
        return QDir().mkpath(path);
    case Place::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Place::Device:
        // The null device's numbers, at a place of the test's own: a save
        // that replaced it does no harm.
        if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            return true;
        why = QStringLiteral("no device node can be made here (not root)");
        return false;
    }
    return false;
}

// Still what it was made as, not a file put in its place.
bool StillThere(Place kind, const QString& path)
{
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    switch (kind) {
    case Place::Folder:
        return S_ISDIR(status.st_mode);
    case Place::Pipe:
        return S_ISFIFO(status.st_mode);
    case Place::Device:
        return S_ISCHR(status.st_mode);
    }
    return false;
}

} // namespace

class FilesTest : public WindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        WindowTest::init();
        m_previous = SetFileChooser([this](QWidget*, FileChoice choice, const QString& suggested) {
            m_asked << choice;
            m_suggested << suggested;
            return m_answer;
        });
        m_asked.clear();
        m_suggested.clear();
    }
    void cleanup()
    {
        SetFileChooser(m_previous);
        WindowTest::cleanup();
    }

    // A design with a custom wire and the area way, saved with Ctrl+S in the
    // bank step after the kind's click, then opened in a new run of the wizard
    // back in the bank step and walked on.
    void savedClosedReopenedAndWalkedItShowsTheSameTexts()
    {
        m_answer = m_folder.filePath("design.coil.json");
        Walk(*m_windows, CustomDesign(), WalkTo::TheKind);
        QWidget& bank = m_windows->form3();
        bank.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bank));
        QTest::keyClick(&bank, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_asked, QList<FileChoice> {FileChoice::SaveDesign});
        QFile saved(m_answer);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonObject file = QJsonDocument::fromJson(saved.readAll()).object();
        QCOMPARE(file.value("format").toString(), QString("coilwizard-design"));
        QCOMPARE(file.value("version").toInt(), 1);
        QCOMPARE(file.value("secondary").toObject().value("custom_wire").toString(), QString("0.3"));
        QCOMPARE(file.value("top_load").toObject().value("area").toString(), QString("2827.433"));
        QCOMPARE(file.value("reached").toString(), QString("bank"));

        Click(m_windows->form3(), "Command2");
        Click(m_windows->form6(), "Command1");
        const QMap<QString, QString> first = DrawingShows(*m_windows);
        const DrawingTexts drawn = m_windows->design().drawing();

        // Closed and started again: opened from the first step's button, back
        // in the bank step with the first two steps calculated.
        m_windows = TestWindows();
        Form1& step1 = m_windows->form1();
        step1.show();
        Click(step1, "OpenDesign");
        QCOMPARE(m_asked.last(), FileChoice::OpenDesign);
        QCOMPARE(VisibleWindows(), QStringList {"Form3"});
        QCOMPARE(TextOf(step1, "DD"), QString("10"));
        QCOMPARE(TextOf(step1, "NN"), QString("1000"));
        QCOMPARE(TextOf(step1, "WW"), QString("0.3"));
        QVERIFY(Child(step1, "WW")->isVisibleTo(&step1));
        QVERIFY(Child<QRadioButton>(step1, "Option1_7")->isChecked());
        QVERIFY(Child(step1, "Command2")->isEnabled());
        Form2& step2 = m_windows->form2();
        QVERIFY(Child<QRadioButton>(step2, "Option1_1")->isChecked());
        QCOMPARE(TextOf(step2, "Text2"), QString("2827.433"));
        QVERIFY(!TextOf(step2, "Text3").isEmpty());
        Form3& step3 = m_windows->form3();
        QCOMPARE(TextOf(step3, "Text4"), QString("10000"));
        QCOMPARE(TextOf(step3, "Text2"), QString("100000"));
        QVERIFY(Child<QRadioButton>(step3, "Option2_2")->isChecked());
        // The step is where a user arrives in it: OK and the kind to click.
        QVERIFY(!Child(step3, "Command2")->isVisible());
        Click(step3, "Command1");
        Click(step3, "Option2_2");
        Click(step3, "Command2");
        Click(m_windows->form6(), "Command1");
        QCOMPARE(DrawingShows(*m_windows), first);

        // The command line computes the saved design as the windows showed it.
        QProcess cli;
        cli.start(COILWIZARD_CLI, {m_answer});
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject primary = QJsonDocument::fromJson(cli.readAllStandardOutput()).object()["primary"].toObject();
        for (const auto& key : keys::kPrimaryOutputs)
            QCOMPARE(primary[Q(key.name)].toString(), Q(drawn.*key.text));
    }

    // The command line's own input, as its README shows it, opens too (Ctrl+O).
    void aCommandLineInputOpens()
    {
        m_answer = m_folder.filePath("design.json");
        WriteFile(m_answer, R"({"secondary": {"diameter": 10, "height": 50, "wire": 2},
 "top_load":  {"shape": "sphere", "diameter": 30},
 "bank":      {"supply_voltage": 10000, "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}})");
        Form1& step1 = m_windows->form1();
        step1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&step1));
        step1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&step1));
        QTest::keyClick(&step1, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_asked, QList<FileChoice> {FileChoice::OpenDesign});
        QCOMPARE(TextOf(step1, "DD"), QString("10"));
        QCOMPARE(TextOf(step1, "HH"), QString("50"));
        QCOMPARE(TextOf(m_windows->form2(), "Text1"), QString("30"));
        QCOMPARE(TextOf(m_windows->form3(), "Text3"), QString("30"));
    }

    void aFileThatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        QTest::addColumn<QString>("named"); // what the message names besides the file
        QTest::newRow("no such file") << QByteArray() << "无法打开";
        QTest::newRow("not JSON") << QByteArray("{\n  \"secondary\": {\n    \"diameter\": 10,,\n") << "第 3 行";
        QTest::newRow("another format") << QByteArray(R"({"format": "spreadsheet"})") << "format";
        QTest::newRow("a newer version") << QByteArray(R"({"format": "coilwizard-design", "version": 2})") << "version";
        QTest::newRow("an unknown step reached")
            << QByteArray(R"({"format": "coilwizard-design", "version": 1, "reached": "primary"})") << "reached";
        QTest::newRow("unknown key") << QByteArray(R"({"secondary": {"diamter": 10}})") << "secondary.diamter";
        QTest::newRow("wrong type") << QByteArray(R"({"secondary": {"diameter": [10]}})") << "secondary.diameter";
        QTest::newRow("wire out of range")
            << QByteArray(R"({"secondary": {"diameter": 10, "wire": 9}})") << "secondary.wire";
        QTest::newRow("kind out of range")
            << QByteArray(R"({"secondary": {"diameter": 10, "height": 50, "wire": 2}, "top_load": {"shape": null},
                "bank": {"supply_voltage": "", "supply_current": "", "cap_rating": "", "cap_capacitance": "", "kind": 6}})")
            << "bank.kind";
    }

    void aFileThatCannotBeReadChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        m_answer = m_folder.filePath("broken.coil.json");
        QFile::remove(m_answer);
        if (!content.isEmpty())
            WriteFile(m_answer, content);
        FaultRecorder faults;
        Form1& step1 = m_windows->form1();
        step1.show();
        Type(step1, "DD", "12");
        Click(step1, "Option1_3");
        Click(step1, "OpenDesign");
        QCOMPARE(faults.messages.size(), 1);
        QCOMPARE(faults.titles.first(), QString("无法打开设计"));
        QVERIFY2(faults.messages.first().contains(m_answer), qPrintable(faults.messages.first()));
        QVERIFY2(faults.messages.first().contains(named), qPrintable(faults.messages.first()));
        QCOMPARE(TextOf(step1, "DD"), QString("12"));
        QVERIFY(Child<QRadioButton>(step1, "Option1_3")->isChecked());
        QCOMPARE(m_windows->design().secondary().wire, 3);
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        step1.hide();
    }

    // A design file that kept no step, dropped onto a later step, opens there
    // and leads back to the first step; a failed save names the file and
    // why, and the design keeps the file it came from.
    void dropToOpenAndAFailedSave()
    {
        const QString path = m_folder.filePath("dropped.coil.json");
        WriteFile(path, R"({"format": "coilwizard-design", "version": 1,
            "secondary": {"diameter": "8", "turns": "900", "wire": 1}, "top_load": {"shape": null},
            "bank": {"supply_voltage": "", "supply_current": "", "cap_rating": "", "cap_capacitance": "", "kind": null}})");
        Form2& step2 = m_windows->form2();
        step2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&step2));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&step2, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&step2, &drop);
        QCOMPARE(VisibleWindows(), QStringList {"Form1"});
        QCOMPARE(TextOf(m_windows->form1(), "NN"), QString("900"));

        FaultRecorder faults;
        m_answer = m_folder.filePath("no such folder/design.coil.json");
        Form1& step1 = m_windows->form1();
        step1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&step1));
        QTest::keyClick(&step1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(faults.titles, QStringList {"无法保存设计"});
        QVERIFY(faults.messages.first().contains(m_answer));
        QVERIFY(!QFile::exists(m_answer));
        QCOMPARE(m_windows->designFile(), path);
        step1.hide();
    }

    // Given at start-up, the design fills the steps once they appear.
    void aDesignGivenAtStartUp()
    {
        const QString path = m_folder.filePath("start.coil.json");
        WriteFile(path, R"({"secondary": {"diameter": "10", "height": "50", "wire": 2}, "top_load": {"shape": "sphere"},
            "bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200", "cap_capacitance": "270000",
            "kind": 4}})");
        m_windows->start(path);
        QCOMPARE(m_windows->designFile(), path);
        m_windows->form5().timer1().start(1);
        QTRY_COMPARE(VisibleWindows(), QStringList {"Form1"});
        QCOMPARE(TextOf(m_windows->form1(), "HH"), QString("50"));
        m_windows->form1().hide();
    }

    // coilwizard --export-pdf OUT FILE with no display and nothing set.
    void theSheetIsMadeWithoutADisplay_data()
    {
        QTest::addColumn<QByteArray>("design"); // empty: no such file
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("says");
        const QByteArray ordinary = R"({"secondary": {"diameter": 10, "height": 50, "wire": 2},
            "top_load": {"shape": "sphere", "diameter": 30}, "bank": {"supply_voltage": 10000,
            "supply_current": 30, "cap_rating": 1200, "cap_capacitance": 270000, "kind": 4}})";
        QTest::newRow("ordinary") << ordinary << 0 << true << "";
        QTest::newRow("a fault in step 1")
            << QByteArray(ordinary).replace(R"("wire": 2)", R"("wire": null)") << 1 << false << "secondary";
        QTest::newRow("no real spiral") << QByteArray(ordinary).replace(R"("height": 50)", R"("height": 5)") << 1
                                        << true << "初级蚊香没有设计完成";
        // A spiral whose template would take more pages than a sheet may:
        // the rest of the sheet is exported, with the fault's status.
        QTest::newRow("a template too long to print")
            << QByteArray(ordinary)
                   .replace(R"("height": 50)", R"("height": 150)")
                   .replace(R"("supply_current": 30)", R"("supply_current": 2)")
            << 1 << true << "图纸中没有初级蚊香的支架模板：蚊香的支架条长 1875 cm，按 1:1 画出的模板要超过 50 页。";
        // A value of the construction or of the operation that cannot be
        // used: nothing is exported, the key is named.
        QTest::newRow("a construction value of letters")
            << QByteArray(ordinary).replace(R"("kind": 4})", R"("kind": 4}, "construction": {"base_height": "abc"})")
            << 2 << false << "construction.base_height（次级下端离地面的高度(cm)）应为数字，实际是文本 \"abc\"";
        QTest::newRow("an operation value of letters")
            << QByteArray(ordinary).replace(R"("kind": 4})", R"("kind": 4}, "operation": {"gap_spacing": "abc"})") << 2
            << false << "operation.gap_spacing（每个间隙的间距(mm)）应为数字，实际是文本 \"abc\"";
        QTest::newRow("not a design") << QByteArray("[1, 2]") << 2 << false << "无法打开设计文件";
        QTest::newRow("no such file") << QByteArray() << 2 << false << "无法打开设计文件";
    }

    void theSheetIsMadeWithoutADisplay()
    {
        QFETCH(QByteArray, design);
        QFETCH(int, status);
        QFETCH(bool, written);
        QFETCH(QString, says);
        const QString input = m_folder.filePath("export.coil.json");
        const QString output = m_folder.filePath("export.pdf");
        QFile::remove(input);
        QFile::remove(output);
        if (!design.isEmpty())
            WriteFile(input, design);
        QProcess wizard;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        wizard.setProcessEnvironment(environment);
        wizard.start(COILWIZARD, {"--export-pdf", output, input});
        QVERIFY(wizard.waitForFinished(60000));
        const QString err = QString::fromUtf8(wizard.readAllStandardError());
        QCOMPARE(wizard.exitCode(), status);
        // Said, and said once.
        QVERIFY2(err.contains(says), qPrintable(err));
        QVERIFY2(says.isEmpty() || err.count(says) == 1, qPrintable(err));
        QCOMPARE(QFile::exists(output), written);
        if (written) {
            QFile pdf(output);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        }
    }

    // Once a design came from a file or went into one, saving writes that
    // file again without asking; saving under another name asks, starting
    // at that file, and the sheet is proposed under the design's name.
    void savesAsAnEditorDoes()
    {
        const QString opened = m_folder.filePath("editor.coil.json");
        WriteFile(opened, R"({"secondary": {"diameter": "8", "turns": "900", "wire": 1}, "top_load": {"shape": null},
            "bank": {"supply_voltage": "", "supply_current": "", "cap_rating": "", "cap_capacitance": "", "kind": null}})");
        Form1& step1 = m_windows->form1();
        step1.show();
        QVERIFY(m_windows->openDesign(opened, step1));
        step1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&step1));
        QTest::keyClick(Child(step1, "DD"), Qt::Key_A, Qt::ControlModifier);
        TypeInto(Child(step1, "DD"), "9");
        QTest::keyClick(&step1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(ReadDesignFile(opened).secondaryDiameter, std::string("9"));

        m_answer = m_folder.filePath("another.coil.json");
        QTest::keyClick(&step1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_asked, QList<FileChoice> {FileChoice::SaveDesignAs});
        QCOMPARE(m_suggested, QStringList {opened});
        QCOMPARE(ReadDesignFile(m_answer).turns, std::string("900"));

        // From now on the new file is the design's: the drawing's button
        // writes it, and the sheet is proposed beside it.
        QTest::keyClick(Child(step1, "NN"), Qt::Key_End);
        TypeInto(Child(step1, "NN"), "1");
        QWidget& drawing = m_windows->form4();
        drawing.show();
        Click(drawing, "SaveDesign");
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(ReadDesignFile(m_answer).turns, std::string("9001"));
        QCOMPARE(ReadDesignFile(opened).turns, std::string("900"));
        Child<QAction>(drawing, "SaveDesignAs")->trigger();
        QCOMPARE(m_suggested.last(), m_answer);
        m_answer.clear(); // cancelled
        Click(drawing, "ExportSheet");
        QCOMPARE(m_asked.last(), FileChoice::ExportSheet);
        QCOMPARE(m_suggested.last(), m_folder.filePath("another.pdf"));
        drawing.hide();
        step1.hide();
    }

    // Saving and exporting from the windows onto a disk that fills up: the
    // save fails with a message naming the file and why, and the earlier file
    // stays byte for byte.
    void aSaveThatStopsShortKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("sheet"); // the PDF, else the design file
        QTest::addColumn<int>("largest"); // bytes a file may grow to
        QTest::newRow("the design file") << false << 100;
        QTest::newRow("the sheet") << true << 20000;
    }
    void aSaveThatStopsShortKeepsTheEarlierFile()
    {
        QFETCH(bool, sheet);
        QFETCH(int, largest);
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QWidget& drawing = m_windows->form4();
        QVERIFY(drawing.isVisible());
        const QString folder = m_folder.filePath("stops short");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        m_answer = folder + (sheet ? "/earlier.pdf" : "/earlier.coil.json");
        const QByteArray earlier = EarlierFile(50000);
        WriteFile(m_answer, earlier);
        FaultRecorder faults;
        {
            const FileSizeLimit limit(static_cast<rlim_t>(largest));
            QVERIFY(limit.set());
            Click(drawing, sheet ? "ExportSheet" : "SaveDesign");
        }
        QCOMPARE(faults.titles, QStringList {sheet ? "无法导出图纸" : "无法保存设计"});
        const QString& message = faults.messages.first();
        QVERIFY2(message.contains(QStringLiteral("“%1”").arg(m_answer)), qPrintable(message));
        QVERIFY2(message.contains("写入出错"), qPrintable(message));
        QVERIFY(Contents(m_answer) == earlier);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(m_answer).fileName()});
        if (!sheet)
            QCOMPARE(m_windows->designFile(), QString());

        // With room again, the same click writes the file whole.
        faults.titles.clear();
        Click(drawing, sheet ? "ExportSheet" : "SaveDesign");
        QCOMPARE(faults.titles, QStringList());
        QVERIFY(Contents(m_answer).startsWith(sheet ? "%PDF-" : "{"));
        QVERIFY(Contents(m_answer) != earlier);
        QFile::remove(m_answer);
        drawing.hide();
    }

    // Only a regular file is written: a folder, a pipe or a device where the
    // design file or the sheet should go is refused before anything is
    // written, and stays what it was.
    void onlyARegularFileIsWritten_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("kind"); // a Place
        QTest::addColumn<QString>("says");
        for (const bool sheet : {false, true}) {
            const char* what = sheet ? "the sheet" : "the design file";
            QTest::addRow("%s onto a folder", what) << sheet << int(Place::Folder) << "文件夹";
            QTest::addRow("%s onto a pipe", what) << sheet << int(Place::Pipe) << "不是普通文件";
            QTest::addRow("%s onto a device", what) << sheet << int(Place::Device) << "不是普通文件";
        }
    }
    void onlyARegularFileIsWritten()
    {
        QFETCH(bool, sheet);
        QFETCH(int, kind);
        QFETCH(QString, says);
        const auto place = static_cast<Place>(kind);
        const QString folder = m_folder.filePath("places");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        m_answer = folder + "/not a file";
        QString why;
        if (!Make(place, m_answer, why))
            QSKIP(qPrintable(why));
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QWidget& drawing = m_windows->form4();
        FaultRecorder faults;
        Click(drawing, sheet ? "ExportSheet" : "SaveDesign");
        QCOMPARE(faults.titles, QStringList {sheet ? "无法导出图纸" : "无法保存设计"});
        QVERIFY2(faults.messages.first().contains(m_answer), qPrintable(faults.messages.first()));
        QVERIFY2(faults.messages.first().contains(says), qPrintable(faults.messages.first()));
        QVERIFY(StillThere(place, m_answer));
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList {"not a file"});
        drawing.hide();
    }

    // coilwizard --export-pdf onto a disk that fills up, or onto what is no
    // regular file: status 2, a message naming the file, and the earlier
    // file (or the device or pipe) as it was.
    void theCommandsSheetThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("says");
        QTest::newRow("a limit on a file's size") << "limit"
                                                  << "写入出错";
        QTest::newRow("a full file system") << "tmpfs"
                                            << "写入出错";
        QTest::newRow("a pipe") << "pipe"
                                << "不是普通文件";
        QTest::newRow("a device") << "device"
                                  << "不是普通文件";
    }
    void theCommandsSheetThatCannotBeWritten()
    {
        QFETCH(QString, way);
        QFETCH(QString, says);
        const QString input = m_folder.filePath("full.coil.json");
        QVERIFY(SaveDesignFile(input, OrdinaryDesign()).isEmpty());
        const QString earlier = m_folder.filePath("earlier.pdf");
        const QByteArray bytes = EarlierFile(30000);
        WriteFile(earlier, bytes);
        const QString room = m_folder.filePath("room");
        QDir(room).removeRecursively();
        QVERIFY(QDir().mkpath(room));
        const QString output = room + "/sheet.pdf";

        QProcess wizard;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        wizard.setProcessEnvironment(environment);
        if (way == "tmpfs") {
            // A file system of 64 kB of its own, in a mount namespace; the
            // earlier file is compared there, before the namespace goes.
            QProcess probe;
            probe.start("unshare", {"-rm", "true"});
            if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
                QSKIP("no mount namespace here (unshare -rm)");
            const QString script = R"sh(mount -t tmpfs -o size=64k tmpfs "$1" || exit 97
cp "$2" "$1/sheet.pdf" || exit 98
"$0" --export-pdf "$1/sheet.pdf" "$3"; status=$?
cmp -s "$2" "$1/sheet.pdf" || exit 99
test "$(ls -A "$1")" = sheet.pdf || exit 96
exit $status)sh";
            wizard.start("unshare", {"-rm", "sh", "-c", script, COILWIZARD, room, earlier, input});
        } else {
            QString why;
            if (way == "limit")
                QVERIFY(QFile::copy(earlier, output));
            else if (!Make(way == "pipe" ? Place::Pipe : Place::Device, output, why))
                QSKIP(qPrintable(why));
            // An ignored SIGXFSZ stays ignored in the program the shell runs.
            wizard.start("sh",
                {"-c", R"(trap '' XFSZ; exec prlimit --fsize=20000 "$0" --export-pdf "$1" "$2")", COILWIZARD, output,
                    input});
        }
        QVERIFY(wizard.waitForFinished(60000));
        const QString err = QString::fromUtf8(wizard.readAllStandardError());
        QCOMPARE(wizard.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("无法导出图纸“")) && err.contains(says), qPrintable(err));
        QCOMPARE(err.count(QStringLiteral("无法导出图纸")), 1);
        if (way == "limit") {
            QVERIFY(Contents(output) == bytes);
            QCOMPARE(QDir(room).entryList(QDir::Files), QStringList {"sheet.pdf"});
        } else if (way != "tmpfs") {
            QVERIFY(StillThere(way == "pipe" ? Place::Pipe : Place::Device, output));
        }
    }

    // The dialog that saves under another name says so in its title; the
    // first save of a design asks with 保存设计.
    void theDialogsSayWhatTheySaveAs_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ctrl+Shift+S") << "Ctrl+Shift+S"
                                      << "设计另存为";
        QTest::newRow("Ctrl+S, the first time") << "Ctrl+S"
                                                << "保存设计";
    }
    void theDialogsSayWhatTheySaveAs()
    {
        QFETCH(QString, keys);
        QFETCH(QString, title);
        SetFileChooser(m_previous); // the real dialog
        const QuietSizeHints quiet;
        QString shown;
        DialogCatcher catcher([&shown](QFileDialog* dialog) { shown = dialog->windowTitle(); });
        Form1& step1 = m_windows->form1();
        step1.show();
        step1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&step1));
        const QKeySequence sequence(keys);
        QTest::keyClick(&step1, static_cast<Qt::Key>(sequence[0].key()), sequence[0].keyboardModifiers());
        QCOMPARE(shown, title);
        QCOMPARE(m_windows->designFile(), QString());
        step1.hide();
    }

    // A spiral whose template cannot be printed: the wizard says so before
    // a file is named, and goes back when asked to; the sheet is exported
    // without the template.
    void aTemplateTooLongIsSaidBeforeTheFileIsNamed()
    {
        FaultRecorder faults; // the drawing's own message
        Walk(*m_windows, DesignWith([](DesignInputs& in) {
            in.height = "150";
            in.supplyCurrent = "2";
        }),
            WalkTo::Drawing, &faults);
        QWidget& drawing = m_windows->form4();
        QVERIFY(drawing.isVisible());
        QStringList asked;
        QList<int> filesAskedBefore;
        bool exportAnyway = false;
        const ChoiceAsker previous = SetChoiceAsker(
            [&](QWidget*, const QString& title, const QString& message, const QString& first, const QString&) {
                asked << title << message << first;
                filesAskedBefore << static_cast<int>(m_asked.size());
                return exportAnyway;
            });
        Click(drawing, "ExportSheet");
        QCOMPARE(asked.size(), 3);
        QVERIFY2(asked[1].contains("按 1:1 画出的模板要超过 50 页"), qPrintable(asked[1]));
        QCOMPARE(filesAskedBefore, QList<int> {0});
        QVERIFY(m_asked.isEmpty());

        exportAnyway = true;
        m_answer = m_folder.filePath("without template.pdf");
        Click(drawing, "ExportSheet");
        QCOMPARE(filesAskedBefore, (QList<int> {0, 0}));
        QCOMPARE(m_asked, QList<FileChoice> {FileChoice::ExportSheet});
        QVERIFY(Contents(m_answer).startsWith("%PDF-"));
        SetChoiceAsker(previous);
        drawing.hide();
    }

    // An operation value the analysis cannot use: the sheet asks first too,
    // naming the value and what it would use instead, and exports with the
    // last usable running the analysis shows greyed.
    void anOperationValueThatCannotBeUsedIsAskedAboutBeforeExporting()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QWidget& drawing = m_windows->form4();
        Click(drawing, "AnalysisButton");
        auto* dialog = drawing.findChild<QDialog*>("Analysis");
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        Click(*dialog, "Running");
        auto* spacing = Child<QLineEdit>(*dialog, "GapSpacing");
        spacing->selectAll();
        TypeInto(spacing, "0.5");
        spacing->selectAll();
        TypeInto(spacing, "x");
        QVERIFY(Child(*dialog, "OperationProblem")->isVisible());

        QStringList asked;
        const ChoiceAsker previous = SetChoiceAsker(
            [&](QWidget*, const QString&, const QString& message, const QString& first, const QString& second) {
                asked << message << first << second;
                return false;
            });
        Click(drawing, "ExportSheet");
        SetChoiceAsker(previous);
        QCOMPARE(asked.size(), 3);
        QVERIFY2(asked[0].contains("每个间隙的间距(mm)应为数字"), qPrintable(asked[0]));
        QCOMPARE(asked[1], QString("按上一次有效的运行方式导出"));
        QVERIFY(m_asked.isEmpty());
        Click(*dialog, "Close");
        drawing.hide();
    }

    // A construction value the analysis cannot use is saved as typed; the
    // design reopens whole, and its analysis says again what is wrong, its
    // figures marked as the last usable construction's. The sheet asks
    // before it is exported with those.
    void aConstructionValueThatCannotBeUsedIsKeptAndSaidAgain()
    {
        m_answer = m_folder.filePath("kept.coil.json");
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QWidget& drawing = m_windows->form4();
        Click(drawing, "AnalysisButton");
        auto* dialog = drawing.findChild<QDialog*>("Analysis");
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        auto* base = Child<QLineEdit>(*dialog, "BaseHeight");
        base->selectAll();
        TypeInto(base, "abc");
        QVERIFY(Child(*dialog, "ConstructionProblem")->isVisible());
        QVERIFY(Child(*dialog, "StaleFigures")->isVisible());
        QVERIFY(Child(*dialog, "AnalysisText")->property("stale").toBool());

        // Exporting asks first; going back writes nothing.
        QStringList asked;
        bool exportAnyway = false;
        const ChoiceAsker previous = SetChoiceAsker(
            [&](QWidget*, const QString&, const QString& message, const QString& first, const QString& second) {
                asked << message << first << second;
                return exportAnyway;
            });
        Click(drawing, "ExportSheet");
        QCOMPARE(asked.size(), 3);
        QVERIFY2(asked[0].contains("次级下端离地面的高度(cm)应为数字"), qPrintable(asked[0]));
        QVERIFY2(!asked[0].contains("construction"), qPrintable(asked[0]));
        // Nothing usable of its own was typed: the figures are the defaults'.
        QCOMPARE(asked[1], QString("按默认的实际结构导出"));
        QCOMPARE(asked[2], QString("返回修改"));
        QVERIFY(m_asked.isEmpty());
        exportAnyway = true;
        const QString sheet = m_folder.filePath("kept.pdf");
        m_answer = sheet;
        Click(drawing, "ExportSheet");
        QCOMPARE(m_asked, QList<FileChoice> {FileChoice::ExportSheet});
        QVERIFY(QFile::exists(sheet));
        SetChoiceAsker(previous);
        // The design itself keeps what was typed.
        QCOMPARE(Q(m_windows->design().construction().texts.baseHeight), QString("abc"));

        m_answer = m_folder.filePath("kept.coil.json");
        m_asked.clear();
        Click(drawing, "SaveDesign");
        QCOMPARE(m_asked, QList<FileChoice> {FileChoice::SaveDesign});
        QCOMPARE(ReadDesignFile(m_answer).construction->baseHeight, std::string("abc"));
        Click(*dialog, "Close");
        drawing.hide();

        // Reopened in a new run of the wizard through the first step's button
        // and walked to the drawing: the analysis says it again.
        m_windows = TestWindows();
        Form1& step1 = m_windows->form1();
        step1.show();
        Click(step1, "OpenDesign");
        QCOMPARE(Q(m_windows->design().construction().texts.baseHeight), QString("abc"));
        step1.hide();
        DesignInputs reopened = m_windows->design().Typed();
        Walk(*m_windows, reopened, WalkTo::Drawing);
        Click(m_windows->form4(), "AnalysisButton");
        auto* again = m_windows->form4().findChild<QDialog*>("Analysis");
        QVERIFY(again && QTest::qWaitForWindowExposed(again));
        QCOMPARE(TextOf(*again, "BaseHeight"), QString("abc"));
        auto* problem = Child<QLabel>(*again, "ConstructionProblem");
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().startsWith("次级下端离地面的高度(cm)应为数字"), qPrintable(problem->text()));
        QVERIFY(Child(*again, "StaleFigures")->isVisible());
        Click(*again, "Close");
        m_windows->form4().hide();
    }

private:
    // The design in a file, as the command line reads it.
    static DesignInputs ReadDesignFile(const QString& path)
    {
        QString problem;
        const std::optional<DesignInputs> in = coil::ReadDesignFile(path, problem);
        if (!in)
            qWarning("%s", qPrintable(problem));
        return in.value_or(DesignInputs {});
    }

    QTemporaryDir m_folder;
    FileChooser m_previous;
    QString m_answer;
    QList<FileChoice> m_asked;
    QStringList m_suggested;
};

COIL_GUI_TEST_MAIN(FilesTest)
#include "files_test.moc"
