#include "SimulationFixture.h"

#include "simulation/MaterialTables.h"

#include <gtest/gtest.h>

using simtest::Rig;

namespace {
// The number an item shows after its "ps", blanks around it dropped.
std::string_view shownWeight(std::string_view item)
{
    item.remove_prefix(item.find("ps") + 2);
    item.remove_prefix(item.find_first_not_of(' '));
    return item.substr(0, item.find(' '));
}
}  // namespace

TEST(Tables, EachItemShowsTheWeightItStandsFor)
{
    const auto check = [](const sim::Material& m) {
        EXPECT_EQ(sim::Real::decimal(shownWeight(m.itemText)), m.weight()) << m.itemText;
    };
    for (const auto& solid : sim::MaterialTables::solids())
        check(solid);
    for (const auto& liquid : sim::MaterialTables::liquids())
        check(liquid);
    // Before any choice the solid's field shows item 0 and the model holds its
    // weight; the liquid's field shows a text that is no item at all.
    sim::SimulationState s = simtest::designState();
    sim::Simulation(s).FormCreate();
    EXPECT_EQ(sim::MaterialTables::solidStartText, sim::MaterialTables::solids()[0].itemText);
    EXPECT_EQ(s.pssolido, sim::MaterialTables::solids()[0].weight());
    EXPECT_EQ(s.psliquido, sim::MaterialTables::liquids()[0].weight());
    for (const auto& liquid : sim::MaterialTables::liquids())
        EXPECT_NE(liquid.itemText, sim::MaterialTables::liquidStartText);
}

TEST(CtiposolidoClick, WeightReadoutAndBar)
{
    struct Case { int solid; int fill; const char* readout; int bar; };
    const Case cases[] = {
        {5, 80, "   1560.00", 1560}, {6, 80, "   1712.00", 1712}, {5, 1, "     19.50", 20},
        {5, 3, "     58.50", 58},    {0, 1, "      0.30", 0},    {7, 45, "     31.50", 32},
        {3, 80, "    216.00", 216},  {8, 80, "    216.00", 216},
    };
    for (const auto& c : cases) {
        Rig r;
        r.fill(c.fill);
        r.choose(c.solid);
        EXPECT_EQ(r.s.pesoinfo, c.readout) << c.solid << " at " << c.fill;
        EXPECT_EQ(r.s.peso.height, c.bar) << c.solid << " at " << c.fill;
        EXPECT_EQ(r.s.volumesolido, "80");
        EXPECT_EQ(r.s.timerInterval, 10);
    }
}

TEST(CtiposolidoClick, LeavesASubmergedSolidInPlace)
{
    Rig r;
    r.choose(4);
    for (int i = 0; i < 120; ++i)
        r.model.Timer1Timer();
    const auto top = r.s.solido.top;
    const auto level = r.s.liquido.top;
    const auto buoyant = r.s.valspinta;
    r.choose(0);
    EXPECT_EQ(r.s.solido.top, top);
    EXPECT_EQ(r.s.liquido.top, level);
    EXPECT_EQ(r.s.valspinta, buoyant);
    r.model.Timer1Timer();
    EXPECT_EQ(r.s.solido.top, top - 1);   // now lighter than the displaced water: rises
}

TEST(TipoLClick, LiquidReadoutAndTolerance)
{
    const char* readouts[] = {"1.00", "1.30", "0.78", "0.80", "13.60", "0.91", "1.26"};
    for (int i = 0; i < 7; ++i) {
        Rig r;
        r.choose(-1, i);
        EXPECT_EQ(r.s.psllabel, readouts[i]);
        EXPECT_EQ(r.s.passo, i == 4 ? 15 : 2);
        EXPECT_EQ(r.s.solido.top, 30);
        EXPECT_EQ(r.s.pesoinfo, "     24.00");
        EXPECT_TRUE(r.s.focusToBarra);
    }
}

TEST(BarraChange, PenWidthCavityAndWeight)
{
    struct Case { int position; int pen; const char* cavity; const char* weight; };
    const Case cases[] = {
        {1, 2, "79", "      0.30"}, {3, 2, "77", "      0.90"}, {4, 3, "76", "      1.20"},
        {76, 27, "4", "     22.80"}, {78, 27, "2", "     23.40"}, {79, 28, "1", "     23.70"}, {80, 28, "0", "     24.00"},
    };
    for (const auto& c : cases) {
        Rig r;
        r.fill(c.position);
        EXPECT_EQ(r.s.solidoPenWidth, c.pen) << c.position;
        EXPECT_EQ(r.s.volvuoto, c.cavity) << c.position;
        EXPECT_EQ(r.s.pesoinfo, c.weight) << c.position;
        EXPECT_EQ(r.s.timerInterval, 10);
        EXPECT_FALSE(r.s.focusToBarra);
    }
}

TEST(SolidoMouseMove, GripBandAndDirection)
{
    Rig r;
    r.model.SolidoMouseMove(10, 20);   // first record: no direction yet
    EXPECT_EQ(r.s.solidoCursor, 6);
    EXPECT_EQ(r.s.direzione, 0);
    EXPECT_EQ(r.s.ultimay, 20);
    EXPECT_EQ(r.s.timerInterval, 10);
    for (int x : {2, 50, 0, 54}) {
        r.model.SolidoMouseMove(static_cast<sim::Integer>(x), 40);
        EXPECT_EQ(r.s.solidoCursor, 0) << x;
        EXPECT_EQ(r.s.ultimay, 20) << x;
        EXPECT_EQ(r.s.direzione, 0) << x;
    }
    r.model.SolidoMouseMove(3, 25);
    EXPECT_EQ(r.s.direzione, 1);
    r.model.SolidoMouseMove(49, 25);   // same height keeps the pending direction
    EXPECT_EQ(r.s.direzione, 1);
    r.model.SolidoMouseMove(49, 0);
    EXPECT_EQ(r.s.direzione, 2);
    r.model.SolidoMouseMove(30, 10);   // after a record at the top row, only records
    EXPECT_EQ(r.s.direzione, 2);
    EXPECT_EQ(r.s.ultimay, 10);
}
