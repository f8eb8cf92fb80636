#pragma once

#include <cstdint>
#include <map>
#include <string>

// What a monkey run did, kept apart from the windows so that it can be
// printed after the program has shut down.
struct MonkeyReport {
    std::uint64_t seed = 0;
    long events = 0;
    long actions = 0;
    long ticks = 0;
    long handOverAt = -1;
    bool ended = false;          // the run reached its own end and closed the program
    std::string failure;         // the first broken rule
    std::uint64_t digest = 0;    // of the state after every event: equal digests, equal runs
    std::map<std::string, long> counts;
};
