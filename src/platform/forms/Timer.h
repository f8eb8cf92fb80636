#pragma once

#include <functional>
#include <memory>

namespace forms {

// What a backend gives a timer: a repeating tick it can start and stop.
class TimerClock {
public:
    virtual ~TimerClock() = default;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// A timer with the interval rules the windows rely on: 0 stops it, writing the
// interval it already has changes nothing, any other value restarts the count.
class Timer {
public:
    static constexpr int defaultInterval = 1000;

    explicit Timer(int interval = defaultInterval);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    bool running() const;

    std::function<void()> onTimer;

private:
    std::unique_ptr<TimerClock> clock_;
    int interval_ = 0;
};

}  // namespace forms
