#pragma once

#include "design/report/bangplot.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;

// A plot plan (design/report/bangplot.h) laid into a rectangle: for the
// analysis window and the printed sheet alike.
namespace coil {

// Where a plot's panels lie in a rectangle, and its x axis in it.
struct BangPlotFrame {
    std::vector<QRectF> panels; // the plotting areas, top to bottom
    double xMax = 0;
    double xAt(double x) const;
};

// The font measured as `device` sets it (a PDF's resolution is not the
// screen's); none: the screen's.
BangPlotFrame FrameBangPlot(
    const QRectF& area, const BangPlot& plot, const QFont& font, QPaintDevice* device = nullptr);

// A label of a plot and the box its text stands in.
struct PlotLabel {
    enum class Kind { PanelTitle, YTick, XTick, XTitle, Notch };
    Kind kind;
    QString text;
    QRectF box;
};

// Every label the plan shows in `area`, measured as `device` sets `font`.
std::vector<PlotLabel> LayOutPlotLabels(
    const QRectF& area, const BangPlot& plot, const QFont& font, QPaintDevice* device = nullptr);

// Paints the plan into `area` with `font` for its labels.
void PaintBangPlot(QPainter& painter, const QRectF& area, const BangPlot& plot, const QFont& font);

} // namespace coil
