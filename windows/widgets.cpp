#include "windows/widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace coil {
namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void OnClick(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}

namespace {

struct LaidOut {
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    int lines = 0;
    qreal pitch = 0;
};

LaidOut LayOut(const QFont& font, const QString& text, int width, QPaintDevice* device)
{
    LaidOut result;
    const QFontMetricsF metrics(font);
    result.pitch = QFontInfo(font).pixelSize();
    // Centre the glyphs' ascent and descent on each line of the pitch.
    const qreal baselineOffset = (result.pitch - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, device);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, result.lines * result.pitch + baselineOffset - line.ascent()));
            ++result.lines;
        }
        layout->endLayout();
        result.lines += paragraph.isEmpty() ? 1 : 0;
        result.layouts.push_back(std::move(layout));
    }
    return result;
}

} // namespace

void DrawCaption(QPainter& painter, const QRect& box, const QFont& font, const QString& text, const QColor& colour,
    Qt::Alignment vertical)
{
    // A caption that does not fit its box at its own size is drawn a pixel
    // smaller at a time, down to what is still legible, rather than cut off.
    QFont fitted = font;
    LaidOut laidOut = LayOut(fitted, text, box.width(), painter.device());
    while (laidOut.lines * laidOut.pitch > box.height() + 1 && QFontInfo(fitted).pixelSize() > 10) {
        fitted.setPixelSize(QFontInfo(fitted).pixelSize() - 1);
        laidOut = LayOut(fitted, text, box.width(), painter.device());
    }
    qreal top = box.top();
    if (vertical & Qt::AlignVCenter)
        top += (box.height() - laidOut.lines * laidOut.pitch) / 2;

    painter.save();
    painter.setFont(fitted);
    painter.setPen(colour);
    painter.setClipRect(box);
    for (const auto& layout : laidOut.layouts)
        layout->draw(&painter, QPointF(box.left(), top));
    painter.restore();
}

void Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawCaption(painter, contentsRect(), font(), text(),
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()), Qt::AlignTop);
}

void CaptionRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = QRect(0, 0, indicator.width(), height());
    painter.drawControl(QStyle::CE_RadioButton, indicatorOption);

    // A narrow gap, as the classic option buttons had: their boxes are tight.
    const int spacing = 3;
    const QRect textBox(indicator.width() + spacing, 0, width() - indicator.width() - spacing, height());
    DrawCaption(painter, textBox, font(), text(),
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText), Qt::AlignVCenter);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textBox;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace coil
