// What a user sees and reaches: pictures in colour, captions whole and clear
// of each other, the keyboard's way through the drawing, and the whole of a
// long value on demand.
#include "design/analysis/analysis.h"
#include "design/text/numtext.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/controls.h"
#include "windows/form1.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form6.h"
#include "windows/widgets.h"
#include "windows/windowset.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <QToolTip>

#include <algorithm>

using namespace coil;
using namespace coil::test;

namespace {

// The tooltip a user gets while the mouse rests on the middle of `widget`.
QString TooltipOf(QWidget* widget)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(a tooltip that does not go away)");
    QWidget* target = widget;
    if (auto* box = qobject_cast<QAbstractScrollArea*>(widget))
        target = box->viewport();
    const QPoint middle = target->rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, target->mapToGlobal(middle));
    QApplication::sendEvent(target, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QRect InWindow(QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

} // namespace

class LookTest : public WindowTest {
    Q_OBJECT
private slots:
    // The custom diameter's field takes every click on it, and the wire
    // frame's border runs above the first row of captions.
    void wireOptionsStayClearOfTheirNeighbours()
    {
        Form1& form = m_windows->form1();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Click(form, "Option1_7");
        const QRect ww = InWindow(Child(form, "WW"));
        for (int i = 0; i < kWireCount; ++i) {
            auto* option = Child<QRadioButton>(form, qPrintable(QString("Option1_%1").arg(i)));
            QVERIFY2(!option->geometry().intersects(ww), qPrintable(option->objectName()));
            // The caption fits beside its indicator.
            QVERIFY(option->fontMetrics().horizontalAdvance(option->text()) + 20 <= option->width());
        }
        QWidget* frame = Child(form, "Frame1");
        const int border = frame->y() + frame->fontMetrics().height() / 2;
        QVERIFY(border < Child(form, "Option1_0")->y());

        const QPoint corner = ww.topLeft() + QPoint(2, 2);
        QWidget* under = form.childAt(corner);
        QCOMPARE(under, Child(form, "WW"));
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&form, corner));
        QVERIFY(Child<QRadioButton>(form, "Option1_7")->isChecked());
        QCOMPARE(TextOf(form, "WW"), QString());
        form.hide();
    }

    // A disabled frame greys its option buttons, never its photographs.
    void capacitorPhotographsKeepTheirColours()
    {
        Form3& form = m_windows->form3();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Child(form, "Frame1")->isEnabled());
        QList<QImage> disabled;
        for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind)
            disabled << Child(form, qPrintable(QString("Image%1").arg(kind)))->grab().toImage();
        Click(form, "Command1");
        QVERIFY(Child(form, "Frame1")->isEnabled());
        for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind)
            QCOMPARE(Child(form, qPrintable(QString("Image%1").arg(kind)))->grab().toImage(), disabled[kind - 1]);
        form.hide();
    }

    // The instruction fits its box at the window's own size, with room
    // between its lines, and its box keeps clear of the other controls.
    void theInstructionIsReadAtTheWindowsSize()
    {
        Form3& form = m_windows->form3();
        auto* label = Child<Caption>(form, "Label1");
        QVERIFY(label->linePitch() > 1);
        QCOMPARE(label->font().pointSize(), form.font().pointSize());
        for (const std::string_view text : {kBankInstruction, kChooseKindInstruction})
            QVERIFY(
                CaptionHeight(label->font(), FromView(text), label->width(), label->linePitch()) <= label->height());
        for (QWidget* other : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != label && other->isVisibleTo(&form))
                QVERIFY2(!other->geometry().intersects(label->geometry()), qPrintable(other->objectName()));
    }

    // The parameter sheet's note and the capacitor kinds' captions read at
    // their windows' size, a line and a fifth apart, without being shrunk,
    // and their boxes keep clear of everything beside them.
    void longerCaptionsReadAtTheWindowsSize()
    {
        Form6& sheet = m_windows->form6();
        auto* note = Child<Caption>(sheet, "Label8");
        QCOMPARE(note->linePitch(), kReadingPitch);
        QCOMPARE(note->font().pointSize(), sheet.font().pointSize());
        QVERIFY(CaptionHeight(note->font(), note->text(), note->width(), kReadingPitch) <= note->height());
        for (QWidget* other : sheet.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != note)
                QVERIFY2(!other->geometry().intersects(note->geometry()), qPrintable(other->objectName()));

        Form3& bank = m_windows->form3();
        QWidget* frame = Child(bank, "Frame1");
        for (int kind = kFirstCapacitorKind; kind <= kLastCapacitorKind; ++kind) {
            auto* option = Child<CaptionRadioButton>(bank, qPrintable(QString("Option2_%1").arg(kind)));
            QCOMPARE(option->linePitch(), kReadingPitch);
            const QRect caption = option->captionRect();
            QVERIFY2(CaptionHeight(option->font(), option->text(), caption.width(), kReadingPitch) <= caption.height(),
                qPrintable(option->objectName()));
            QVERIFY(frame->rect().contains(option->geometry()));
            for (QWidget* other : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != option)
                    QVERIFY2(!other->geometry().intersects(option->geometry()),
                        qPrintable(option->objectName() + " and " + other->objectName()));
        }
    }

    // Tab goes on from the multi-line boxes, through the whole order of the
    // drawing's fields and its button, and round again.
    void tabWalksTheDrawing()
    {
        walkToTheDrawing();
        Form4& drawing = m_windows->form4();
        QWidget* first = Child(drawing, "Text2");
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QStringList order {first->objectName()};
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
            QStringList({"Text2", "Text3", "Text4", "Text5", "PL1", "PC1", "PL2", "PC2", "zjv", "Text6", "Text7",
                "Command1", "AnalysisButton", "SaveDesign", "ExportSheet", "Text2"}));
        QCOMPARE(Child<QPlainTextEdit>(drawing, "zjv")->toPlainText().count('\t'), 0);
    }

    // The fixed-width fields keep their texts; a tooltip gives the whole of a
    // text they cut, and the text can be selected and copied.
    void longValuesAreWholeOnDemand()
    {
        walkToTheDrawing();
        // The sheet is hidden by now: shown again beside the drawing.
        Form6& sheet = m_windows->form6();
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(TooltipOf(Child(sheet, "PL2")), QString("26.070352183064"));
        QCOMPARE(TooltipOf(Child(sheet, "PC2")), QString("28647.8227654699"));
        QCOMPARE(TooltipOf(Child(sheet, "PL1")), QString()); // "44367.86" fits

        Form4& drawing = m_windows->form4();
        QCOMPARE(TooltipOf(Child(drawing, "Text7")), QString("外径 50.0565859985352cm"));
        QCOMPARE(TooltipOf(Child(drawing, "Text2")), QString("匝间距 1.90282928705215cm"));
        QCOMPARE(TooltipOf(Child(drawing, "Text3")), QString()); // the wire's caption shows whole
        const QStringList candidates = TooltipOf(Child(drawing, "zjv")).split('\n');
        QCOMPARE(candidates.size(), 10);
        QCOMPARE(candidates.first(), QString("匝数[ 1]匝间距[ 3955.67482910156cm]"));
        QCOMPARE(candidates.last(), QString("匝数[ 10]匝间距[ 1.90282928705215cm]"));

        QWidget* pl2 = Child(drawing, "PL2");
        pl2->setFocus();
        QTest::keyClick(pl2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pl2, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("26.070352183064"));
        auto* zjv = Child<QPlainTextEdit>(drawing, "zjv");
        zjv->setFocus();
        QTest::keyClick(zjv, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(zjv, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), zjv->toPlainText());
        QVERIFY(QApplication::clipboard()->text().endsWith("匝数[ 10]匝间距[ 1.90282928705215cm]或  "));
    }

    // The worked check, rounded for reading, in a dialog whose text copies.
    void theAnalysisShowsWhatTheDesignWillDo()
    {
        walkToTheDrawing();
        Click(m_windows->form4(), "AnalysisButton");
        auto* dialog = m_windows->form4().findChild<QDialog*>("Analysis");
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QString("设计分析"));
        auto* text = Child<QTextBrowser>(*dialog, "AnalysisText");
        Click(*dialog, "Details");
        // Each figure's name and its reading stand on one line, the warnings whole.
        const QStringList lines = text->toPlainText().split('\n');
        const auto shows = [&lines](const QString& name, const QString& reading) {
            for (const QString& line : lines)
                if (line.contains(name) && line.contains(reading))
                    return true;
            return false;
        };
        for (const auto& [name, reading] : {std::pair {"匝数", "1567 匝"}, {"漆包线长度", "492.4 m"},
                 {"自身电容（Medhurst）", "7.637 pF"}, {"谐振频率", "184.2 kHz"},
                 {"计入自身电容后的谐振频率", "152.7 kHz"}, {"计入自身电容后所需的初级电感 L2", "37.9 µH"},
                 {"电源峰值电压", "14142 V"}, {"电容组额定耐压", "10560 V"}, {"每次放电的能量", "2.865 J"},
                 {"电源功率", "300 VA"}, {"铜线长度（图纸上的匝数）", "9.434 m"}, {"需要串联 15 个", ""},
                 {"外径 50.06 cm 超出了图纸给出的外径上限 35 cm", ""}})
            QVERIFY2(shows(QString::fromUtf8(name), QString::fromUtf8(reading)), name);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), text->toPlainText());
        Click(*dialog, "Close");
        QVERIFY(!dialog->isVisible());
    }

    // The parameter sheet opens the analysis too, before the drawing is
    // opened: it shows what the first steps give and says in one line that
    // the drawing is still to come.
    void theSheetOpensTheAnalysisOfWhatIsKnown()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Sheet);
        Form6& sheet = m_windows->form6();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY(!m_windows->design().drawingOpened());
        QVERIFY(Child(sheet, "AnalysisButton")->isEnabled());
        Click(sheet, "AnalysisButton");
        auto* dialog = sheet.findChild<QDialog*>("Analysis");
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        Click(*dialog, "Details");
        const QStringList lines = Child<QTextBrowser>(*dialog, "AnalysisText")->toPlainText().split('\n');
        QCOMPARE(lines.first(), QString("设计还没有做完：图纸上的初级蚊香还没有算出，下面是前面各步已经算出的数值。"));
        const auto shows = [&lines](const QString& part) {
            return std::any_of(
                lines.begin(), lines.end(), [&part](const QString& line) { return line.contains(part); });
        };
        for (const char* part :
            {"谐振频率：184.2 kHz", "谐振频率（带顶端）：", "电源峰值电压：14142 V", "还没有打开图纸"})
            QVERIFY2(shows(QString::fromUtf8(part)), part);
        QVERIFY(!m_windows->design().drawingOpened());
        Click(*dialog, "Close");
        QVERIFY(!dialog->isVisible());
    }

    // How the coil is built is edited above the figures, which follow as the
    // user types; a value that cannot be read is named beside the fields
    // while the figures stay; the construction goes with the design.
    void theConstructionIsEditedBesideTheFigures()
    {
        walkToTheDrawing();
        QVERIFY(!m_windows->design().Typed().construction);
        Click(m_windows->form4(), "AnalysisButton");
        auto* dialog = m_windows->form4().findChild<QDialog*>("Analysis");
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        auto* text = Child<QTextBrowser>(*dialog, "AnalysisText");
        Click(*dialog, "Details");
        QCOMPARE(TextOf(*dialog, "BaseHeight"), QString("50"));
        QCOMPARE(TextOf(*dialog, "PrimaryHeight"), QString("0"));
        QVERIFY(Child<QCheckBox>(*dialog, "PrimaryInPlace")->isChecked());
        QVERIFY(!Child(*dialog, "ToroidMajorDiameter")->isEnabled());
        const auto shows = [&](const std::function<void(ConstructionInputs&)>& change) {
            ConstructionInputs in;
            change(in);
            const DesignAnalysis a = AnalyseDesign(m_windows->design(), ReadConstruction(in).value());
            return text->toPlainText().contains(
                "谐振频率（带顶端）：" + Q(ReadingOf(units::ToKilo(*a.field->frequencyHz), "kHz")));
        };
        QVERIFY(shows([](auto&) {}));

        auto* gap = Child<QLineEdit>(*dialog, "TopLoadGap");
        gap->selectAll();
        TypeInto(gap, "10");
        QVERIFY(shows([](auto& c) { c.topLoadGap = "10"; }));

        const QString before = text->toPlainText();
        auto* base = Child<QLineEdit>(*dialog, "BaseHeight");
        base->selectAll();
        TypeInto(base, "abc");
        auto* problem = Child<QLabel>(*dialog, "ConstructionProblem");
        QVERIFY(problem->isVisible());
        // Named by the field's label, never by a key of the design file.
        QVERIFY2(problem->text().startsWith("次级下端离地面的高度(cm)应为数字，实际是文本 \"abc\""),
            qPrintable(problem->text()));
        QVERIFY2(!problem->text().contains("construction"), qPrintable(problem->text()));
        QCOMPARE(text->toPlainText(), before);
        QVERIFY(Child(*dialog, "StaleFigures")->isVisible());
        QVERIFY(text->property("stale").toBool());
        // At the dialog's smallest size the message shows every line.
        dialog->resize(dialog->minimumSizeHint());
        QApplication::processEvents();
        base->selectAll();
        TypeInto(base, "一个很长的、不是数字的文本，它让提示在最窄的对话框中折成好几行，每一行都应看得见");
        QTRY_VERIFY(problem->height() >= problem->heightForWidth(problem->width()));
        QTRY_VERIFY(problem->geometry().bottom() <= problem->parentWidget()->contentsRect().bottom());
        base->selectAll();
        TypeInto(base, "30");
        QVERIFY(!problem->isVisible());
        QVERIFY(!Child(*dialog, "StaleFigures")->isVisible());
        QVERIFY(!text->property("stale").toBool());

        auto* shape = Child<QComboBox>(*dialog, "TopLoad");
        shape->setCurrentIndex(static_cast<int>(TopLoadShape::Toroid));
        emit shape->activated(static_cast<int>(TopLoadShape::Toroid));
        QVERIFY(Child(*dialog, "ToroidMajorDiameter")->isEnabled());
        QVERIFY2(problem->text().startsWith("环形顶端的外径(cm)应为数字，实际是空的文本"), qPrintable(problem->text()));
        Type(*dialog, "ToroidMajorDiameter", "45");
        Type(*dialog, "ToroidMinorDiameter", "12");
        QVERIFY(!problem->isVisible());
        QVERIFY(shows([](auto& c) {
            c.topLoadGap = "10";
            c.baseHeight = "30";
            c.topLoad = TopLoadShape::Toroid;
            c.majorDiameter = "45";
            c.minorDiameter = "12";
        }));

        // The primary wound from copper tube: no thicker than the drawn pitch.
        auto* conductor = Child<QLineEdit>(*dialog, "PrimaryConductorDiameter");
        conductor->selectAll();
        TypeInto(conductor, "25");
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().startsWith("初级导线（铜管）的直径(mm)应不大于图纸上蚊香的节距 20.03 mm"),
            qPrintable(problem->text()));
        conductor->selectAll();
        TypeInto(conductor, "8");
        QVERIFY(!problem->isVisible());
        QVERIFY(text->toPlainText().contains("初级导线（铜管）的直径：8 mm"));

        const std::optional<ConstructionInputs> kept = m_windows->design().Typed().construction;
        QVERIFY(kept);
        QCOMPARE(Q(kept->baseHeight), QString("30"));
        QCOMPARE(kept->topLoad, TopLoadShape::Toroid);
        Click(*dialog, "Close");
    }

private:
    // The ordinary design, clicked and typed through to the drawing.
    void walkToTheDrawing()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QCOMPARE(VisibleWindows(), QStringList {"Form4"});
        QVERIFY(QTest::qWaitForWindowExposed(&m_windows->form4()));
        m_windows->form4().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_windows->form4()));
    }
};

COIL_GUI_TEST_MAIN(LookTest)
#include "look_test.moc"
