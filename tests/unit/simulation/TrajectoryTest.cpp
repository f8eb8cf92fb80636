#include "SimulationFixture.h"

#include "simulation/Readout.h"

#include <gtest/gtest.h>

using sim::Real;
using simtest::Rig;

TEST(FormCreate, StartValues)
{
    Rig r;
    EXPECT_EQ(r.s.volumesolido, "80");
    EXPECT_EQ(r.s.pesoinfo, "     24.00");
    EXPECT_EQ(r.s.psllabel, "1.00");
    EXPECT_EQ(r.s.peso.height, 24);
    EXPECT_EQ(r.s.spinta.height, 0);
    EXPECT_EQ(r.s.solido.top, 30);
    EXPECT_EQ(r.s.liquido.top, 142);
    EXPECT_EQ(r.s.timerInterval, 200);
    EXPECT_EQ(r.s.ultimay, 0);
    // The balance's step belongs to the liquid, and the tank starts with water
    // in it: the step is the one a choice of water gives.
    Rig water;
    water.choose(-1, 0);
    ASSERT_EQ(water.s.psllabel, r.s.psllabel);
    EXPECT_EQ(r.s.passo, water.s.passo);
}

TEST(Timer1Timer, StartUpSolidFloatsOnStep49)
{
    Rig r;
    for (int i = 0; i < 32; ++i)
        r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, 62);
    EXPECT_EQ(r.s.nspinta1, "0");
    EXPECT_FALSE(r.s.bilanciaVisible);
    r.model.Timer1Timer();   // first partly immersed step
    EXPECT_EQ(r.s.immerso, 0);
    EXPECT_EQ(r.s.liquido.top, 142);
    EXPECT_EQ(r.s.vlspostato, "0.00");
    const int more = r.runToRest();
    EXPECT_EQ(33 + more, 49);
    EXPECT_EQ(r.s.solido.top, 78);
    EXPECT_EQ(r.s.liquido.top, 134);
    EXPECT_EQ(r.s.immerso, 23);
    EXPECT_EQ(r.s.spinta.height, 24);
    EXPECT_EQ(r.s.spinta.top, 118 - 24);
    EXPECT_EQ(r.s.peso.top, 118);
    EXPECT_EQ(r.s.nspinta1, "     24.00");
    EXPECT_EQ(r.s.nspinta2, "     24.00");
    EXPECT_EQ(r.s.vlspostato, "     24.00");
    EXPECT_EQ(r.s.valspinta, Real::integer(23));
}

TEST(Timer1Timer, FullIronSinksToTheBottomAndLiftsBack)
{
    Rig r;
    r.choose(4);
    EXPECT_EQ(r.s.pesoinfo, "    624.00");
    int steps = 0;
    while (r.s.solido.top + 81 - 1 < r.s.liquido.top) {
        r.model.Timer1Timer();
        ++steps;
    }
    EXPECT_EQ(steps, 32);
    int partly = 0;
    while (r.s.solido.top <= r.s.liquido.top) {
        r.model.Timer1Timer();
        ++partly;
    }
    EXPECT_EQ(partly, 54);
    EXPECT_EQ(r.s.immerso, 80);
    EXPECT_EQ(r.s.valspinta, Real::integer(80));
    EXPECT_EQ(r.s.liquido.top, 115);
    EXPECT_EQ(r.s.solido.top, 116);
    EXPECT_EQ(r.runToRest(), 117);
    EXPECT_EQ(r.s.solido.top, 232);
    EXPECT_TRUE(r.s.bilanciaVisible);
    EXPECT_EQ(r.s.bilanciaCaption, "Peso:    544.00");
    EXPECT_EQ(r.s.nspinta1, "     80.00");
    EXPECT_EQ(r.s.vlspostato, "80.00");

    // Lifted from the bottom, it settles there again.
    r.s.timerInterval = 10;
    r.s.direzione = 2;
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, 229);
    EXPECT_EQ(r.s.timerInterval, 10);
    EXPECT_FALSE(r.s.bilanciaVisible);
    for (int want : {230, 231, 232}) {
        r.model.Timer1Timer();
        EXPECT_EQ(r.s.solido.top, want);
        EXPECT_EQ(r.s.timerInterval, 10);
    }
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, 232);
    EXPECT_TRUE(r.s.bilanciaVisible);
    EXPECT_EQ(r.s.timerInterval, 0);
}

TEST(Timer1Timer, GlassHalfFullHoversInSeaWaterForEver)
{
    Rig r;
    r.choose(2, 1);
    r.fill(40);
    EXPECT_EQ(r.s.pesoinfo, "    104.00");
    EXPECT_EQ(r.runToRest(3000), 3000);
    EXPECT_EQ(r.s.solido.top, 116);
    EXPECT_EQ(r.s.valspinta, Real::store(Real::decimal("1.3") * 80));
    EXPECT_EQ(r.s.timerInterval, 10);
}

TEST(Timer1Timer, CorkInMercuryFloatsHigh)
{
    Rig r;
    r.choose(-1, 4);
    EXPECT_EQ(r.s.passo, 15);
    EXPECT_EQ(r.s.psllabel, "13.60");
    while (r.s.solido.top + 81 - 1 < r.s.liquido.top)
        r.model.Timer1Timer();
    r.model.Timer1Timer();
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.immerso, 2);
    EXPECT_EQ(r.s.nspinta1, "     27.20");
    EXPECT_EQ(r.runToRest(), 1);
    EXPECT_EQ(r.s.vlspostato, "      1.76");
}

TEST(Timer1Timer, DragDownAtRestShiftsTheBuoyantForceFirst)
{
    Rig r;
    r.runToRest();
    ASSERT_EQ(r.s.solido.top, 78);
    r.model.SolidoMouseMove(10, 20);
    r.model.SolidoMouseMove(10, 25);
    EXPECT_EQ(r.s.direzione, 1);
    EXPECT_EQ(r.s.timerInterval, 10);
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.valspinta, Real::integer(21));
    EXPECT_EQ(r.s.solido.top, 78);
    EXPECT_EQ(r.s.timerInterval, 10);
    EXPECT_EQ(r.s.direzione, 0);
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, 79);
    EXPECT_EQ(r.s.immerso, 24);
    EXPECT_EQ(r.s.valspinta, Real::integer(24));
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.timerInterval, 0);
}

TEST(Timer1Timer, DragAgainstTheLeanOnlyShiftsTheForce)
{
    Rig r;
    r.runToRest();   // weight 24, buoyant force 23: it leans down
    r.s.timerInterval = 10;
    r.s.direzione = 2;
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.valspinta, Real::integer(25));
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, 78);
    EXPECT_EQ(r.s.timerInterval, 0);
    EXPECT_EQ(r.s.valspinta, Real::integer(25));
}

TEST(Timer1Timer, OutOfTheLiquidAlwaysWritesZero)
{
    Rig r;
    r.runToRest();
    r.choose(-1, 0);
    EXPECT_EQ(r.s.nspinta1, "     24.00");   // kept until the next step
    EXPECT_EQ(r.s.solido.top, 30);
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.nspinta1, "0");
    EXPECT_EQ(r.s.nspinta2, "0");
    EXPECT_EQ(r.s.vlspostato, "0");
    EXPECT_EQ(r.s.spinta.height, 0);
    EXPECT_EQ(r.s.solido.top, 31);
}

TEST(Timer1Timer, MovementTable)
{
    // Start place, weight set-up, drag direction -> change of top.
    struct Case { const char* what; int solid; int fill; int top; int level; int buoyant; int dir; int delta; };
    const Case cases[] = {
        {"out, no drag", 0, 80, 30, 142, 0, 0, +1},
        {"out, down", 0, 80, 30, 142, 0, 1, +2},
        {"out, up", 0, 80, 30, 142, 0, 2, -3},
        {"wholly sinking, up", 4, 80, 150, 115, 80, 2, -3},
        {"wholly rising, none", 0, 80, 150, 115, 80, 0, -1},
        {"wholly rising, down", 0, 80, 150, 115, 80, 1, +2},
        {"wholly rising, up", 0, 80, 150, 115, 80, 2, -2},
        {"wholly hovering, down", 0, 80, 150, 115, 24, 1, +2},
        {"wholly hovering, up", 0, 80, 150, 115, 24, 2, -2},
        {"partly sinking, down", 4, 80, 70, 138, 0, 1, +2},
        {"partly rising, none", 0, 80, 70, 138, 60, 0, -1},
        {"partly rising, down", 0, 80, 70, 138, 60, 1, +3},
        {"partly rising, up", 0, 80, 70, 138, 60, 2, -2},
        {"floating, down", 0, 80, 70, 138, 24, 1, 0},
    };
    for (const auto& c : cases) {
        Rig r;
        r.choose(c.solid);
        r.fill(c.fill);
        r.s.solido.top = static_cast<sim::Integer>(c.top);
        r.s.liquido.top = static_cast<sim::Integer>(c.level);
        r.s.valspinta = Real::integer(static_cast<sim::Integer>(c.buoyant));
        r.s.direzione = static_cast<sim::Integer>(c.dir);
        r.model.Timer1Timer();
        EXPECT_EQ(r.s.solido.top - c.top, c.delta) << c.what;
        EXPECT_EQ(r.s.direzione, 0) << c.what;
    }
}

TEST(Timer1Timer, ComboIndexMinusOneKeepsTheWeightButRestarts)
{
    Rig r;
    r.runToRest();
    r.s.ctiposolidoIndex = -1;
    r.model.CtiposolidoClick();
    EXPECT_EQ(r.s.pesoinfo, "     24.00");
    EXPECT_EQ(r.s.timerInterval, 10);
    EXPECT_TRUE(r.s.focusToBarra);
    r.s.tipolIndex = -1;
    r.model.tipoLClick();
    EXPECT_EQ(r.s.psllabel, "1.00");
    EXPECT_EQ(r.s.solido.top, 30);
}

TEST(Timer1Timer, LiquidChangeWhileOnTheBottomRestartsTheFall)
{
    Rig r;
    r.choose(6);
    r.runToRest();
    ASSERT_TRUE(r.s.bilanciaVisible);
    ASSERT_EQ(r.s.timerInterval, 0);
    r.choose(-1, 1);
    EXPECT_EQ(r.s.solido.top, 30);
    EXPECT_EQ(r.s.liquido.top, 142);
    EXPECT_EQ(r.s.spinta.height, 0);
    EXPECT_EQ(r.s.valspinta, sim::Real{});
    EXPECT_EQ(r.s.timerInterval, 10);
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, 31);
    EXPECT_FALSE(r.s.bilanciaVisible);
    r.runToRest();
    EXPECT_EQ(r.s.solido.top, 232);
    EXPECT_EQ(r.s.bilanciaCaption, "Peso:   1608.00");
}

TEST(Timer1Timer, InAlcoholTheFloatingReadoutsNeedTheWholeQuotient)
{
    // Weight over 0.8 lands just beside a half cent, on either side (wood at 19
    // by 2^-47 of the quotient): a quotient short of 47 bits rounds the other way.
    struct Case { int solid; int fill; const char* displaced; int top; };
    const Case cases[] = {
        {0, 7, "      2.63", 64},   // 2.1 / 0.8 = 2.625 and a little
        {7, 19, "     16.62", 73},  // 13.3 / 0.8 = 16.625 less a little
        {0, 12, "      4.50", 65},
    };
    for (const auto& c : cases) {
        Rig r;
        r.choose(c.solid, 3);
        r.fill(c.fill);
        ASSERT_LT(r.runToRest(), 2000) << c.solid << " at " << c.fill;
        EXPECT_EQ(r.s.vlspostato, c.displaced) << c.solid << " at " << c.fill;
        EXPECT_EQ(r.s.solido.top, c.top) << c.solid << " at " << c.fill;
    }
}
