// The bang as painted for the window and the sheet: each panel shows its
// trace in its colour, and every notch is marked at its time.
#include "design/analysis/operation.h"
#include "gui_fixture.h"
#include "windows/bangpainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace coil;
using namespace coil::test;

namespace {

bang::Bang OrdinaryBang()
{
    bang::CoupledCircuits c;
    c.primaryCapacitanceF = 28.65e-9;
    c.secondaryInductanceH = 44.37e-3;
    c.secondaryCapacitanceF = 19.36e-12;
    c.primaryInductanceH = c.secondaryInductanceH * c.secondaryCapacitanceF / c.primaryCapacitanceF;
    c.primaryResistanceOhm = 0.25;
    c.coupling = 0.138;
    c.firingVoltageV = 13533;
    return bang::SimulateBang(c).value();
}

// The voltage along the ordinary winding at the bang's peak, nearly straight.
BangPlot OrdinaryWinding()
{
    WindingFigures winding;
    winding.windingHeightCm = 50;
    for (int k = 1; k <= 40; ++k)
        winding.jointKV.push_back(497.2 * std::pow(k / 40.0, 1.1));
    return PlanWindingPlot(winding);
}

int CountColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 60)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < tolerance)
                ++count;
        }
    return count;
}

// The voltage along a winding 50 cm high rising to 4960 kV at the top: y
// labels of four digits, the widest a coil gives.
BangPlot TallWindingPlot()
{
    WindingFigures winding;
    winding.windingHeightCm = 50;
    for (int k = 1; k <= 40; ++k)
        winding.jointKV.push_back(4960.0 * k / 40);
    return PlanWindingPlot(winding);
}

// The bang with a third panel beneath, as a plot of more panels would have.
BangPlot ThreePanels()
{
    BangPlot plot = PlanBangPlot(OrdinaryBang());
    plot.panels.push_back(plot.panels.front());
    plot.panels.back().title = "第三幅 (kV)";
    return plot;
}

// A device of `dpi` dots an inch, to measure type on as a page or a screen
// sets it.
QImage DeviceAt(double dpi)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    return device;
}

} // namespace

class BangViewTest : public QObject {
    Q_OBJECT
private slots:
    void tracesAndNotchesWhereTheyBelong()
    {
        const BangPlot plot = PlanBangPlot(OrdinaryBang());
        QImage image(900, 420, QImage::Format_RGB32);
        image.fill(Qt::white);
        QFont font = QApplication::font();
        {
            QPainter painter(&image);
            PaintBangPlot(painter, QRectF(0, 0, 900, 420), plot, font);
        }
        if (qEnvironmentVariableIsSet("COIL_KEEP_PICTURES"))
            image.save(qEnvironmentVariable("COIL_KEEP_PICTURES") + "/bang.png");
        const BangPlotFrame frame = FrameBangPlot(QRectF(0, 0, 900, 420), plot, font);
        QCOMPARE(frame.panels.size(), std::size_t(2));
        // The primary's copper in the upper panel only, the secondary's blue
        // in the lower only.
        const QRect upper = frame.panels[0].toAlignedRect().adjusted(2, 2, -2, -2);
        const QRect lower = frame.panels[1].toAlignedRect().adjusted(2, 2, -2, -2);
        QVERIFY(CountColour(image, upper, QColor(200, 90, 20)) > 500);
        QCOMPARE(CountColour(image, lower, QColor(200, 90, 20)), 0);
        QVERIFY(CountColour(image, lower, QColor(30, 80, 170)) > 500);
        QCOMPARE(CountColour(image, upper, QColor(30, 80, 170)), 0);
        // Each notch's dashed line at its time, through both panels.
        QVERIFY(!plot.notches.empty());
        for (const PlotTick& notch : plot.notches) {
            const int x = static_cast<int>(std::floor(frame.xAt(notch.value)));
            for (const QRect& panel : {upper, lower}) {
                const QRect column(x - 1, panel.top(), 3, panel.height());
                QVERIFY2(CountColour(image, column, QColor(150, 20, 20), 90) > panel.height() / 6,
                    qPrintable(QString("notch %1 at x %2").arg(QString::fromStdString(notch.label)).arg(x)));
            }
        }
    }

    // No label of a plot runs into another, at the axes' corner least of
    // all, where the lowest y label and the first x label meet: on the
    // printed sheet (1200 dots an inch, its 6.5 pt type), in the analysis
    // window and at the least height the window gives a plot. Where there
    // is room, every tick keeps its label.
    void labelsStandClearOfEachOther_data()
    {
        QTest::addColumn<QString>("plot");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSizeF>("size"); // mm on the sheet, pixels on a screen
        QTest::addColumn<bool>("roomy");
        for (const char* plot : {"bang", "winding", "tall winding", "three panels"}) {
            const bool twoPanels = QByteArray(plot) == "bang";
            const bool threePanels = QByteArray(plot) == "three panels";
            const double sheetHeight = 32.0 * (threePanels ? 3 : twoPanels ? 2 : 1) + 12;
            QTest::addRow("%s on the sheet", plot) << plot << 1200.0 << QSizeF(186, sheetHeight) << true;
            QTest::addRow("%s in the window", plot) << plot << 96.0 << QSizeF(900, 420) << true;
            QTest::addRow("%s at the window's least", plot) << plot << 96.0 << QSizeF(420, 212) << false;
        }
    }
    void labelsStandClearOfEachOther()
    {
        QFETCH(QString, plot);
        QFETCH(double, dpi);
        QFETCH(QSizeF, size);
        QFETCH(bool, roomy);
        const BangPlot planned = plot == "bang" ? PlanBangPlot(OrdinaryBang())
            : plot == "winding"                 ? OrdinaryWinding()
            : plot == "tall winding"            ? TallWindingPlot()
                                                : ThreePanels();
        QImage device = DeviceAt(dpi);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(dpi > 600 ? 6.5 : 9);
        const double scale = dpi > 600 ? dpi / 25.4 : 1; // dots a unit of `size`
        const QRectF area(0, 0, size.width() * scale, size.height() * scale);
        const std::vector<PlotLabel> labels = LayOutPlotLabels(area, planned, font, &device);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].box.intersects(labels[j].box),
                    qPrintable(QStringLiteral("\"%1\" runs into \"%2\"").arg(labels[i].text, labels[j].text)));

        const auto shown = [&labels](PlotLabel::Kind kind, const std::string& text) {
            return std::count_if(labels.begin(), labels.end(), [&](const PlotLabel& label) {
                return label.kind == kind && label.text == QString::fromStdString(text);
            });
        };
        for (const PlotPanel& panel : planned.panels)
            QCOMPARE(shown(PlotLabel::Kind::PanelTitle, panel.title), 1);
        QCOMPARE(shown(PlotLabel::Kind::XTitle, planned.xTitle), 1);
        QVERIFY(shown(PlotLabel::Kind::XTick, "0") == 1);
        if (!roomy)
            return;
        for (const PlotPanel& panel : planned.panels)
            for (const PlotTick& tick : panel.yTicks)
                QVERIFY2(shown(PlotLabel::Kind::YTick, tick.label) > 0, tick.label.c_str());
        for (const PlotTick& tick : planned.xTicks)
            QVERIFY2(shown(PlotLabel::Kind::XTick, tick.label) == 1, tick.label.c_str());
    }
};

COIL_GUI_TEST_MAIN(BangViewTest)
#include "bangview_test.moc"
