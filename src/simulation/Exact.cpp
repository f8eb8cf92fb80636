#include "simulation/Exact.h"

#include "simulation/Real.h"

#include <cstdlib>

namespace sim {

namespace {
// Below this exponent gap two Reals add exactly within 54 bits (40 + 14).
constexpr int exactGap = 14;

std::uint64_t lowBits(std::uint64_t v, int count) { return v & ((std::uint64_t{1} << count) - 1); }
}  // namespace

Exact::Exact(bool negative, std::uint64_t magnitude, int exponent)
    : negative_(negative && magnitude != 0), magnitude_(magnitude), exponent_(magnitude != 0 ? exponent : 0)
{
}

Exact Exact::of(bool negative, std::uint64_t magnitude, int exponent) { return Exact(negative, magnitude, exponent); }

Exact::Exact(const Real& r) : Exact(r.negative(), r.significand(), r.unitExponent()) {}

Exact Exact::product(const Real& r, std::int16_t factor)
{
    const auto size = static_cast<std::uint64_t>(std::abs(int{factor}));
    return Exact(r.negative() != (factor < 0), r.significand() * size, r.unitExponent());
}

Exact Exact::difference(const Real& a, const Real& b) { return sum(a, Real::negated(b)); }

Exact Exact::sum(const Real& a, const Real& b)
{
    if (a.significand() == 0)
        return Exact(b);
    if (b.significand() == 0)
        return Exact(a);
    // Both significands have their top bit at 39, so the larger exponent is the
    // larger magnitude.
    const bool aLarger = a.unitExponent() >= b.unitExponent();
    const Real& large = aLarger ? a : b;
    const Real& small = aLarger ? b : a;
    const int gap = large.unitExponent() - small.unitExponent();
    const bool same = large.negative() == small.negative();
    if (gap <= exactGap) {
        const std::uint64_t l = large.significand() << gap;
        const std::uint64_t s = small.significand();
        if (same)
            return Exact(large.negative(), l + s, small.unitExponent());
        // At equal exponents the small one may be the larger magnitude after all.
        return l >= s ? Exact(large.negative(), l - s, small.unitExponent())
                      : Exact(small.negative(), s - l, small.unitExponent());
    }
    // Far apart: the large one moves up 14 places and the small one down the rest;
    // what falls off is rounded to odd: the whole part below the exact value
    // (the floor), its last bit set.
    const int down = gap - exactGap;
    const std::uint64_t l = large.significand() << exactGap;
    const std::uint64_t s = down >= 64 ? 0 : small.significand() >> down;
    const bool lost = down >= 64 || lowBits(small.significand(), down) != 0;
    const std::uint64_t floor = same ? l + s : l - s - (lost ? 1 : 0);
    return Exact(large.negative(), floor | (lost ? 1 : 0), large.unitExponent() - exactGap);
}

Exact::Scaled Exact::scaled(std::uint32_t factor) const
{
    const std::uint64_t p = magnitude_ * factor;   // below 2^62
    if (exponent_ >= 0) {
        if (exponent_ >= 63 || (p >> (63 - exponent_)) != 0)
            return {false, 0, Rest::None};
        return {true, p << exponent_, Rest::None};
    }
    const int down = -exponent_;
    if (down >= 64)   // the half is 2^63 or more, p is less
        return {true, 0, p == 0 ? Rest::None : Rest::BelowHalf};
    const std::uint64_t rest = lowBits(p, down);
    const std::uint64_t half = std::uint64_t{1} << (down - 1);
    const Rest kind = rest == 0 ? Rest::None : rest < half ? Rest::BelowHalf : rest == half ? Rest::Half : Rest::AboveHalf;
    return {true, p >> down, kind};
}

bool Exact::exceedsHundredths(std::int64_t hundredths) const
{
    const Scaled s = scaled(100);
    if (!s.fits)
        return !negative_;
    const auto whole = static_cast<std::int64_t>(s.whole);
    if (!negative_)
        return whole > hundredths || (whole == hundredths && s.rest != Rest::None);
    // -(whole + rest) > h  <=>  whole + rest < -h  <=>  whole < -h, rest being below 1.
    return whole < -hundredths;
}

Exact operator*(const Real& r, std::int16_t factor) { return Exact::product(r, factor); }
Exact operator+(const Real& a, const Real& b) { return Exact::sum(a, b); }
Exact operator-(const Real& a, const Real& b) { return Exact::difference(a, b); }
Exact operator+(const Real& a, std::int16_t b) { return Exact::sum(a, Real::integer(b)); }
Exact operator-(const Real& a, std::int16_t b) { return Exact::difference(a, Real::integer(b)); }

}  // namespace sim
