#pragma once

#include "design/analysis/bang.h"
#include "design/analysis/operation.h"

#include <string>
#include <vector>

// One bang as a builder would rather look at it than read it: the bank's
// voltage and the top's voltage against time, one panel above the other on
// a shared time axis, the notches marked where the gap may quench. The plan
// is plain data (what to draw, in the plot's own units); a painter lays it
// into a rectangle.
namespace coil {

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotTick {
    double value = 0;
    std::string label;
};

struct PlotPanel {
    std::string title; // names the trace and its unit
    std::vector<PlotPoint> trace; // time (µs), voltage (kV)
    double yMax = 0; // the axis runs from yMin to yMax
    double yMin = 0; // −yMax for a trace that swings both ways
    std::vector<PlotTick> yTicks;
};

struct BangPlot {
    std::vector<PlotPanel> panels; // the primary's, then the secondary's
    double xMax = 0; // µs, the axis from 0
    std::vector<PlotTick> xTicks;
    std::string xTitle;
    // Where the gap may quench, with a short label ("1" for the first).
    std::vector<PlotTick> notches;
};

// "Nice" axis steps: 1, 2 or 5 times a power of ten, about `count` of them
// up to `span`.
double NiceStep(double span, int count);

BangPlot PlanBangPlot(const bang::Bang& bang);

// The bank's voltage over the last mains cycles of the second after
// switch-on, against the time from the first of them (ms), each firing
// marked: what the gap really does as the supply charges the bank.
BangPlot PlanChargingPlot(const charging::Charging& charging);

// The voltage along the winding at the bang's peak against the height above
// its grounded lower end, in the same form: one panel, no notches.
BangPlot PlanWindingPlot(const WindingFigures& winding);

} // namespace coil
