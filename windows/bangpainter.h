#pragma once

#include "pdf/plotpainter.h"

#include <QWidget>

namespace coil {

// A plot as a widget of the analysis dialog; greyed while it stands for
// inputs that cannot be used, as the figures beside it are.
class BangPlotView : public QWidget {
    Q_OBJECT
public:
    explicit BangPlotView(QWidget* parent);
    void setPlot(BangPlot plot);
    const BangPlot& plot() const { return m_plot; }
    void setStale(bool stale);
    bool stale() const { return m_stale; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BangPlot m_plot;
    bool m_stale = false;
};

} // namespace coil
