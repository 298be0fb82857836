#include "windows/bangpainter.h"

#include <QImage>
#include <QPainter>

namespace coil {

BangPlotView::BangPlotView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("BangPlot");
    setMinimumHeight(220);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void BangPlotView::setPlot(BangPlot plot)
{
    m_plot = std::move(plot);
    update();
}

void BangPlotView::setStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    update();
}

void BangPlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (!m_stale) {
        PaintBangPlot(painter, area, m_plot, font());
        return;
    }
    // Painted as ever, then without its colours and faded, as the greyed
    // figures are.
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Base));
    {
        QPainter picture(&image);
        PaintBangPlot(picture, area, m_plot, font());
    }
    painter.setOpacity(0.45);
    painter.drawImage(QPointF(0, 0), image.convertToFormat(QImage::Format_Grayscale8));
}

} // namespace coil
