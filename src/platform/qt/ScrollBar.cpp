#include "platform/qt/ScrollBar.h"

#include "platform/qt/Accessibility.h"

#include <QPainter>

namespace qtforms {

ScrollBar::ScrollBar(QWidget* parent) : ControlWidget(Qt::Vertical, parent)
{
    Accessibility::install();
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

int ScrollBar::reading() const { return reversed_ ? maximum() - value() : value() - minimum(); }

void ScrollBar::setReading(int reading) { setValue(reversed_ ? maximum() - reading : minimum() + reading); }

void ScrollBar::stepReading(bool up)
{
    triggerAction(up == reversed_ ? SliderSingleStepSub : SliderSingleStepAdd);
}

void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -focusRingWidth, -focusRingWidth));
}

void ScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    update();
}

void ScrollBar::focusOutEvent(QFocusEvent* event)
{
    QScrollBar::focusOutEvent(event);
    update();
}

}  // namespace qtforms
