#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace sim {

// Intermediate results are formed in x87 extended precision, as the model's
// arithmetic was defined on; only that format gives the same digits.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::radix == 2 && std::numeric_limits<Extended>::digits == 64,
              "the simulation needs long double to be the 80-bit extended format");

// The 6-byte real every physical quantity is held in: an exponent byte biased
// by 129 (0 means zero), a 39-bit fraction behind an implicit 1, and a sign.
// Storing an extended value rounds it to 40 significant bits, an exact half
// away from zero; a value too small for the format becomes 0.
class Real {
public:
    constexpr Real() = default;

    static Real store(Extended value);
    // The Real nearest to a decimal literal such as "0.3" or "13.6".
    static Real decimal(std::string_view text);

    Extended value() const;
    operator Extended() const { return value(); }

    std::uint8_t exponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }
    bool negative() const { return negative_; }

    friend bool operator==(const Real&, const Real&) = default;

private:
    static constexpr int significandBits = 40;
    static constexpr int exponentBias = 129;
    static Real fromParts(bool negative, std::uint64_t significand, int binaryExponent);

    bool negative_ = false;
    std::uint8_t exponent_ = 0;        // 0 is the value zero
    std::uint64_t significand_ = 0;    // 40 bits, top bit set unless zero
};

// Nearest integer, an exact half to the even neighbour, as a 16-bit value.
std::int16_t roundToInteger(Extended value);

}  // namespace sim
