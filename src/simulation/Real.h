#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

class Exact;

// The 6-byte real every physical quantity is held in: an exponent byte biased
// by 129 (0 means zero), a 39-bit fraction behind an implicit 1, and a sign.
// Here the fraction and its leading 1 are one 40-bit integer, the significand,
// so that the value is significand × 2^(exponent − 129 − 39). Results are
// formed exactly on integers (Exact) and stored rounded to 40 significant
// bits, an exact half away from zero; a value too small for the format becomes 0.
class Real {
public:
    static constexpr int significandBits = 40;
    static constexpr int exponentBias = 129;

    constexpr Real() = default;

    static Real store(const Exact& value);
    // The Real nearest to a decimal literal such as "0.3" or "13.6" (at most 18 digits).
    static Real decimal(std::string_view text);
    static Real integer(std::int16_t value);
    static Real negated(const Real& r);

    std::uint8_t exponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }
    bool negative() const { return negative_; }
    // The power of two of the significand's last bit.
    int unitExponent() const { return exponent_ - exponentBias - (significandBits - 1); }

    friend bool operator==(const Real&, const Real&) = default;

private:
    static Real fromParts(bool negative, std::uint64_t significand, int unitExponent);

    bool negative_ = false;
    std::uint8_t exponent_ = 0;        // 0 is the value zero
    std::uint64_t significand_ = 0;    // 40 bits, top bit set unless zero
};

// Nearest integer, an exact half to the even neighbour, as a 16-bit value;
// beyond the 16-bit range the nearest end of it.
std::int16_t roundToInteger(const Exact& value);

}  // namespace sim
