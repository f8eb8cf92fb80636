#include "simulation/Real.h"

#include "simulation/Exact.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace sim {

namespace {
constexpr std::uint64_t limit = std::uint64_t{1} << Real::significandBits;
// A quotient carried to this many bits, and rounded to odd, rounds into 40 as
// the exact one would.
constexpr std::uint64_t quotientBits = std::uint64_t{1} << 41;
constexpr std::uint64_t exactLimit = std::uint64_t{1} << 55;
constexpr int maxDigits = 18;
}  // namespace

Real Real::fromParts(bool negative, std::uint64_t significand, int unitExponent)
{
    // significand / 2^39 is 1.f, so the stored exponent is unitExponent + 39 + bias.
    const int biased = unitExponent + (significandBits - 1) + exponentBias;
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

Real Real::store(const Exact& value)
{
    std::uint64_t m = value.magnitude();
    if (m == 0)
        return Real{};
    int e = value.exponent();
    const int width = std::bit_width(m);
    if (width <= significandBits)
        return fromParts(value.negative(), m << (significandBits - width), e - (significandBits - width));
    const int drop = width - significandBits;
    const std::uint64_t rest = m & ((std::uint64_t{1} << drop) - 1);
    m >>= drop;
    e += drop;
    if (rest >= std::uint64_t{1} << (drop - 1))   // a half or more: away from zero
        ++m;
    if (m == limit) {
        m >>= 1;
        ++e;
    }
    return fromParts(value.negative(), m, e);
}

Real Real::decimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    bool afterPoint = false;
    int digits = 0;
    for (char c : text) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw std::invalid_argument("not a decimal number");
        if (++digits > maxDigits)
            throw std::invalid_argument("too many digits for a Real");
        numerator = numerator * 10 + static_cast<unsigned>(c - '0');
        if (afterPoint)
            denominator *= 10;
    }
    if (numerator == 0)
        return Real{};
    // Long division, one bit at a time, until the quotient has 42 bits or more;
    // the remainder below (the denominator is under 2^60, so it doubles safely)
    // only tells whether anything was left.
    std::uint64_t q = numerator / denominator;
    std::uint64_t r = numerator % denominator;
    int e = 0;
    while (q < quotientBits) {
        r <<= 1;
        q <<= 1;
        if (r >= denominator) {
            r -= denominator;
            q |= 1;
        }
        --e;
    }
    bool lost = r != 0;
    while (q >= exactLimit) {
        lost = lost || (q & 1) != 0;
        q >>= 1;
        ++e;
    }
    return store(Exact::of(negative, q | (lost ? 1 : 0), e));
}

Real Real::integer(std::int16_t value)
{
    return store(Exact::of(value < 0, static_cast<std::uint64_t>(value < 0 ? -int{value} : int{value}), 0));
}

Real Real::negated(const Real& r)
{
    Real n = r;
    n.negative_ = !r.negative_ && r.significand_ != 0;
    return n;
}

std::int16_t roundToInteger(const Exact& value)
{
    constexpr std::int64_t low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int16_t>::max();
    const Exact::Scaled s = value.scaled(1);
    if (!s.fits)
        return static_cast<std::int16_t>(value.negative() ? low : high);
    std::uint64_t whole = s.whole;
    if (s.rest == Exact::Rest::AboveHalf || (s.rest == Exact::Rest::Half && (whole & 1) != 0))
        ++whole;
    const std::int64_t magnitude = whole > std::uint64_t{1} << 32 ? std::int64_t{1} << 32 : static_cast<std::int64_t>(whole);
    const std::int64_t signedValue = value.negative() ? -magnitude : magnitude;
    return static_cast<std::int16_t>(signedValue < low ? low : signedValue > high ? high : signedValue);
}

}  // namespace sim
