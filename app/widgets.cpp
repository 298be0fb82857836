#include "app/widgets.h"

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

void ClearPromptOnClick(QLineEdit* field, const QString& prompt)
{
    OnClick(field, [field, prompt] {
        if (field->text() == prompt)
            field->clear();
    });
}

void DrawCaption(QPainter& painter, const QRect& box, const QFont& font, const QString& text, const QColor& colour,
    Qt::Alignment vertical)
{
    const QFontMetricsF metrics(font);
    const qreal pitch = QFontInfo(font).pixelSize();
    // Centre the glyphs' ascent and descent on each line of the pitch.
    const qreal baselineOffset = (pitch - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    int lineCount = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, painter.device());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, lineCount * pitch + baselineOffset - line.ascent()));
            ++lineCount;
        }
        layout->endLayout();
        lineCount += paragraph.isEmpty() ? 1 : 0;
        layouts.push_back(std::move(layout));
    }
    qreal top = box.top();
    if (vertical & Qt::AlignVCenter)
        top += (box.height() - lineCount * pitch) / 2;

    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.setClipRect(box);
    for (const auto& layout : layouts)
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
