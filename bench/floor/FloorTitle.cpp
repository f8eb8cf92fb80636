#include "floor/FloorTitle.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

FloorTitle::FloorTitle(int lingerMilliseconds) : linger_(lingerMilliseconds)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FloorTitle::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), QColor(0, 128, 128));
    if (painted_)
        return;
    painted_ = true;
    // The quit waits for the next turn of the loop, after the paint is flushed.
    if (linger_ >= 0)
        QTimer::singleShot(linger_, qApp, &QCoreApplication::quit);
}

void FloorTitle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
