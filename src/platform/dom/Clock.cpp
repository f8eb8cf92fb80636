#include "platform/dom/Clock.h"

#include <set>

namespace domforms {

namespace {
std::set<Clock*>& clocks()
{
    static std::set<Clock*> all;
    return all;
}
}  // namespace

Clock::Clock(std::function<void()> tick)
    : tick_(std::move(tick)), function_(Listener::function([this](val) { tick_(); }, &listener_))
{
    clocks().insert(this);
}

Clock::~Clock()
{
    stop();
    Listener::remove(listener_);
    clocks().erase(this);
}

void Clock::start(int milliseconds)
{
    stop();
    timer_ = val::global("setInterval")(function_, milliseconds).as<int>();
}

void Clock::stop()
{
    if (timer_ == 0)
        return;
    val::global("clearInterval")(timer_);
    timer_ = 0;
}

void Clock::stopAll()
{
    for (Clock* clock : clocks())
        clock->stop();
}

}  // namespace domforms
