#include "floor/FloorStage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

FloorStage::FloorStage()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

QRect FloorStage::box() const
{
    return {panelLeft + boxLeft, panelTop + top_, boxWidth, boxHeight};
}

void FloorStage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    painter.fillRect(box().intersected(event->rect()), Qt::white);
}

void FloorStage::keyPressEvent(QKeyEvent*)
{
    if (top_ < lastTop)
        timer_.start(stepInterval);
}

void FloorStage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QCoreApplication::quit();
}

void FloorStage::step()
{
    // Only what the box left and where it lands are repainted.
    const QRect before = box();
    ++top_;
    if (top_ >= lastTop)
        timer_.stop();
    update(before.united(box()));
}
