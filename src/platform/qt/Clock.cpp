#include "platform/qt/Clock.h"

namespace qtforms {

Clock::Clock(std::function<void()> tick)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
}

}  // namespace qtforms
