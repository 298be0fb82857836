#include "design/report/bangplot.h"

#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>

namespace coil {

using namespace units;
namespace {

std::vector<PlotTick> Ticks(double from, double to, double step)
{
    std::vector<PlotTick> ticks;
    if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to))
        return ticks;
    for (double v = std::ceil(from / step) * step; v <= to * (1 + 1e-12); v += step) {
        const double value = std::fabs(v) < step * 1e-9 ? 0 : v;
        ticks.push_back({value, ReadingOf(value)});
    }
    return ticks;
}

PlotPanel Panel(std::string title, const std::vector<bang::Sample>& samples, double bang::Sample::*volts)
{
    PlotPanel panel;
    panel.title = std::move(title);
    double largest = 0;
    for (const bang::Sample& s : samples) {
        const double kv = ToKilo(s.*volts);
        panel.trace.push_back({ToMicro(s.timeS), kv});
        largest = std::max(largest, std::fabs(kv));
    }
    const double step = NiceStep(largest, 2);
    panel.yMax = std::max(step, std::ceil(largest / step) * step);
    panel.yMin = -panel.yMax;
    panel.yTicks = Ticks(-panel.yMax, panel.yMax, step);
    return panel;
}

} // namespace

double NiceStep(double span, int count)
{
    if (!(span > 0) || !std::isfinite(span) || count < 1)
        return 1;
    const double rough = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power * (1 + 1e-12))
            return factor * power;
    return 10 * power;
}

BangPlot PlanBangPlot(const bang::Bang& bang)
{
    BangPlot plot;
    plot.panels.push_back(Panel("初级电容上的电压 (kV)", bang.samples, &bang::Sample::primaryVoltageV));
    plot.panels.push_back(Panel("次级顶端的电压 (kV)", bang.samples, &bang::Sample::secondaryVoltageV));
    plot.xTitle = "点火后的时间 (µs)";
    const double step = NiceStep(ToMicro(bang.endS), 6);
    plot.xMax = std::max(step, std::ceil(ToMicro(bang.endS) / step - 1e-9) * step);
    plot.xTicks = Ticks(0, plot.xMax, step);
    for (std::size_t i = 0; i < bang.notches.size(); ++i)
        plot.notches.push_back({ToMicro(bang.notches[i].timeS), std::to_string(i + 1)});
    return plot;
}

BangPlot PlanChargingPlot(const charging::Charging& charging)
{
    BangPlot plot;
    if (charging.curve.empty())
        return plot;
    const double fromS = charging.curve.front().timeS;
    const double spanMs = (charging.curve.back().timeS - fromS) * 1e3;
    PlotPanel& panel = plot.panels.emplace_back();
    panel.title = "电容组的电压 (kV)";
    double largest = 0;
    for (const charging::Sample& s : charging.curve) {
        panel.trace.push_back({ToMilli(s.timeS - fromS), ToKilo(s.bankV)});
        largest = std::max(largest, std::fabs(ToKilo(s.bankV)));
    }
    const double step = NiceStep(largest, 2);
    panel.yMax = std::max(step, std::ceil(largest / step) * step);
    panel.yMin = -panel.yMax;
    panel.yTicks = Ticks(-panel.yMax, panel.yMax, step);
    plot.xTitle = Concat("通电后 ", ReadingOf(fromS * 1e3), " ms 起的时间 (ms)，火花隙放电处有标记");
    const double xStep = NiceStep(spanMs, 6);
    plot.xMax = std::max(xStep, std::ceil(spanMs / xStep - 1e-9) * xStep);
    plot.xTicks = Ticks(0, plot.xMax, xStep);
    for (const charging::Firing& f : charging.firings)
        if (f.timeS >= fromS)
            plot.notches.push_back({(f.timeS - fromS) * 1e3, ""});
    return plot;
}

BangPlot PlanWindingPlot(const WindingFigures& winding)
{
    BangPlot plot;
    PlotPanel& panel = plot.panels.emplace_back();
    panel.title = "顶端峰值时沿绕线的电压 (kV)";
    const std::size_t n = winding.jointKV.size();
    panel.trace.push_back({0, 0}); // the grounded lower end
    double largest = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double heightCm = winding.windingHeightCm * static_cast<double>(k + 1) / static_cast<double>(n);
        panel.trace.push_back({heightCm, winding.jointKV[k]});
        largest = std::max(largest, std::fabs(winding.jointKV[k]));
    }
    const double step = NiceStep(largest, 4);
    panel.yMax = std::max(step, std::ceil(largest / step) * step);
    panel.yTicks = Ticks(0, panel.yMax, step);
    plot.xTitle = "离绕线下端的高度 (cm)";
    const double xStep = NiceStep(winding.windingHeightCm, 5);
    plot.xMax = std::max(xStep, std::ceil(winding.windingHeightCm / xStep - 1e-9) * xStep);
    plot.xTicks = Ticks(0, plot.xMax, xStep);
    return plot;
}

} // namespace coil
