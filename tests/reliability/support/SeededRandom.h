#pragma once

#include <cstdint>
#include <span>

// A small generator whose sequence depends on the seed alone, on every
// compiler and standard library, so that a printed seed replays a run.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    std::uint64_t next();
    // A value in [0, n); n > 0.
    int below(int n);
    // A value in [low, high], both included.
    int between(int low, int high);
    // True with the given chance in thousandths.
    bool chance(int perMille);
    // An index into a list of weights, drawn in proportion to them.
    int weighted(std::span<const int> weights);

private:
    std::uint64_t state_;
};
