// The analysis dialog as a user at a laptop meets it: it opens within the
// screen, keeps lines of figures at its least size, keeps its figures and
// plots, greyed, while a number is typed through texts that are not yet one,
// and says whose figures it shows after a design is reopened with values
// that cannot be used. Run on two screens side by side (screens.json): a
// 1366 × 768 laptop and a 1920 × 1080 desk.
#include "design/format/design_json.h"
#include "gui_fixture.h"
#include "ordinary_design.h"
#include "windows/form1.h"
#include "windows/form4.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cmath>

using namespace coil;
using namespace coil::test;

namespace {

// The bang's primary trace, in its copper, as painted on the plot.
constexpr QRgb kCopper = qRgb(200, 90, 20);

int CopperPixels(QWidget& plot)
{
    const QImage image = plot.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - qRed(kCopper)) + std::abs(c.green() - qGreen(kCopper))
                    + std::abs(c.blue() - qBlue(kCopper))
                < 60)
                ++count;
        }
    return count;
}

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    qFatal("no screen %s: run with QT_QPA_PLATFORM=offscreen:configfile=tests/screens.json", qPrintable(name));
}

// Where a control lies within the dialog, shown or keeping its room hidden,
// to see that nothing moves.
QRect PlaceIn(QWidget& dialog, QWidget* control)
{
    return QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
}

// A message or note as tall as its lines at the width it has, measured as
// the label measures text, and no taller by as much as a line.
bool AsTallAsItsLines(QLabel* label)
{
    const int lines = label->fontMetrics()
                          .boundingRect(QRect(0, 0, label->contentsRect().width(), QWIDGETSIZE_MAX), Qt::TextWordWrap,
                              label->text())
                          .height()
        + label->contentsMargins().top() + label->contentsMargins().bottom();
    return label->height() >= lines && label->height() < lines + label->fontMetrics().lineSpacing();
}

} // namespace

class AnalysisDialogTest : public WindowTest {
    Q_OBJECT
private slots:
    // On a laptop's screen the whole dialog is on it, inputs, plots and 关闭
    // included; on a larger one it opens at its own size.
    void opensWithinTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("ownSize");
        QTest::newRow("laptop") << "laptop" << false;
        QTest::newRow("desk") << "desk" << true;
    }
    void opensWithinTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(bool, ownSize);
        QScreen* on = ScreenNamed(screen);
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        Form4& drawing = m_windows->form4();
        drawing.setScreen(on);
        drawing.move(on->availableGeometry().topLeft() + QPoint(30, 30));
        QCOMPARE(drawing.screen(), on);
        QDialog* dialog = openAnalysis();
        Click(*dialog, "Running");
        QVERIFY2(on->availableGeometry().contains(dialog->frameGeometry()),
            qPrintable(QString("%1 × %2 at %3, %4")
                           .arg(dialog->frameGeometry().width())
                           .arg(dialog->frameGeometry().height())
                           .arg(dialog->frameGeometry().x())
                           .arg(dialog->frameGeometry().y())));
        // Every input whole in view too, the last of each group included.
        for (const char* name :
            {"Close", "AnalysisText", "BangPlot", "WindingPlot", "PrimaryConductorDiameter", "MeasuredBareFrequency"}) {
            QWidget* control = Child(*dialog, name);
            QVERIFY2(control->isVisible(), name);
            QVERIFY2(dialog->rect().contains(PlaceIn(*dialog, control)), name);
            QVERIFY2(control->visibleRegion().boundingRect() == control->rect(), name);
        }
        if (ownSize)
            QCOMPARE(dialog->size(), QSize(1080, 860));
        Click(*dialog, "Close");
        drawing.hide();
    }

    // Made as small as it goes, with a value that cannot be used and the
    // running coil's plots, the dialog still shows lines of figures, the
    // plots and the line over the figures, each whole.
    void theFiguresKeepTheirLinesAtTheLeastSize()
    {
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QDialog* dialog = openAnalysis();
        Click(*dialog, "Running");
        auto* base = Child<QLineEdit>(*dialog, "BaseHeight");
        base->selectAll();
        TypeInto(base, "abc");
        dialog->resize(dialog->minimumSizeHint());
        QApplication::processEvents();
        auto* text = Child<QTextBrowser>(*dialog, "AnalysisText");
        const int lines = text->viewport()->height() / text->fontMetrics().lineSpacing();
        QVERIFY2(lines >= 8, qPrintable(QString("%1 lines of figures").arg(lines)));
        for (const char* name : {"BangPlot", "WindingPlot", "StaleFigures", "Close"}) {
            QWidget* control = Child(*dialog, name);
            QVERIFY2(control->isVisible(), name);
            QVERIFY2(control->height() >= control->minimumSizeHint().height(), name);
            QVERIFY2(dialog->rect().contains(PlaceIn(*dialog, control)), name);
        }
        QTRY_VERIFY(AsTallAsItsLines(Child<QLabel>(*dialog, "StaleFigures")));
        Click(*dialog, "Close");
        m_windows->form4().hide();
    }

    // A number typed a key at a time passes through texts that are not yet
    // one: meanwhile the last usable figures and plots stay, greyed under
    // the line that says so, and nothing in the dialog moves.
    void typingThroughAnIncompleteNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stale"); // for each key: 1 stale, 0 not
        QTest::addColumn<QString>("messageName");
        QTest::newRow("an operation value") << "GapSpacing"
                                            << "0.8"
                                            << "110"
                                            << "OperationProblem";
        QTest::newRow("a construction value") << "BaseHeight"
                                              << "1e2"
                                              << "010"
                                              << "ConstructionProblem";
    }
    void typingThroughAnIncompleteNumber()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stale);
        QFETCH(QString, messageName);
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QDialog* dialog = openAnalysis();
        Click(*dialog, "Running");
        auto* text = Child<QTextBrowser>(*dialog, "AnalysisText");
        auto* note = Child<QLabel>(*dialog, "StaleFigures");
        QWidget* bang = Child(*dialog, "BangPlot");
        QApplication::processEvents();
        QVERIFY(CopperPixels(*bang) > 100);
        auto* edit = Child<QLineEdit>(*dialog, qPrintable(field));
        // The field's group too: its message keeps its room.
        const QList<QWidget*> watched {
            text, note, bang, Child(*dialog, "WindingPlot"), Child(*dialog, "Close"), edit, edit->parentWidget()};
        // The inputs' pane scrolls the field into view as it takes the
        // focus; from then on nothing may move.
        edit->setFocus();
        edit->selectAll();
        QApplication::processEvents();
        QList<QRect> places;
        for (QWidget* control : watched)
            places << PlaceIn(*dialog, control);

        QString usable = text->toPlainText();
        for (int i = 0; i < typed.size(); ++i) {
            const QString step = typed.left(i + 1);
            TypeInto(edit, typed.mid(i, 1));
            QApplication::processEvents();
            const bool greyed = stale[i] == '1';
            // The running's figures stay on the card all along.
            QVERIFY2(text->toPlainText().contains("6 火花隙"), qPrintable(step));
            QCOMPARE(note->isVisible(), greyed);
            QCOMPARE(text->property("stale").toBool(), greyed);
            if (greyed) {
                QVERIFY2(!note->text().isEmpty(), qPrintable(step));
                // The message under the fields, whole in view.
                auto* message = Child<QLabel>(*dialog, qPrintable(messageName));
                QVERIFY2(message->isVisible(), qPrintable(step));
                QCOMPARE(message->visibleRegion().boundingRect(), message->rect());
                QCOMPARE(text->toPlainText(), usable);
                QCOMPARE(CopperPixels(*bang), 0);
            } else {
                usable = text->toPlainText();
                QVERIFY2(CopperPixels(*bang) > 100, qPrintable(step));
            }
            for (int k = 0; k < watched.size(); ++k)
                QVERIFY2(PlaceIn(*dialog, watched[k]) == places[k],
                    qPrintable(step + ": " + watched[k]->objectName() + " moved"
                        + QString(" %1,%2 %3x%4 -> %5,%6 %7x%8")
                              .arg(places[k].x())
                              .arg(places[k].y())
                              .arg(places[k].width())
                              .arg(places[k].height())
                              .arg(PlaceIn(*dialog, watched[k]).x())
                              .arg(PlaceIn(*dialog, watched[k]).y())
                              .arg(PlaceIn(*dialog, watched[k]).width())
                              .arg(PlaceIn(*dialog, watched[k]).height())));
        }
        QCOMPARE(edit->text(), typed);
        Click(*dialog, "Close");
        m_windows->form4().hide();
    }

    // A design reopened with a construction value and an operation value
    // that cannot be used never had a usable one of its own: the figures are
    // the defaults', and the line says so. The messages and the line are as
    // tall as their lines.
    // The strike rail and the room, typed in their own group: a value that
    // cannot be used is told under them, not under the structure; typed
    // right, the card's details say how far each moves the resonance.
    void theRailAndTheRoomAreToldUnderTheirFields()
    {
        m_windows->form1().show();
        Walk(*m_windows, OrdinaryDesign(), WalkTo::Drawing);
        QDialog* dialog = openAnalysis();
        auto* place = Child<QLabel>(*dialog, "PlaceProblem");
        auto* problem = Child<QLabel>(*dialog, "ConstructionProblem");
        Type(*dialog, "CeilingHeight", "abc");
        QTRY_VERIFY(place->isVisible());
        QVERIFY2(place->text().startsWith("天花板离地面的高度(cm)应为数字"), qPrintable(place->text()));
        QVERIFY(!problem->isVisible());
        Child<QLineEdit>(*dialog, "CeilingHeight")->clear();
        Type(*dialog, "CeilingHeight", "250");
        QTRY_VERIFY(!place->isVisible());
        Click(*dialog, "Details");
        QTRY_VERIFY(
            Child<QTextBrowser>(*dialog, "AnalysisText")->toPlainText().contains("房间（天花板和墙）使谐振频率变化"));
        Click(*dialog, "Close");
        m_windows->form4().hide();
    }

    void aReopenedDesignSaysItsFiguresAreTheDefaults()
    {
        DesignInputs in = OrdinaryDesign();
        ConstructionInputs built;
        built.baseHeight = "abc";
        built.topLoadGap = "10";
        in.construction = built;
        OperationInputs running;
        running.staticGaps = "0";
        in.operation = running;
        QTemporaryDir folder;
        const QString path = folder.filePath("reopened.coil.json");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(DesignFileText(in)));
        }
        m_windows->form1().show();
        QVERIFY(m_windows->openDesign(path, m_windows->form1()));
        // Walked to the drawing with its buttons alone: every text is there.
        DesignInputs clicks;
        clicks.capacitorKind = in.capacitorKind;
        Walk(*m_windows, clicks, WalkTo::Drawing);
        QDialog* dialog = openAnalysis();
        auto* note = Child<QLabel>(*dialog, "StaleFigures");
        auto* problem = Child<QLabel>(*dialog, "ConstructionProblem");
        auto* operationProblem = Child<QLabel>(*dialog, "OperationProblem");
        for (QLabel* label : {note, problem, operationProblem}) {
            QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
            QTRY_VERIFY2(AsTallAsItsLines(label),
                qPrintable(QString("%1: %2 px high at %3 px wide")
                               .arg(label->objectName())
                               .arg(label->height())
                               .arg(label->width())));
        }
        QCOMPARE(note->text(),
            QString("以下是默认结构的结果，运行情况按默认的运行方式计算：上面的实际结构和运行方式改好之前，它们不随"
                    "输入改变。"));
        QVERIFY2(problem->text().startsWith("次级下端离地面的高度(cm)应为数字"), qPrintable(problem->text()));
        QVERIFY2(operationProblem->text().startsWith("静态火花隙的间隙个数"), qPrintable(operationProblem->text()));
        Click(*dialog, "Close");
        m_windows->form4().hide();
    }

private:
    // The analysis opened from the drawing, shown.
    QDialog* openAnalysis()
    {
        Click(m_windows->form4(), "AnalysisButton");
        auto* dialog = m_windows->form4().findChild<QDialog*>("Analysis");
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            qFatal("the analysis did not open");
        return dialog;
    }
};

COIL_GUI_TEST_MAIN(AnalysisDialogTest)
#include "analysisdialog_test.moc"
