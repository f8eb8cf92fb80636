#include "support/SeededRandom.h"

SeededRandom::SeededRandom(std::uint64_t seed) : state_(seed) {}

// splitmix64: fully specified, fast, and good enough to pick input events.
std::uint64_t SeededRandom::next()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

int SeededRandom::between(int low, int high) { return low + below(high - low + 1); }

bool SeededRandom::chance(int perMille) { return below(1000) < perMille; }

int SeededRandom::weighted(std::span<const int> weights)
{
    int total = 0;
    for (int w : weights)
        total += w;
    int pick = below(total);
    int index = 0;
    for (int w : weights) {
        if (pick < w)
            return index;
        pick -= w;
        ++index;
    }
    return index - 1;
}
