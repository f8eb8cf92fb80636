#include "simulation/Exact.h"
#include "simulation/Readout.h"
#include "simulation/Real.h"

#include <gtest/gtest.h>

using sim::Exact;
using sim::Readout;
using sim::Real;

namespace {
Real dec(const char* text) { return Real::decimal(text); }
Real pow2(int exponent, bool negative = false, std::uint64_t extra = 0)
{
    return Real::store(Exact::of(negative, (std::uint64_t{1} << 39) + extra, exponent - 39));
}
}  // namespace

TEST(Exact, SumsAndDifferencesKeepEveryBit)
{
    // Weight less buoyant force, as the step compares and the scale shows them.
    EXPECT_EQ(Readout::exact(Real::integer(624) - Real::integer(80)), "544");
    EXPECT_EQ(Readout::exact(dec("0.3") - dec("0.3")), "0");
    EXPECT_EQ(Readout::exact(Real::store(dec("0.3") * 80) - Real::store(dec("1.3") * 18)).substr(0, 18),
              "0.6000000000349245");
    EXPECT_EQ(Readout::exact(dec("0.78") + 2), Readout::exact(Real::integer(2) + dec("0.78")));
    // 0.78 less 2 needs 41 bits: rounded once, a half away from zero.
    EXPECT_EQ(Readout::exact(dec("0.78") - 2), "-1.2200000000002546585164964199066162109375");
    EXPECT_EQ(Readout::exact(Real::store(dec("0.78") - 2)), "-1.22000000000116415321826934814453125");
    // 1712 and a value 2^-40 across: 51 bits, still exact.
    EXPECT_EQ(Readout::exact(Real::integer(1712) - pow2(-40)), "1711.9999999999990905052982270717620849609375");
}

TEST(Exact, FarApartTheLostBitsStillRoundAsTheExactValue)
{
    // 1 + 2^-40 is a tie: away from zero.
    EXPECT_EQ(Real::store(Real::integer(1) + pow2(-40)), pow2(0, false, 1));
    // 1 - 2^-41 - 2^-80 lies just below the tie between 1 - 2^-40 and 1: down, where
    // dropping the 2^-80 would have made a tie and gone up to 1.
    EXPECT_EQ(Real::store(Real::integer(1) - pow2(-41, false, 1)), Real::store(Exact::of(false, (std::uint64_t{1} << 40) - 1, -40)));
    // And just above it: up.
    EXPECT_EQ(Real::store(Real::integer(1) + pow2(-40, false, 1)), pow2(0, false, 1));
    // Far below the last place: nothing of it is left.
    EXPECT_EQ(Real::store(Real::integer(1) - pow2(-120)), Real::integer(1));
    EXPECT_EQ(Real::store(pow2(-120) - Real::integer(1)), Real::integer(-1));
}

TEST(Exact, ComparesWithHundredthsExactly)
{
    const struct { Exact value; std::int64_t hundredths; bool greater; } cases[] = {
        {Real::integer(3), 299, true},   {Real::integer(3), 300, false}, {Real::integer(-3), -301, true},
        {Real::integer(-3), -300, false}, {dec("0.3"), 30, true},        {dec("0.7"), 70, false},
        {dec("0.7"), 69, true},          {dec("-0.7"), -70, true},       {dec("-0.7"), -69, false},
        {Real{}, 0, false},              {Real{}, -1, true},             {dec("0.01"), 1, true},
        {pow2(80), 1'000'000, true},     {pow2(80, true), -1'000'000, false},
        {pow2(-90), 0, true},            {pow2(-90, true), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.exceedsHundredths(c.hundredths), c.greater) << Readout::exact(c.value) << " > " << c.hundredths;
}
