#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace coil {

// A text field that reports a click with the mouse (moving in with the
// keyboard is no click).
class ClickLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            emit clicked();
        QLineEdit::mousePressEvent(event);
    }
};

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            emit clicked();
        QLabel::mousePressEvent(event);
    }
};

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
