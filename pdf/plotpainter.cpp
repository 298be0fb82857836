#include "pdf/plotpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace coil {
namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QColor kPrimaryColour(200, 90, 20); // the copper of the primary
const QColor kSecondaryColour(30, 80, 170);
const QColor kNotchColour(150, 20, 20);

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
    const double left = area.left() + labelWidth + 0.5 * line;
    const double right = area.right() - 0.5 * line;
    // Each panel: its title, then its plot; below the last the time axis.
    const double bottomRoom = 2.4 * line;
    const int count = static_cast<int>(plot.panels.size());
    const double each = count > 0 ? (area.height() - bottomRoom) / count : 0;
    for (int i = 0; i < count; ++i) {
        const double top = area.top() + i * each + 1.3 * line;
        frame.panels.emplace_back(QPointF(left, top), QPointF(right, area.top() + (i + 1) * each - 0.3 * line));
    }
    return frame;
}

void PaintBangPlot(QPainter& painter, const QRectF& area, const BangPlot& plot, const QFont& font)
{
    const BangPlotFrame frame = FrameBangPlot(area, plot, font, painter.device());
    if (frame.panels.empty() || !(plot.xMax > 0))
        return;
    painter.save();
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();
    const QPen axisPen(QColor(90, 90, 90), 0);
    const QPen gridPen(QColor(215, 215, 215), 0, Qt::DotLine);

    for (std::size_t i = 0; i < frame.panels.size(); ++i) {
        const QRectF& r = frame.panels[i];
        const PlotPanel& panel = plot.panels[i];
        const auto yAt
            = [&](double v) { return r.bottom() - r.height() * (v - panel.yMin) / (panel.yMax - panel.yMin); };
        painter.setPen(Qt::black);
        painter.drawText(QPointF(r.left(), r.top() - 0.35 * line), FromUtf8(panel.title));
        // The grid and the labels of both axes.
        for (const PlotTick& tick : panel.yTicks) {
            painter.setPen(tick.value == 0 ? axisPen : gridPen);
            painter.drawLine(QPointF(r.left(), yAt(tick.value)), QPointF(r.right(), yAt(tick.value)));
            painter.setPen(Qt::black);
            const QString label = FromUtf8(tick.label);
            painter.drawText(QPointF(r.left() - 0.25 * line - metrics.horizontalAdvance(label),
                                 yAt(tick.value) + metrics.ascent() / 2 - 1),
                label);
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
    // The time axis under the last panel, and the notches' numbers on it.
    const QRectF& last = frame.panels.back();
    painter.setPen(Qt::black);
    for (const PlotTick& tick : plot.xTicks) {
        const QString label = FromUtf8(tick.label);
        painter.drawText(
            QPointF(frame.xAt(tick.value) - metrics.horizontalAdvance(label) / 2, last.bottom() + metrics.ascent() + 2),
            label);
    }
    const QString title = FromUtf8(plot.xTitle);
    painter.drawText(
        QPointF(last.center().x() - metrics.horizontalAdvance(title) / 2, last.bottom() + 2.1 * line), title);
    painter.setPen(kNotchColour);
    const QRectF& first = frame.panels.front();
    for (const PlotTick& notch : plot.notches) {
        const QString label = FromUtf8(notch.label);
        painter.drawText(QPointF(frame.xAt(notch.value) + 2, first.top() + metrics.ascent()), label);
    }
    painter.restore();
}

} // namespace coil
