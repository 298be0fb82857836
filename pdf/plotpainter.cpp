#include "pdf/plotpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace coil {
namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QColor kPrimaryColour(200, 90, 20); // the copper of the primary
const QColor kSecondaryColour(30, 80, 170);
const QColor kNotchColour(150, 20, 20);

// The y labels stand this far (in lines of the labels' type) left of the
// axis, and the frame leaves twice that for them; the x labels' tops lie this
// far below the last panel, below the reach of the y label across from its
// bottom edge, which is half a line.
constexpr double kYLabelGap = 0.5;
constexpr double kXLabelDrop = 0.6;

} // namespace

double BangPlotFrame::xAt(double x) const
{
    if (panels.empty() || !(xMax > 0))
        return 0;
    const QRectF& r = panels.front();
    return r.left() + r.width() * x / xMax;
}

BangPlotFrame FrameBangPlot(const QRectF& area, const BangPlot& plot, const QFont& font, QPaintDevice* device)
{
    BangPlotFrame frame;
    frame.xMax = plot.xMax;
    const QFontMetricsF metrics(font, device);
    const double line = metrics.height();
    double labelWidth = 0;
    for (const PlotPanel& panel : plot.panels)
        for (const PlotTick& tick : panel.yTicks)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(FromUtf8(tick.label)));
    const double left = area.left() + labelWidth + kYLabelGap * line;
    const double right = area.right() - 0.5 * line;
    // Each panel: its title, then its plot; below the last the time axis's
    // labels, clear of the y labels that reach below the panel, and its
    // title.
    const double bottomRoom = kXLabelDrop * line + 2 * line + 0.4 * line;
    const int count = static_cast<int>(plot.panels.size());
    const double each = count > 0 ? (area.height() - bottomRoom) / count : 0;
    for (int i = 0; i < count; ++i) {
        const double top = area.top() + i * each + 1.3 * line;
        frame.panels.emplace_back(QPointF(left, top), QPointF(right, area.top() + (i + 1) * each - 0.3 * line));
    }
    return frame;
}

namespace {

// Labels along an axis, as many as stand clear of each other: every one, or
// every second, fifth, tenth… counted from `anchor` (the label of 0, which
// is always kept), so that the kept ones still read as even steps.
std::vector<PlotLabel> Thinned(const std::vector<PlotLabel>& labels, std::size_t anchor, double gap)
{
    const auto clear
        = [gap](const QRectF& a, const QRectF& b) { return !a.adjusted(-gap, -gap / 4, gap, gap / 4).intersects(b); };
    for (const std::size_t every : {1, 2, 5, 10, 20, 50, 100}) {
        std::vector<PlotLabel> kept;
        for (std::size_t i = anchor % every; i < labels.size(); i += every)
            kept.push_back(labels[i]);
        bool fits = true;
        for (std::size_t i = 1; i < kept.size() && fits; ++i)
            fits = clear(kept[i - 1].box, kept[i].box);
        if (fits)
            return kept;
    }
    return anchor < labels.size() ? std::vector<PlotLabel> {labels[anchor]} : std::vector<PlotLabel> {};
}

std::size_t IndexOfZero(const std::vector<PlotTick>& ticks)
{
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i].value == 0)
            return i;
    return 0;
}

} // namespace

std::vector<PlotLabel> LayOutPlotLabels(
    const QRectF& area, const BangPlot& plot, const QFont& font, QPaintDevice* device)
{
    std::vector<PlotLabel> labels;
    const BangPlotFrame frame = FrameBangPlot(area, plot, font, device);
    if (frame.panels.empty() || !(plot.xMax > 0))
        return labels;
    const QFontMetricsF metrics(font, device);
    const double line = metrics.height();
    const auto label = [&](PlotLabel::Kind kind, const std::string& text, double left, double top) {
        const QString shown = FromUtf8(text);
        return PlotLabel {kind, shown, QRectF(left, top, metrics.horizontalAdvance(shown), line)};
    };

    for (std::size_t i = 0; i < frame.panels.size(); ++i) {
        const QRectF& r = frame.panels[i];
        const PlotPanel& panel = plot.panels[i];
        labels.push_back(
            label(PlotLabel::Kind::PanelTitle, panel.title, r.left(), r.top() - 0.35 * line - metrics.ascent()));
        // Right of the axis, each across from its value.
        std::vector<PlotLabel> ticks;
        for (const PlotTick& tick : panel.yTicks) {
            const double y = r.bottom() - r.height() * (tick.value - panel.yMin) / (panel.yMax - panel.yMin);
            const double width = metrics.horizontalAdvance(FromUtf8(tick.label));
            ticks.push_back(
                label(PlotLabel::Kind::YTick, tick.label, r.left() - kYLabelGap / 2 * line - width, y - line / 2));
        }
        for (PlotLabel& kept : Thinned(ticks, IndexOfZero(panel.yTicks), 0))
            labels.push_back(std::move(kept));
    }

    // The time axis under the last panel, its labels below the reach of the
    // y labels' lowest, which stands across from the panel's bottom edge.
    const QRectF& last = frame.panels.back();
    std::vector<PlotLabel> ticks;
    for (const PlotTick& tick : plot.xTicks) {
        const double width = metrics.horizontalAdvance(FromUtf8(tick.label));
        ticks.push_back(label(
            PlotLabel::Kind::XTick, tick.label, frame.xAt(tick.value) - width / 2, last.bottom() + kXLabelDrop * line));
    }
    for (PlotLabel& kept : Thinned(ticks, IndexOfZero(plot.xTicks), 0.5 * metrics.averageCharWidth()))
        labels.push_back(std::move(kept));
    const double titleWidth = metrics.horizontalAdvance(FromUtf8(plot.xTitle));
    labels.push_back(label(PlotLabel::Kind::XTitle, plot.xTitle, last.center().x() - titleWidth / 2,
        last.bottom() + (kXLabelDrop + 1.1) * line));

    // The notches' numbers inside the first panel, by their lines; one too
    // close to the last shown is left to its line alone.
    const QRectF& first = frame.panels.front();
    std::optional<QRectF> shown;
    for (const PlotTick& notch : plot.notches) {
        PlotLabel number
            = label(PlotLabel::Kind::Notch, notch.label, frame.xAt(notch.value) + 0.15 * line, first.top());
        if (shown && shown->intersects(number.box))
            continue;
        shown = number.box;
        labels.push_back(std::move(number));
    }
    return labels;
}

void PaintBangPlot(QPainter& painter, const QRectF& area, const BangPlot& plot, const QFont& font)
{
    const BangPlotFrame frame = FrameBangPlot(area, plot, font, painter.device());
    if (frame.panels.empty() || !(plot.xMax > 0))
        return;
    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen axisPen(QColor(90, 90, 90), 0);
    const QPen gridPen(QColor(215, 215, 215), 0, Qt::DotLine);

    for (std::size_t i = 0; i < frame.panels.size(); ++i) {
        const QRectF& r = frame.panels[i];
        const PlotPanel& panel = plot.panels[i];
        const auto yAt
            = [&](double v) { return r.bottom() - r.height() * (v - panel.yMin) / (panel.yMax - panel.yMin); };
        // The grid of both axes.
        for (const PlotTick& tick : panel.yTicks) {
            painter.setPen(tick.value == 0 ? axisPen : gridPen);
            painter.drawLine(QPointF(r.left(), yAt(tick.value)), QPointF(r.right(), yAt(tick.value)));
        }
        for (const PlotTick& tick : plot.xTicks) {
            painter.setPen(gridPen);
            painter.drawLine(QPointF(frame.xAt(tick.value), r.top()), QPointF(frame.xAt(tick.value), r.bottom()));
        }
        painter.setPen(axisPen);
        painter.drawRect(r);
        // The trace, then the notches over it.
        QPainterPath path;
        for (std::size_t k = 0; k < panel.trace.size(); ++k) {
            const QPointF p(frame.xAt(panel.trace[k].x), yAt(panel.trace[k].y));
            if (k == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        painter.setPen(QPen(i == 0 ? kPrimaryColour : kSecondaryColour, 0));
        painter.drawPath(path);
        // A hairline through the middle of a pixel column, so that on a
        // screen it is one crisp column and not two half-tones.
        painter.setPen(QPen(kNotchColour, 0, Qt::DashLine));
        for (const PlotTick& notch : plot.notches) {
            const double x = std::floor(frame.xAt(notch.value)) + 0.5;
            painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    }
    for (const PlotLabel& label : LayOutPlotLabels(area, plot, font, painter.device())) {
        painter.setPen(label.kind == PlotLabel::Kind::Notch ? kNotchColour : QColor(Qt::black));
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.text);
    }
    painter.restore();
}

} // namespace coil
