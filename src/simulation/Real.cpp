#include "simulation/Real.h"

#include <cmath>
#include <stdexcept>

namespace sim {

namespace {
constexpr std::uint64_t topBit = std::uint64_t{1} << 39;
constexpr std::uint64_t limit = std::uint64_t{1} << 40;
// Wide enough to hold a table value's digits shifted by the 40 significand bits.
__extension__ typedef unsigned __int128 Wide;
}  // namespace

// value = significand * 2^binaryExponent, significand already in [2^39, 2^40).
Real Real::fromParts(bool negative, std::uint64_t significand, int binaryExponent)
{
    // significand / 2^39 is 1.f, so the stored exponent is binaryExponent + 39 + bias.
    const int biased = binaryExponent + (significandBits - 1) + exponentBias;
    Real r;
    if (significand == 0 || biased < 1)
        return r;
    if (biased > 255)
        throw std::overflow_error("Real overflow");
    r.negative_ = negative;
    r.exponent_ = static_cast<std::uint8_t>(biased);
    r.significand_ = significand;
    return r;
}

Real Real::store(Extended value)
{
    if (value == 0 || !std::isfinite(value))
        return Real{};
    const bool negative = std::signbit(value);
    int e = 0;
    const Extended fraction = std::frexp(std::fabs(value), &e);   // [0.5, 1)
    // Both scalings and the split are exact in the 64-bit extended format.
    const Extended scaled = std::ldexp(fraction, significandBits);
    const Extended whole = std::floor(scaled);
    auto significand = static_cast<std::uint64_t>(whole);
    if (scaled - whole >= Extended{0.5})
        ++significand;
    int binaryExponent = e - significandBits;
    if (significand == limit) {
        significand >>= 1;
        ++binaryExponent;
    }
    return fromParts(negative, significand, binaryExponent);
}

Real Real::decimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    Wide numerator = 0;
    Wide denominator = 1;
    bool afterPoint = false;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw std::invalid_argument("not a decimal number");
        numerator = numerator * 10 + static_cast<unsigned>(c - '0');
        if (afterPoint)
            denominator *= 10;
    }
    if (numerator == 0)
        return Real{};
    // Find the power of two that puts numerator/denominator * 2^-exp into [2^39, 2^40),
    // then round the exact quotient: the remainder decides, a half going up.
    int binaryExponent = 0;
    while (numerator < denominator * topBit) {
        numerator <<= 1;
        --binaryExponent;
    }
    while (numerator >= denominator * limit) {
        denominator <<= 1;
        ++binaryExponent;
    }
    auto significand = static_cast<std::uint64_t>(numerator / denominator);
    const Wide remainder = numerator % denominator;
    if (2 * remainder >= denominator)
        ++significand;
    if (significand == limit) {
        significand >>= 1;
        ++binaryExponent;
    }
    return fromParts(negative, significand, binaryExponent);
}

Extended Real::value() const
{
    if (exponent_ == 0)
        return 0;
    const Extended magnitude = std::ldexp(static_cast<Extended>(significand_),
                                          exponent_ - exponentBias - (significandBits - 1));
    return negative_ ? -magnitude : magnitude;
}

std::int16_t roundToInteger(Extended value)
{
    const Extended below = std::floor(value);
    const Extended rest = value - below;
    Extended result = below;
    if (rest > Extended{0.5} || (rest == Extended{0.5} && std::fmod(below, Extended{2}) != 0))
        result += 1;
    return static_cast<std::int16_t>(result);
}

}  // namespace sim
