#pragma once

#include <cstdint>

// How a monkey run goes: its seed and its length.
struct MonkeySettings {
    std::uint64_t seed = 1;
    long events = 50000;
    long seconds = 0;         // when set, the run lasts this long instead
    bool seededTicks = true;  // animation steps drawn from the seed, not the clock
    long traceFrom = -1;      // event number from which every event is printed
};
