#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace coil {

// Calls `handler` whenever the widget is pressed with the left mouse button
// (moving in with the keyboard is no click).
void OnClick(QWidget* widget, std::function<void()> handler);

// Wrapped text drawn with the line pitch of the classic Chinese system fonts
// (one line per em), so that captions fit the boxes the windows give them.
void DrawCaption(QPainter& painter, const QRect& box, const QFont& font, const QString& text, const QColor& colour,
    Qt::Alignment vertical);

// A label whose wrapped caption keeps that pitch.
class Caption : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An option button whose caption wraps within its box, centred beside the
// indicator.
class CaptionRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace coil
