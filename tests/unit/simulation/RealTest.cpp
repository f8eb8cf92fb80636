#include "simulation/Readout.h"
#include "simulation/Real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using sim::Extended;
using sim::Readout;
using sim::Real;

namespace {
std::string exact(Extended v)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.20Lf", v);
    return buf;
}
}  // namespace

TEST(Real, HoldsDecimalsAtFortyBits)
{
    EXPECT_EQ(exact(Real::decimal("0.3")), "0.30000000000018189894");
    EXPECT_EQ(exact(Real::decimal("0.7")), "0.69999999999981810106");
    EXPECT_EQ(Real::decimal("0.3").exponent(), 127);
    EXPECT_EQ(Real::decimal("1.0").value(), 1.0L);
    EXPECT_EQ(Real::decimal("13.6"), Real::store(13.6L));
    EXPECT_EQ(Real::decimal("0"), Real{});
}

TEST(Real, StoreRoundsHalfAwayFromZeroAfterExtendedProduct)
{
    // 0.7 * 45 in extended lies just below 31.5; storing it lands on 31.5 exactly.
    const Real wood = Real::decimal("0.7");
    EXPECT_LT(wood.value() * 45, 31.5L);
    EXPECT_EQ(Real::store(wood.value() * 45).value(), 31.5L);
    EXPECT_EQ(Real::store(Real::decimal("19.5").value() * 3).value(), 58.5L);
    EXPECT_EQ(Real::store(Real::decimal("21.4").value() * 80).value(), Real::decimal("1712").value());
    // A half of the last place goes away from zero, for either sign.
    const Extended half = 1.0L + std::ldexp(1.0L, -40);
    EXPECT_EQ(Real::store(half).value(), 1.0L + std::ldexp(1.0L, -39));
    EXPECT_EQ(Real::store(-half).value(), -(1.0L + std::ldexp(1.0L, -39)));
    // Too small for the exponent byte: zero.
    EXPECT_EQ(Real::store(std::ldexp(1.0L, -140)), Real{});
}

TEST(Real, RoundsToIntegerWithHalvesToEven)
{
    const struct { Extended in; int out; } cases[] = {
        {19.5L, 20}, {58.5L, 58}, {31.5L, 32}, {0.3L, 0}, {-0.5L, 0}, {-1.5L, -2}, {23.99L, 24}, {-0.78L, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::roundToInteger(c.in), c.out) << "for " << exact(c.in);
}

TEST(Readout, Formats)
{
    const struct { std::string got; std::string want; } cases[] = {
        {Readout::fixed10_2(1712), "   1712.00"},
        {Readout::fixed10_2(-1), "     -1.00"},
        {Readout::fixed10_2(24), "     24.00"},
        {Readout::fixed10_2(Real::decimal("0.3")), "      0.30"},
        {Readout::fixed10_2(31.5L), "     31.50"},
        {Readout::fixed10_2(0.125L), "      0.13"},
        {Readout::fixed10_2(-0.125L), "     -0.13"},
        {Readout::fixed10_2(0.004999L), "      0.00"},
        {Readout::fixed10_2(9.999L), "     10.00"},
        {Readout::fixed10_2(99999999.999L), "100000000.00"},
        {Readout::fixed3_2(Real::decimal("13.6")), "13.60"},
        {Readout::fixed3_2(Real::decimal("0.78")), "0.78"},
        {Readout::fixed3_2(1), "1.00"},
        {Readout::displacedVolume(80), "80.00"},
        {Readout::displacedVolume(0), "0.00"},
        {Readout::displacedVolume(-1), "-1.00"},
        {Readout::integer(80), "80"},
        {Readout::scale(Readout::fixed10_2(544)), "Peso:    544.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}
