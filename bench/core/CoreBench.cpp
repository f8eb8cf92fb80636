// The buoyancy model's hot paths: one animation step in each of its cases, the
// readout formats and the 6-byte Real, each timed on its own.
#include "simulation/Exact.h"
#include "simulation/MaterialTables.h"
#include "simulation/Readout.h"
#include "simulation/Real.h"
#include "simulation/Simulation.h"

#include "SimulationFixture.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using sim::Exact;
using sim::Real;

constexpr int sughero = 0, ferro = 4;

// The window as its layout leaves it, then created, with a material chosen.
sim::SimulationState createdState(int solid)
{
    sim::SimulationState s = simtest::designState();
    sim::Simulation model(s);
    model.FormCreate();
    s.ctiposolidoIndex = solid;
    model.CtiposolidoClick();
    return s;
}

// Where the solid stands and what buoyant force the last measure left, for
// each way a step can go.
struct StepCase {
    const char* name;
    int solid;
    int top;
    int level;
    int buoyant;
    int direction;
};

constexpr std::array<StepCase, 10> stepCases{{
    {"out_of_liquid", sughero, 30, 142, 0, 0},
    {"out_of_liquid_dragged_up", sughero, 30, 142, 0, 2},
    {"partly_sinking", ferro, 70, 138, 0, 0},
    {"partly_rising", sughero, 70, 138, 60, 0},
    {"floating_at_rest", sughero, 70, 138, 24, 0},
    {"floating_dragged_down", sughero, 70, 138, 24, 1},
    {"wholly_sinking", ferro, 150, 115, 80, 0},
    {"wholly_rising", sughero, 150, 115, 80, 0},
    {"hovering", sughero, 150, 115, 24, 0},
    {"reaching_the_bottom", ferro, 232, 115, 80, 0},
}};

sim::SimulationState stepState(const StepCase& c)
{
    sim::SimulationState s = createdState(c.solid);
    s.solido.top = static_cast<sim::Integer>(c.top);
    s.liquido.top = static_cast<sim::Integer>(c.level);
    s.valspinta = Real::integer(static_cast<sim::Integer>(c.buoyant));
    s.direzione = static_cast<sim::Integer>(c.direction);
    s.timerInterval = sim::Simulation::fastInterval;
    return s;
}

// A step changes the state it runs on, so each iteration starts from a copy;
// the copy alone is timed too, to be taken off the step's figure.
void StateCopy(benchmark::State& bench)
{
    const sim::SimulationState seed = stepState(stepCases[0]);
    sim::SimulationState s;
    for (auto _ : bench) {
        s = seed;
        benchmark::DoNotOptimize(s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StateCopy);

void Step(benchmark::State& bench, const StepCase& c)
{
    const sim::SimulationState seed = stepState(c);
    sim::SimulationState s;
    sim::Simulation model(s);
    for (auto _ : bench) {
        s = seed;
        model.Timer1Timer();
        benchmark::DoNotOptimize(s);
        benchmark::ClobberMemory();
    }
}

const bool stepsRegistered = [] {
    for (const StepCase& c : stepCases)
        benchmark::RegisterBenchmark((std::string("Step/") + c.name).c_str(), Step, c);
    return true;
}();

void MouseMoveInGrip(benchmark::State& bench)
{
    sim::SimulationState s = createdState(sughero);
    sim::Simulation model(s);
    sim::Integer y = 10;
    for (auto _ : bench) {
        y = static_cast<sim::Integer>(y == 10 ? 11 : 10);
        model.SolidoMouseMove(20, y);
        benchmark::DoNotOptimize(s.direzione);
    }
}
BENCHMARK(MouseMoveInGrip);

void ChooseSolid(benchmark::State& bench)
{
    sim::SimulationState s = createdState(sughero);
    sim::Simulation model(s);
    int index = 0;
    for (auto _ : bench) {
        s.ctiposolidoIndex = index;
        index = (index + 1) % static_cast<int>(sim::MaterialTables::solids().size());
        model.CtiposolidoClick();
        benchmark::DoNotOptimize(s.pesoinfo);
    }
}
BENCHMARK(ChooseSolid);

void ChooseLiquid(benchmark::State& bench)
{
    sim::SimulationState s = createdState(sughero);
    sim::Simulation model(s);
    int index = 0;
    for (auto _ : bench) {
        s.tipolIndex = index;
        index = (index + 1) % static_cast<int>(sim::MaterialTables::liquids().size());
        model.tipoLClick();
        benchmark::DoNotOptimize(s.psllabel);
    }
}
BENCHMARK(ChooseLiquid);

void Fill(benchmark::State& bench)
{
    sim::SimulationState s = createdState(sughero);
    sim::Simulation model(s);
    sim::Integer position = 1;
    for (auto _ : bench) {
        s.barraPosition = position;
        position = static_cast<sim::Integer>(position % 80 + 1);
        model.BarraChange();
        benchmark::DoNotOptimize(s.volvuoto);
    }
}
BENCHMARK(Fill);

// Readouts, with the values the window shows most.
void Fixed10_2(benchmark::State& bench)
{
    Real value = Real::decimal("544");
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(sim::Readout::fixed(value, 10));
    }
}
BENCHMARK(Fixed10_2);

void Fixed3_2(benchmark::State& bench)
{
    Real value = Real::decimal("13.6");
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(sim::Readout::fixed(value, 3));
    }
}
BENCHMARK(Fixed3_2);

// The floating readout of the displaced volume: weight over liquid, to the cent.
void Quotient(benchmark::State& bench)
{
    Real weight = Real::store(Real::decimal("0.7") * 19);
    Real liquid = Real::decimal("0.8");
    for (auto _ : bench) {
        benchmark::DoNotOptimize(weight);
        benchmark::DoNotOptimize(liquid);
        benchmark::DoNotOptimize(sim::Readout::fixedQuotient(weight, liquid, 10));
    }
}
BENCHMARK(Quotient);

void IntegerReadout(benchmark::State& bench)
{
    int value = 80;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(sim::Readout::integer(value));
    }
}
BENCHMARK(IntegerReadout);

void DisplacedVolume(benchmark::State& bench)
{
    int value = 24;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(sim::Readout::displacedVolume(value));
    }
}
BENCHMARK(DisplacedVolume);

void ScaleReadout(benchmark::State& bench)
{
    const std::string fixed = sim::Readout::fixed(Real::integer(544), 10);
    for (auto _ : bench)
        benchmark::DoNotOptimize(sim::Readout::scale(fixed));
}
BENCHMARK(ScaleReadout);

// The Real: rounding an exact result into the format, the balance test of a
// step, and the two conversions the model makes from text and to pixels.
void RealStore(benchmark::State& bench)
{
    Exact value = Real::decimal("0.7") * 45;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(Real::store(value));
    }
}
BENCHMARK(RealStore);

void Balance(benchmark::State& bench)
{
    // Weight less buoyant force, against the tolerance of 2.
    Real weight = Real::decimal("24");
    Real buoyant = Real::store(Real::decimal("0.78") * 29);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(weight);
        benchmark::DoNotOptimize(buoyant);
        benchmark::DoNotOptimize((weight - buoyant).exceedsHundredths(200));
    }
}
BENCHMARK(Balance);

void RealProduct(benchmark::State& bench)
{
    // The buoyant force of a partly immersed step: specific weight times depth.
    Real weight = Real::decimal("1.26");
    sim::Integer depth = 57;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(weight);
        benchmark::DoNotOptimize(depth);
        benchmark::DoNotOptimize(Real::store(weight * depth));
    }
}
BENCHMARK(RealProduct);

void RealDecimal(benchmark::State& bench)
{
    std::string_view text = "13.6";
    for (auto _ : bench) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(Real::decimal(text));
    }
}
BENCHMARK(RealDecimal);

void RoundToInteger(benchmark::State& bench)
{
    Real value = Real::decimal("58.5");
    for (auto _ : bench) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(sim::roundToInteger(value));
    }
}
BENCHMARK(RoundToInteger);

}  // namespace

BENCHMARK_MAIN();
