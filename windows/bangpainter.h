#pragma once

#include "pdf/plotpainter.h"

#include <QWidget>

namespace coil {

// A plot as a widget of the analysis dialog.
class BangPlotView : public QWidget {
    Q_OBJECT
public:
    explicit BangPlotView(QWidget* parent);
    void setPlot(BangPlot plot);
    const BangPlot& plot() const { return m_plot; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BangPlot m_plot;
};

} // namespace coil
