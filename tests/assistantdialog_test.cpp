// The design assistant opened from step 1: its fields start from step 3 or
// the ordinary supply; a search narrowed to two formers and one wire lists
// the library's designs, figure for figure; a search can be cancelled, or
// stopped by closing the dialog, which stays usable; a value that cannot be
// read is named and searches nothing; the design chosen fills the steps up
// to the drawing as the library computes it, not yet saved.
#include "design/assistant/suggest_text.h"
#include "design/run.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/assistantdialog.h"
#include "windows/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

using namespace coil;
using namespace coil::test;

namespace {

// Long enough for any machine to finish a narrowed search; the test waits
// only as long as the search takes.
constexpr int kSearchTimeoutMs = 120000;

// The wire the narrowed search keeps: two designs pass with it.
constexpr int kNarrowWire = 3;

} // namespace

class AssistantDialogTest : public WindowTest {
    Q_OBJECT
private slots:
    // The button on step 1 opens the dialog, its fields as the library
    // starts them: the ordinary supply for a new design, step 3's when it is
    // typed; every standard wire chosen, the formers and the room blank.
    void opensFromStepOneWithStepThreesSupply()
    {
        AssistantDialog& dialog = open();
        QCOMPARE(dialog.windowTitle(), QString("设计助手"));
        QCOMPARE(TextOf(dialog, "SupplyVoltage"), QString("10000"));
        QCOMPARE(TextOf(dialog, "SupplyCurrent"), QString("30"));
        QCOMPARE(TextOf(dialog, "CapacitorRating"), QString("1200"));
        QCOMPARE(TextOf(dialog, "CapacitorCapacitance"), QString("270000"));
        auto* kind = Child<QComboBox>(dialog, "CapacitorKind");
        QCOMPARE(kind->count(), kLastCapacitorKind - kFirstCapacitorKind + 1);
        QCOMPARE(kind->currentText(), Q(CapacitorKindCaption(4)));
        for (int wire = 0; wire < kCustomWire; ++wire) {
            auto* box = Child<QCheckBox>(dialog, qPrintable(QString("Wire_%1").arg(wire)));
            QVERIFY(box->isChecked());
            QCOMPARE(box->text(), Q(WireCaption(wire)));
        }
        QCOMPARE(TextOf(dialog, "Formers"), QString());
        QCOMPARE(TextOf(dialog, "RoomHeight"), QString());
        QVERIFY(!Child<QPushButton>(dialog, "UseDesign")->isEnabled());
        Click(dialog, "Close");
        QVERIFY(!dialog.isVisible());

        DesignInputs typed = OrdinaryDesign();
        typed.supplyVoltage = "9000";
        typed.capacitorKind = 2;
        Walk(*m_windows, typed, WalkTo::TheKind);
        m_windows->window(FormId::Form3).hide();
        AssistantDialog& again = open();
        QCOMPARE(&again, &dialog);
        QCOMPARE(TextOf(again, "SupplyVoltage"), QString("9000"));
        QCOMPARE(Child<QComboBox>(again, "CapacitorKind")->currentText(), Q(CapacitorKindCaption(2)));
        Click(again, "Close");
        m_windows->form1().hide();
    }

    // The answer lists the library's designs for the same inputs: each
    // row's figures as the library words them, the first one's reason
    // beneath, the count of what each rule dropped, and a sketch of each
    // coil, all to one scale.
    void aNarrowSearchListsTheLibrarysDesigns()
    {
        AssistantDialog& dialog = open();
        narrow(dialog);
        Click(dialog, "Search");
        auto* table = Child<QTableWidget>(dialog, "Proposals");
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, kSearchTimeoutMs);
        QVERIFY(!dialog.searching());

        const assistant::Suggestions expected = librarysAnswer();
        QCOMPARE(table->rowCount(), static_cast<int>(expected.proposals.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            const auto& proposal = expected.proposals[static_cast<std::size_t>(row)];
            const auto texts = assistant::TradeOffTexts(proposal.tradeOffs);
            for (std::size_t column = 0; column < texts.size(); ++column)
                QCOMPARE(table->item(row, static_cast<int>(column) + 1)->text(), Q(texts[column]));
            QCOMPARE(table->item(row, 1)->toolTip(), Q(proposal.reason));
            auto* sketch = qobject_cast<CoilSketch*>(table->cellWidget(row, 0));
            QVERIFY(sketch);
            QCOMPARE(sketch->outline().sphereDiameterM, proposal.outline.sphereDiameterM);
            QCOMPARE(sketch->pixelsPerMetre(), static_cast<CoilSketch*>(table->cellWidget(0, 0))->pixelsPerMetre());
            QVERIFY(sketch->pixelsPerMetre() > 0);
        }
        QCOMPARE(table->item(0, 2)->text(), Q(assistant::TradeOffTexts(expected.proposals[0].tradeOffs)[1]));
        QCOMPARE(Child<QLabel>(dialog, "Reason")->text(), Q(expected.proposals[0].reason));
        const QString summary = Child<QLabel>(dialog, "Summary")->text();
        QCOMPARE(summary, Q(assistant::SearchSummary(expected)));
        QVERIFY(summary.contains(Q(assistant::RuleName(assistant::Rule::PrimaryFit))));
        QCOMPARE(Child<QProgressBar>(dialog, "Progress")->value(), Child<QProgressBar>(dialog, "Progress")->maximum());
        QVERIFY(Child<QPushButton>(dialog, "UseDesign")->isEnabled());
        Click(dialog, "Close");
        m_windows->form1().hide();
    }

    // No capacitor at hand: its fields are set aside, and the answer says
    // which part to buy and how many, as the library does.
    void withCapacitorsToBuyItSaysWhatToBuy()
    {
        AssistantDialog& dialog = open();
        narrow(dialog);
        Click(dialog, "Buy");
        for (const char* name : {"CapacitorRating", "CapacitorCapacitance", "CapacitorKind"})
            QVERIFY(!Child<QWidget>(dialog, name)->isEnabled());
        Child<QLineEdit>(dialog, "CapacitorRating")->clear();
        Click(dialog, "Search");
        auto* purchase = Child<QLabel>(dialog, "Purchase");
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.searching() && purchase->isVisible(), kSearchTimeoutMs);
        assistant::TypedSuggestInputs typed;
        typed.wires = {kNarrowWire};
        typed.formers = "6.3 7.5";
        typed.buy = true;
        const Outcome<assistant::Suggestions> answer
            = assistant::Suggest(assistant::ReadTypedSuggestInputs(typed).value());
        QVERIFY(answer.ok() && answer.value().bank.purchase);
        QCOMPARE(purchase->text(), Q(*answer.value().bank.purchase));
        QVERIFY(!Child<QLabel>(dialog, "Problem")->isVisible());
        Click(dialog, "Buy");
        QVERIFY(Child<QWidget>(dialog, "CapacitorKind")->isEnabled());
        Click(dialog, "Close");
        m_windows->form1().hide();
    }

    // A whole search cancelled says so, and the dialog searches again.
    void cancellingLeavesTheDialogUsable()
    {
        AssistantDialog& dialog = open();
        Click(dialog, "Search");
        QVERIFY(dialog.searching());
        QVERIFY(!Child<QPushButton>(dialog, "Search")->isEnabled());
        Click(dialog, "Cancel");
        auto* problem = Child<QLabel>(dialog, "Problem");
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.searching(), kSearchTimeoutMs);
        QCOMPARE(problem->text(), QString("已取消搜索。"));
        QVERIFY(problem->isVisible());
        QVERIFY(Child<QPushButton>(dialog, "Search")->isEnabled());
        QVERIFY(!Child<QPushButton>(dialog, "Cancel")->isEnabled());
        QCOMPARE(Child<QTableWidget>(dialog, "Proposals")->rowCount(), 0);

        narrow(dialog);
        Click(dialog, "Search");
        QTRY_VERIFY_WITH_TIMEOUT(Child<QTableWidget>(dialog, "Proposals")->rowCount() > 0, kSearchTimeoutMs);
        QVERIFY(!problem->isVisible());
        Click(dialog, "Close");
        m_windows->form1().hide();
    }

    // Closing the dialog mid-search stops the search and waits for it; so
    // does ending the wizard with the search under way.
    void closingStopsTheSearch()
    {
        AssistantDialog& dialog = open();
        Click(dialog, "Search");
        QVERIFY(dialog.searching());
        Click(dialog, "Close");
        QVERIFY(!dialog.searching());
        QVERIFY(!dialog.isVisible());
        // What the stopped search still sent changes nothing.
        QCoreApplication::processEvents();
        QCOMPARE(Child<QTableWidget>(dialog, "Proposals")->rowCount(), 0);

        AssistantDialog& again = open();
        Click(again, "Search");
        QVERIFY(again.searching());
        m_windows.reset();
    }

    void aBadValueIsNamedAndNothingIsSearched_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("voltage") << "SupplyVoltage"
                                 << "abc"
                                 << "电源电压(V)应为数字，实际是文本";
        QTest::newRow("current") << "SupplyCurrent"
                                 << "-30"
                                 << "电源电流(mA)应大于 0，实际是 -30";
        QTest::newRow("former") << "Formers"
                                << "6.3 x"
                                << "骨架外径(cm)应为数字";
        QTest::newRow("room") << "RoomHeight"
                              << "高"
                              << "房间能容下的高度(cm)应为数字";
    }

    void aBadValueIsNamedAndNothingIsSearched()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        AssistantDialog& dialog = open();
        Child<QLineEdit>(dialog, qPrintable(field))->clear();
        Type(dialog, qPrintable(field), typed);
        Click(dialog, "Search");
        QVERIFY(!dialog.searching());
        auto* problem = Child<QLabel>(dialog, "Problem");
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().startsWith(named), qPrintable(problem->text()));
        QVERIFY(Child<QPushButton>(dialog, "Search")->isEnabled());
        QCOMPARE(Child<QTableWidget>(dialog, "Proposals")->rowCount(), 0);

        // Corrected, it searches.
        Child<QLineEdit>(dialog, qPrintable(field))->clear();
        narrow(dialog);
        Click(dialog, "Search");
        QTRY_VERIFY_WITH_TIMEOUT(Child<QTableWidget>(dialog, "Proposals")->rowCount() > 0, kSearchTimeoutMs);
        QVERIFY(!problem->isVisible());
        Click(dialog, "Close");
        m_windows->form1().hide();
    }

    // No wire chosen is said too.
    void noWireIsNamed()
    {
        AssistantDialog& dialog = open();
        for (int wire = 0; wire < kCustomWire; ++wire)
            Click(dialog, qPrintable(QString("Wire_%1").arg(wire)));
        Click(dialog, "Search");
        QVERIFY(!dialog.searching());
        QVERIFY(Child<QLabel>(dialog, "Problem")->text().startsWith("漆包线"));
        Click(dialog, "Close");
        m_windows->form1().hide();
    }

    // The design chosen (the second row) fills the steps as a design file
    // opened does: the drawing alone, with the library's L1, C1 and C2 for
    // it, and the design not yet saved.
    void theChosenDesignFillsTheSteps()
    {
        AssistantDialog& dialog = open();
        narrow(dialog);
        Click(dialog, "Search");
        auto* table = Child<QTableWidget>(dialog, "Proposals");
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 1, kSearchTimeoutMs);
        const int row = table->rowCount() - 1;
        QTableWidgetItem* item = table->item(row, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        QCOMPARE(table->currentRow(), row);

        const assistant::Suggestions expected = librarysAnswer();
        QCOMPARE(Child<QLabel>(dialog, "Reason")->text(), Q(expected.proposals[static_cast<std::size_t>(row)].reason));
        const DesignInputs& chosen = expected.proposals[static_cast<std::size_t>(row)].design;
        const DesignResult computed = RunDesign(chosen);

        Click(dialog, "UseDesign");
        QCOMPARE(VisibleWindows(), QStringList {"Form4"});
        QWidget& drawing = m_windows->window(FormId::Form4);
        QCOMPARE(TextOf(drawing, "PL1"), Q(computed.design.drawing().l1));
        QCOMPARE(TextOf(drawing, "PC1"), Q(computed.design.drawing().c1));
        QCOMPARE(TextOf(drawing, "PC2"), Q(computed.design.drawing().c2));
        QCOMPARE(m_windows->design().Typed(), chosen);
        CompareWithDesign(*m_windows, m_windows->design());
        QVERIFY(m_windows->unsavedChanges());
        QVERIFY(m_windows->designFile().isEmpty());
    }

private:
    // Step 1 shown, its assistant opened by a click.
    AssistantDialog& open()
    {
        Form1& step1 = m_windows->form1();
        step1.show();
        Click(step1, "Assistant");
        auto* dialog = step1.findChild<AssistantDialog*>("AssistantDialog");
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            qFatal("the assistant did not open");
        return *dialog;
    }

    // Two formers and one wire: a quick search with two designs.
    static void narrow(AssistantDialog& dialog)
    {
        for (int wire = 0; wire < kCustomWire; ++wire) {
            auto* box = Child<QCheckBox>(dialog, qPrintable(QString("Wire_%1").arg(wire)));
            if (box->isChecked() != (wire == kNarrowWire))
                Click(dialog, qPrintable(box->objectName()));
        }
        Child<QLineEdit>(dialog, "Formers")->clear();
        Type(dialog, "Formers", "6.3 7.5");
        for (const char* name : {"SupplyVoltage", "SupplyCurrent", "CapacitorRating", "CapacitorCapacitance"})
            Child<QLineEdit>(dialog, name)->clear();
        Type(dialog, "SupplyVoltage", "10000");
        Type(dialog, "SupplyCurrent", "30");
        Type(dialog, "CapacitorRating", "1200");
        Type(dialog, "CapacitorCapacitance", "270000");
    }

    // The library's answer for the narrowed inputs.
    static assistant::Suggestions librarysAnswer()
    {
        assistant::TypedSuggestInputs typed;
        typed.wires = {kNarrowWire};
        typed.formers = "6.3 7.5";
        const auto read = assistant::ReadTypedSuggestInputs(typed);
        if (!read.ok())
            qFatal("%s", read.fault().message.c_str());
        const Outcome<assistant::Suggestions> answer = assistant::Suggest(read.value());
        if (!answer.ok())
            qFatal("%s", answer.fault().message.c_str());
        return answer.value();
    }
};

COIL_GUI_TEST_MAIN(AssistantDialogTest)
#include "assistantdialog_test.moc"
