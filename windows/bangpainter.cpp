#include "windows/bangpainter.h"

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

void BangPlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBangPlot(painter, QRectF(rect()).adjusted(4, 4, -4, -4), m_plot, font());
}

} // namespace coil
