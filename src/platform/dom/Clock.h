#pragma once

#include "platform/dom/Dom.h"
#include "platform/forms/Timer.h"

namespace domforms {

// A timer's tick on the page's interval timer. Every clock stops when the
// program ends.
class Clock : public forms::TimerClock {
public:
    explicit Clock(std::function<void()> tick);
    ~Clock() override;
    void start(int milliseconds) override;
    void stop() override;
    bool running() const override { return timer_ != 0; }
    static void stopAll();

private:
    std::function<void()> tick_;
    int listener_ = 0;
    val function_;
    int timer_ = 0;
};

}  // namespace domforms
