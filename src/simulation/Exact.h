#pragma once

#include <cstdint>

namespace sim {

class Real;

// The result of one operation on Reals before it is stored or shown:
// magnitude × 2^exponent with a sign, the magnitude below 2^55, all on
// integers. A product of a Real and a 16-bit integer is always exact (40 + 15
// bits). A sum or difference is exact whenever it fits 54 bits, which every one
// the model reaches does (51 at most); otherwise its last bit is set to mark
// the bits it lost (rounding to odd), which keeps every later rounding to 40
// bits or to two decimals the same as that of the exact value.
class Exact {
public:
    constexpr Exact() = default;
    // A Real is exactly what it holds.
    Exact(const Real& r);  // NOLINT: implicit on purpose

    // magnitude below 2^55; a magnitude of 0 is zero whatever the rest.
    static Exact of(bool negative, std::uint64_t magnitude, int exponent);
    static Exact product(const Real& r, std::int16_t factor);
    static Exact sum(const Real& a, const Real& b);
    static Exact difference(const Real& a, const Real& b);

    bool negative() const { return negative_; }
    std::uint64_t magnitude() const { return magnitude_; }
    int exponent() const { return exponent_; }

    // Exactly whether the value is greater than hundredths / 100.
    bool exceedsHundredths(std::int64_t hundredths) const;

    // What is left of |value| × factor below its whole part, against one half.
    enum class Rest { None, BelowHalf, Half, AboveHalf };
    struct Scaled {
        bool fits;              // false: the whole part does not fit 63 bits
        std::uint64_t whole;
        Rest rest;
    };
    // factor at most 100.
    Scaled scaled(std::uint32_t factor) const;

private:
    Exact(bool negative, std::uint64_t magnitude, int exponent);

    bool negative_ = false;     // never set on zero
    std::uint64_t magnitude_ = 0;
    int exponent_ = 0;
};

Exact operator*(const Real& r, std::int16_t factor);
Exact operator+(const Real& a, const Real& b);
Exact operator-(const Real& a, const Real& b);
Exact operator+(const Real& a, std::int16_t b);
Exact operator-(const Real& a, std::int16_t b);

}  // namespace sim
