#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The exact decimal digits of magnitude × 2^exponent, however many there are:
// a binary fraction always ends in decimal. Slow (big numbers in base 10^9);
// for values too large for the fast readouts, and for showing what a Real holds.
class DecimalExpansion {
public:
    // Digits before the point (at least "0"), then "." and every digit after it
    // up to the last that is not 0, when there is one.
    static std::string of(std::uint64_t magnitude, int exponent);
};

}  // namespace sim
