#pragma once

#include "platform/forms/Timer.h"

#include <QTimer>

#include <functional>

namespace qtforms {

// A timer's tick on the toolkit's precise timer: a coarse one drifts by up to
// 5 %, and the animation's pace is part of the lesson.
class Clock : public forms::TimerClock {
public:
    explicit Clock(std::function<void()> tick);
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool running() const override { return timer_.isActive(); }
    QTimer& timer() { return timer_; }

private:
    QTimer timer_;
};

}  // namespace qtforms
