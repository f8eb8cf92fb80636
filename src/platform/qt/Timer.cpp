#include "platform/qt/Timer.h"

namespace qtforms {

Timer::Timer(QObject* parent, int interval) : QObject(parent)
{
    // Coarse timers drift by up to 5 %; the animation's pace is part of the lesson.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fired);
    setInterval(interval);
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    timer_.stop();
    if (milliseconds > 0)
        timer_.start(milliseconds);
}

}  // namespace qtforms
