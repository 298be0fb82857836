// The same designs typed into the real windows and run by the design chain
// (and by coilwizard-cli) end with the same texts in every field.
#include "app/windowset.h"
#include "gui_fixture.h"
#include "steps/design_chain.h"
#include "steps/form1.h"
#include "steps/form2.h"
#include "steps/form3.h"
#include "steps/form4.h"
#include "steps/form6.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>

using namespace coil;
using namespace coil::test;

namespace {

struct Design {
    QString dd, nn, hh;
    int wire; // -1: no wire chosen
    QString customWire; // typed into WW after clicking it, when not empty
    int shape; // -1: no way chosen, 0 sphere, 1 area
    QString typed; // into the chosen way's field after clicking it
    QString voltage, current, rating, capacitance;
    int kind;
};

DesignInputs Inputs(const Design& d)
{
    DesignInputs in;
    in.diameter = d.dd.toStdString();
    in.turns = d.nn.toStdString();
    in.height = d.hh.toStdString();
    if (d.wire >= 0)
        in.wire = d.wire;
    if (!d.customWire.isEmpty())
        in.customWire = d.customWire.toStdString();
    if (d.shape >= 0) {
        in.shape = d.shape == 0 ? TopLoadShape::Sphere : TopLoadShape::Area;
        (d.shape == 0 ? in.sphereDiameter : in.area) = d.typed.toStdString();
    }
    in.supplyVoltage = d.voltage.toStdString();
    in.supplyCurrent = d.current.toStdString();
    in.capRating = d.rating.toStdString();
    in.capCapacitance = d.capacitance.toStdString();
    in.kind = d.kind;
    return in;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The design as the windows' walk test types it.
const Design kOrdinary {"10", "", "50", 2, "", 0, "30", "10000", "30", "1200", "270000", 4};

} // namespace

Q_DECLARE_METATYPE(Design)

class CliWalkTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_windows = std::make_unique<WindowSet>();
        m_windows->setEndProgram([] {});
    }
    void cleanup() { m_windows.reset(); }

    void windowsAndChainAgree_data()
    {
        QTest::addColumn<Design>("design");
        QTest::newRow("height") << kOrdinary;
        QTest::newRow("turns, custom wire")
            << Design {"10", "1000", "", 7, "0.3", 0, "30", "10000", "30", "1200", "270000", 4};
        QTest::newRow("area, kind 2") << Design {
            "10", "", "50", 2, "", 1, "2827.433", "10000", "30", "1600", "100000", 2};
        QTest::newRow("no way chosen, kind 5")
            << Design {"10", "", "50", 2, "", -1, "", "10000", "30", "1200", "270000", 5};
        QTest::newRow("no turn count fits")
            << Design {"10", "", "50", 2, "", 0, "60", "10000", "30", "1200", "270000", 4};
        QTest::newRow("primary fault") << Design {"10", "", "5", 2, "", 0, "30", "10000", "30", "1200", "270000", 4};
        QTest::newRow("secondary fault") << Design {
            "10", "", "50", -1, "", 0, "30", "10000", "30", "1200", "270000", 4};
        QTest::newRow("top-load fault") << Design {"10", "", "50", 2, "", 1, "-5", "10000", "30", "1200", "270000", 4};
        QTest::newRow("fault at the kind's click")
            << Design {"10", "", "50", 2, "", 0, "30", "10000", "30", "1E39", "270000", 4};
        QTest::newRow("bank fault") << Design {"10", "", "50", 2, "", 0, "30", "", "30", "1200", "270000", 1};
        QTest::newRow("sheet fault") << Design {"10", "", "50", 2, "", 0, "1E30", "1E300", "1E-5", "1200", "270000", 4};
    }

    void windowsAndChainAgree()
    {
        QFETCH(Design, design);
        const DesignResult r = RunDesign(Inputs(design));
        const QStringList faults = walk(design);
        QCOMPARE(faults.size(), r.error && r.error->step != DesignStep::Primary ? 1 : 0);
        if (!faults.isEmpty())
            QCOMPARE(faults.first(), Q(r.error->message));
        compareWindows(r);
    }

    // The command gives the texts the windows show along the same path.
    void commandGivesTheWindowsTexts()
    {
        walk(kOrdinary);
        QProcess cli;
        cli.start(COILWIZARD_CLI, {"-"});
        QVERIFY(cli.waitForStarted());
        cli.write(R"({"secondary": {"diameter": "10", "height": "50", "wire": 2},
                      "top_load": {"shape": "sphere", "diameter": "30"},
                      "bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200",
                               "cap_capacitance": "270000", "kind": 4}})");
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject out = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        const auto field
            = [&out](const char* step, const char* key) { return out.value(step).toObject().value(key).toString(); };
        Form1& f1 = m_windows->form1();
        Form3& f3 = m_windows->form3();
        Form6& f6 = m_windows->form6();
        Form4& f4 = m_windows->form4();
        QCOMPARE(field("secondary", "L1"), TextOf(f1, "Text1"));
        QCOMPARE(field("secondary", "height_in"), TextOf(f1, "Text3"));
        QCOMPARE(field("top_load", "C1"), TextOf(m_windows->form2(), "Text3"));
        for (const auto& [key, name] : {std::pair {"derated_voltage", "bzny"}, {"C2", "drzrl"},
                 {"bank_voltage", "drzny"}, {"series", "drzcgs"}, {"parallel", "drzbgs"}})
            QCOMPARE(field("bank", key), TextOf(f3, name));
        for (const auto& [key, name] : {std::pair {"L1", "PL1"}, {"C1", "PC1"}, {"L2", "PL2"}, {"C2", "PC2"},
                 {"series", "Text1"}, {"parallel", "Text2"}})
            QCOMPARE(field("sheet", key), TextOf(f6, name));
        for (const auto& [key, name] :
            {std::pair {"L1", "PL1"}, {"C1", "PC1"}, {"L2", "PL2"}, {"C2", "PC2"}, {"outer_limit", "Text1"},
                {"inner", "Text4"}, {"gap", "Text2"}, {"turns", "Text5"}, {"outer", "Text7"}})
            QCOMPARE(field("primary", key), TextOf(f4, name));
        QCOMPARE(field("primary", "candidates"), Child<QPlainTextEdit>(f4, "zjv")->toPlainText());
        QCOMPARE(field("primary", "message").replace("\r\n", "\n"), Child<QPlainTextEdit>(f4, "Text6")->toPlainText());
        QVERIFY(!out.contains("error"));
    }

private:
    // Clicks and types as a user does, up to the drawing or the first fault;
    // returns the fault messages shown.
    QStringList walk(const Design& d)
    {
        FaultRecorder faults;
        Form1& f1 = m_windows->form1();
        f1.show();
        for (const auto& [name, text] : {std::pair {"DD", d.dd}, {"NN", d.nn}, {"HH", d.hh}})
            if (!text.isEmpty())
                Type(f1, name, text);
        if (d.wire >= 0)
            Click(f1, qPrintable(QString("Option1_%1").arg(d.wire)));
        if (d.wire == 7 && !d.customWire.isEmpty())
            Type(f1, "WW", d.customWire);
        Click(f1, "Command1");
        if (!faults.messages.isEmpty())
            return faults.messages;
        Click(f1, "Command2");

        Form2& f2 = m_windows->form2();
        if (d.shape >= 0) {
            Click(f2, qPrintable(QString("Option1_%1").arg(d.shape)));
            Type(f2, d.shape == 0 ? "Text1" : "Text2", d.typed);
        }
        Click(f2, "Command1");
        if (!faults.messages.isEmpty())
            return faults.messages;
        Click(f2, "Command2");

        Form3& f3 = m_windows->form3();
        for (const auto& [name, text] :
            {std::pair {"Text4", d.voltage}, {"Text3", d.current}, {"Text1", d.rating}, {"Text2", d.capacitance}})
            if (!text.isEmpty())
                Type(f3, name, text);
        Click(f3, "Command1");
        Click(f3, qPrintable(QString("Option2_%1").arg(d.kind)));
        if (!faults.messages.isEmpty())
            return faults.messages;
        Click(f3, "Command2");
        if (!faults.messages.isEmpty())
            return faults.messages;
        Click(m_windows->form6(), "Command1");
        return faults.messages;
    }

    void compareWindows(const DesignResult& r)
    {
        QCOMPARE(TextOf(m_windows->form1(), "Text1"), Q(r.secondary.inductance));
        QCOMPARE(TextOf(m_windows->form1(), "Text3"), Q(r.secondary.heightInches));
        if (!r.Reached(DesignStep::TopLoad))
            return;
        QCOMPARE(TextOf(m_windows->form2(), "Text3"), Q(r.c1));
        if (!r.Reached(DesignStep::Bank))
            return;
        Form3& f3 = m_windows->form3();
        QCOMPARE(TextOf(f3, "bzny"), Q(r.bank.bzny));
        QCOMPARE(TextOf(f3, "drzrl"), Q(r.bank.drzrl));
        QCOMPARE(TextOf(f3, "drzny"), Q(r.bank.drzny));
        QCOMPARE(TextOf(f3, "drzcgs"), Q(r.bank.drzcgs));
        QCOMPARE(TextOf(f3, "drzbgs"), Q(r.bank.drzbgs));
        QCOMPARE(m_windows->form6Exists(), r.Reached(DesignStep::Sheet));
        if (!r.Reached(DesignStep::Sheet))
            return;
        Form6& f6 = m_windows->form6();
        QCOMPARE(TextOf(f6, "PL1"), Q(r.sheet.pl1));
        QCOMPARE(TextOf(f6, "PC1"), Q(r.sheet.pc1));
        QCOMPARE(TextOf(f6, "PL2"), Q(r.sheet.pl2));
        QCOMPARE(TextOf(f6, "PC2"), Q(r.sheet.pc2));
        QCOMPARE(TextOf(f6, "Text1"), Q(r.sheet.text1));
        QCOMPARE(TextOf(f6, "Text2"), Q(r.sheet.text2));
        QCOMPARE(m_windows->form4Exists(), r.Reached(DesignStep::Primary));
        if (!r.Reached(DesignStep::Primary))
            return;
        Form4& f4 = m_windows->form4();
        QCOMPARE(TextOf(f4, "PL1"), Q(r.drawing.pl1));
        QCOMPARE(TextOf(f4, "PC1"), Q(r.drawing.pc1));
        QCOMPARE(TextOf(f4, "PL2"), Q(r.drawing.pl2));
        QCOMPARE(TextOf(f4, "PC2"), Q(r.drawing.pc2));
        QCOMPARE(TextOf(f4, "Text1"), Q(r.drawing.text1));
        QCOMPARE(TextOf(f4, "Text4"), Q(r.drawing.text4));
        QCOMPARE(TextOf(f4, "Text2"), Q(r.drawing.text2));
        QCOMPARE(TextOf(f4, "Text5"), Q(r.drawing.text5));
        QCOMPARE(TextOf(f4, "Text7"), Q(r.drawing.text7));
        QCOMPARE(Child<QPlainTextEdit>(f4, "zjv")->toPlainText(), Q(r.drawing.zjv));
        // The message box shows its line breaks as plain line feeds.
        QCOMPARE(Child<QPlainTextEdit>(f4, "Text6")->toPlainText(), Q(r.drawing.text6).replace("\r\n", "\n"));
    }

    std::unique_ptr<WindowSet> m_windows;
};

COIL_GUI_TEST_MAIN(CliWalkTest)
#include "cli_walk_test.moc"
