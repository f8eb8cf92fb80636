#pragma once

#include "platform/midi/AudioOutput.h"

#include <chrono>
#include <memory>

// A sound card reached through ALSA, for a machine without a sound server. A default
// device may block for good in its open (a file plugin writing to a fifo nobody
// reads, a plugin waiting on a stalled server) or take any number of samples at once
// (the null device), so everything that touches the device runs on a thread of its
// own, which the output can leave behind: the open is waited for no longer than the
// time given, the device is fed at the pace of the clock, one period at a time with
// sleeps between, and destroying the output waits on nothing the device does.
class AlsaOutput : public AudioOutput {
public:
    // Throws Refused.
    AlsaOutput(Render render, std::chrono::milliseconds timeout);
    ~AlsaOutput() override;
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    void wake() override;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
