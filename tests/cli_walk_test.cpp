// The same designs typed into the real windows and run by the design chain
// (and by coilwizard-cli) end with the same texts in every field.
#include "design/format/design_json.h"
#include "design/format/design_keys.h"
#include "design/run.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/windowset.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace coil;
using namespace coil::test;

namespace {

using Design = DesignInputs;

} // namespace

Q_DECLARE_METATYPE(Design)

class CliWalkTest : public WindowTest {
    Q_OBJECT
private slots:
    void windowsAndChainAgree_data()
    {
        QTest::addColumn<Design>("design");
        QTest::newRow("height") << OrdinaryDesign();
        QTest::newRow("turns, custom wire") << DesignWith([](Design& d) {
            d.height.clear();
            d.turns = "1000";
            d.wire = kCustomWire;
            d.wireDiameter = "0.3";
        });
        QTest::newRow("area, kind 2") << DesignWith([](Design& d) {
            d.topLoadWay = TopLoadWay::Area;
            d.sphereDiameter.reset();
            d.area = "2827.433";
            d.capacitorRating = "1600";
            d.capacitorCapacitance = "100000";
            d.capacitorKind = 2;
        });
        QTest::newRow("no way chosen, kind 5") << DesignWith([](Design& d) {
            d.topLoadWay.reset();
            d.sphereDiameter.reset();
            d.capacitorKind = 5;
        });
        QTest::newRow("a way chosen, its field never clicked")
            << DesignWith([](Design& d) { d.sphereDiameter.reset(); });
        QTest::newRow("no turn count fits") << DesignWith([](Design& d) { d.sphereDiameter = "60"; });
        QTest::newRow("primary fault") << DesignWith([](Design& d) { d.height = "5"; });
        QTest::newRow("secondary fault") << DesignWith([](Design& d) { d.wire.reset(); });
        QTest::newRow("top-load fault") << DesignWith([](Design& d) {
            d.topLoadWay = TopLoadWay::Area;
            d.sphereDiameter.reset();
            d.area = "-5";
        });
        QTest::newRow("fault at the kind's click") << DesignWith([](Design& d) { d.capacitorRating = "1E39"; });
        QTest::newRow("bank fault") << DesignWith([](Design& d) {
            d.supplyVoltage.clear();
            d.capacitorKind = 1;
        });
        QTest::newRow("sheet fault") << DesignWith([](Design& d) {
            d.sphereDiameter = "1E30";
            d.supplyVoltage = "1E300";
            d.supplyCurrent = "1E-5";
        });
    }

    void windowsAndChainAgree()
    {
        QFETCH(Design, design);
        // The windows give the field model's resonance in a stopped drawing's
        // message, as the command line does when it works out field figures.
        const DesignResult r = RunDesign(design, FieldAnalysis::Always);
        const QStringList faults = walk(design);
        QCOMPARE(faults.size(), r.error && r.error->step != DesignStep::Primary ? 1 : 0);
        if (!faults.isEmpty())
            QCOMPARE(faults.first(), Q(r.error->message));
        QCOMPARE(m_windows->form6Exists(), r.design.sheetFilled());
        QCOMPARE(m_windows->design().drawingOpened(), r.Reached(DesignStep::Primary));
        // The windows the walk reached: those after a fault were never typed
        // into.
        CompareWithDesign(*m_windows, r.design, {FormId::Form1});
        if (r.Reached(DesignStep::TopLoad))
            CompareWithDesign(*m_windows, r.design, {FormId::Form2});
        if (r.Reached(DesignStep::Bank))
            CompareWithDesign(*m_windows, r.design, {FormId::Form3});
        if (r.design.sheetFilled())
            CompareWithDesign(*m_windows, r.design, {FormId::Form6});
        if (r.Reached(DesignStep::Primary))
            CompareWithDesign(*m_windows, r.design, {FormId::Form4});
    }

    // The command gives the texts the windows show along the same path,
    // every key of its answer the text of the design's field it names.
    void commandGivesTheWindowsTexts()
    {
        walk(OrdinaryDesign());
        std::string input;
        AppendDesign(OrdinaryDesign(), input);
        QProcess cli;
        cli.start(COILWIZARD_CLI, {"-"});
        QVERIFY(cli.waitForStarted());
        cli.write(input.c_str());
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject out = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        QVERIFY(!out.contains("error"));
        const DesignModel& shown = m_windows->design();
        CompareWithDesign(*m_windows, shown);
        const auto section = [&out](std::string_view name, const auto& keys, const auto& texts) {
            const QJsonObject answer = out.value(Q(name)).toObject();
            QCOMPARE(answer.size(), static_cast<qsizetype>(keys.size()));
            for (const auto& key : keys)
                QCOMPARE(answer.value(Q(key.name)).toString(), Q(texts.*key.text));
        };
        section(keys::kSecondaryResult, keys::kSecondaryOutputs, shown.secondary());
        section(keys::kTopLoadResult, keys::kTopLoadOutputs, shown.topLoad());
        section(keys::kBankResult, keys::kBankOutputs, shown.bank().results);
        section(keys::kSheetResult, keys::kSheetOutputs, shown.sheet());
        section(keys::kPrimaryResult, keys::kPrimaryOutputs, shown.drawing());
    }

private:
    // Clicks and types as a user does, up to the drawing or the first fault;
    // returns the fault messages shown.
    QStringList walk(const Design& d)
    {
        FaultRecorder faults;
        Walk(*m_windows, d, WalkTo::Drawing, &faults);
        return faults.messages;
    }
};

COIL_GUI_TEST_MAIN(CliWalkTest)
#include "cli_walk_test.moc"
