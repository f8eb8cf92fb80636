#pragma once

#include "support/SeededRandom.h"

#include <array>
#include <cstddef>

// A table of what a pupil may do next, each with its weight: one row is drawn
// in proportion to the weights and its action run.
template <class Owner>
struct WeightedAction {
    int weight;
    void (Owner::*act)();
};

template <class Owner, std::size_t N>
void runWeighted(SeededRandom& random, Owner& owner, const WeightedAction<Owner> (&table)[N])
{
    std::array<int, N> weights{};
    for (std::size_t i = 0; i < N; ++i)
        weights[i] = table[i].weight;
    (owner.*table[static_cast<std::size_t>(random.weighted(weights))].act)();
}
