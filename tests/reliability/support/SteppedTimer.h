#pragma once

#include "platform/forms/Timer.h"

#include <functional>
#include <utility>

// A window's timer with its steps in a harness's hands. While held, the
// clock's ticks reach nothing and a step happens only when step() is called,
// so that a seed, not the machine's speed, decides where the steps fall among
// the input. The window's own handler is taken over as it stands, and
// afterTick follows every step the window takes, from the clock or from step().
// It must outlive the timer's ticks: the timer calls back into it.
class SteppedTimer {
public:
    explicit SteppedTimer(forms::Timer& timer) : timer_(timer), window_(std::move(timer.onTimer))
    {
        timer.onTimer = [this] {
            if (!held)
                step();
        };
    }
    SteppedTimer(const SteppedTimer&) = delete;
    SteppedTimer& operator=(const SteppedTimer&) = delete;

    bool held = false;
    std::function<void()> afterTick;

    // Whether the window's timer counts: a stopped timer takes no steps.
    bool running() const { return timer_.running(); }
    // One tick, as the clock would give it.
    void step()
    {
        if (window_)
            window_();
        if (afterTick)
            afterTick();
    }

private:
    forms::Timer& timer_;
    std::function<void()> window_;
};
