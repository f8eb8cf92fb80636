#include "simulation/Exact.h"
#include "simulation/Readout.h"
#include "simulation/Real.h"

#include <gtest/gtest.h>

#include <stdexcept>

using sim::Exact;
using sim::Readout;
using sim::Real;

namespace {
Real dec(const char* text) { return Real::decimal(text); }
// 2^exponent × (1 + 2^-39 × steps): a Real a few last places above a power of two.
Real above(int exponent, std::uint64_t steps = 0)
{
    return Real::store(Exact::of(false, (std::uint64_t{1} << 39) + steps, exponent - 39));
}
}  // namespace

TEST(Real, HoldsDecimalsAtFortyBits)
{
    EXPECT_EQ(Readout::exact(dec("0.3")).substr(0, 22), "0.30000000000018189894");
    EXPECT_EQ(Readout::exact(dec("0.7")).substr(0, 21), "0.6999999999998181010");
    EXPECT_EQ(Readout::exact(dec("13.6")), "13.60000000000582076609134674072265625");
    EXPECT_EQ(dec("0.3").exponent(), 127);
    EXPECT_EQ(dec("1.0"), Real::integer(1));
    EXPECT_EQ(dec("1712"), Real::integer(1712));
    EXPECT_EQ(dec("-0.78"), Real::negated(dec("0.78")));
    EXPECT_EQ(dec("0"), Real{});
    EXPECT_EQ(dec("0.000"), Real{});
    for (const char* bad : {"1.2.3", "1,5", "x", "1234567890.123456789"})
        EXPECT_THROW(dec(bad), std::invalid_argument) << bad;
}

TEST(Real, StoresOnceRoundedHalfAwayFromZero)
{
    // 0.7 × 45 is just below 31.5 exactly, and stores as 31.5: the bar is 32 high, not 31.
    EXPECT_EQ(Readout::exact(dec("0.7") * 45).substr(0, 16), "31.4999999999918");
    EXPECT_EQ(Real::store(dec("0.7") * 45), dec("31.5"));
    EXPECT_EQ(Real::store(dec("19.5") * 3), dec("58.5"));
    EXPECT_EQ(Real::store(dec("21.4") * 80), Real::integer(1712));
    EXPECT_EQ(Real::store(dec("0.78") * -1), dec("-0.78"));
    // Half of the last place goes away from zero, for either sign; less than half stays.
    const std::uint64_t one = std::uint64_t{1} << 40;
    EXPECT_EQ(Real::store(Exact::of(false, one + 1, -40)), above(0, 1));
    EXPECT_EQ(Real::store(Exact::of(true, one + 1, -40)), Real::negated(above(0, 1)));
    EXPECT_EQ(Real::store(Exact::of(false, 2 * one + 1, -41)), above(0));
    // The last place carries into the exponent.
    EXPECT_EQ(Real::store(Exact::of(false, 2 * one - 1, -41)), above(0));
    // Too small for the exponent byte: zero; too large: an error.
    EXPECT_EQ(Real::store(Exact::of(false, 1, -200)), Real{});
    EXPECT_THROW(Real::store(Exact::of(false, 1, 200)), std::overflow_error);
}

TEST(Real, RoundsToIntegerWithHalvesToEven)
{
    const struct { Real in; int out; } cases[] = {
        {dec("19.5"), 20}, {dec("58.5"), 58}, {dec("31.5"), 32}, {dec("0.3"), 0}, {dec("-0.5"), 0},
        {dec("-1.5"), -2}, {dec("23.99"), 24}, {dec("-0.78"), -1}, {dec("13.6"), 14}, {dec("0.5"), 0},
        {dec("2.5000001"), 3}, {dec("40000"), 32767}, {dec("-40000"), -32768}, {above(100), 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::roundToInteger(c.in), c.out) << Readout::exact(c.in);
}

TEST(Readout, Formats)
{
    const struct { std::string got; std::string want; } cases[] = {
        {Readout::fixed(Real::integer(1712), 10), "   1712.00"},
        {Readout::fixed(Real::integer(-1), 10), "     -1.00"},
        {Readout::fixed(Real::integer(24), 10), "     24.00"},
        {Readout::fixed(Real{}, 10), "      0.00"},
        {Readout::fixed(dec("0.3"), 10), "      0.30"},
        {Readout::fixed(dec("31.5"), 10), "     31.50"},
        {Readout::fixed(dec("0.125"), 10), "      0.13"},
        {Readout::fixed(dec("-0.125"), 10), "     -0.13"},
        {Readout::fixed(dec("0.004999"), 10), "      0.00"},
        {Readout::fixed(dec("-0.001"), 10), "     -0.00"},
        {Readout::fixed(dec("9.999"), 10), "     10.00"},
        {Readout::fixed(dec("99999999.999"), 10), "100000000.00"},
        {Readout::fixed(above(70), 3), "1180591620717411303424.00"},
        {Readout::fixed(dec("13.6"), 3), "13.60"},
        {Readout::fixed(dec("0.78"), 3), "0.78"},
        {Readout::fixed(Real::integer(1), 3), "1.00"},
        {Readout::displacedVolume(80), "80.00"},
        {Readout::displacedVolume(0), "0.00"},
        {Readout::displacedVolume(-1), "-1.00"},
        {Readout::integer(80), "80"},
        {Readout::integer(-32768), "-32768"},
        {Readout::scale(Readout::fixed(Real::integer(544), 10)), "Peso:    544.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(Readout, QuotientRoundsTheExactValueOnce)
{
    const struct { Real a; Real b; const char* want; } cases[] = {
        {Real::integer(24), dec("1.0"), "     24.00"},
        {Real::integer(24), dec("13.6"), "      1.76"},
        {Real::store(dec("0.3") * 7), dec("0.8"), "      2.63"},      // 2.625 and a little
        {Real::store(dec("0.7") * 19), dec("0.8"), "     16.62"},     // 16.625 less a little
        {Real::integer(1712), dec("0.78"), "   2194.87"},
        {dec("-0.78"), dec("0.78"), "     -1.00"},
        {Real::integer(1), above(30), "      0.00"},
        {above(40), Real::integer(1), "1099511627776.00"},
        {Real{}, dec("0.91"), "      0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Readout::fixedQuotient(c.a, c.b, 10), c.want) << Readout::exact(c.a) << " / " << Readout::exact(c.b);
    EXPECT_THROW(Readout::fixedQuotient(Real::integer(1), Real{}, 10), std::domain_error);
}
