#include "platform/forms/Timer.h"

#include "platform/forms/Toolkit.h"

namespace forms {

Timer::Timer(int interval)
    : clock_(Toolkit::current().createClock([this] {
          if (onTimer)
              onTimer();
      }))
{
    setInterval(interval);
}

Timer::~Timer() = default;

void Timer::setInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    clock_->stop();
    if (milliseconds > 0)
        clock_->start(milliseconds);
}

bool Timer::running() const { return clock_->running(); }

}  // namespace forms
