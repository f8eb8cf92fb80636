// The model's animation step, timed over whole falls and rises: every solid in
// every liquid at several fillings, from the choice to the rest, as a pupil
// sets them going. The same passes run natively and as WebAssembly; the sum of
// the rest states printed at the end shows that both did the same work.
//
//   model_step [ROUNDS] [PASSES]
// prints one line per round, "round R: N steps, T ns, P ns/step", then the
// checksum; the figures are read by bench/web/run.
#include "simulation/MaterialTables.h"

#include "SimulationFixture.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Start {
    int solid;
    int liquid;
    int fill;
};

// Every pair of the tables, full, half filled and nearly hollow.
std::vector<Start> starts()
{
    std::vector<Start> all;
    for (int solid = 0; solid < static_cast<int>(sim::MaterialTables::solids().size()); ++solid)
        for (int liquid = 0; liquid < static_cast<int>(sim::MaterialTables::liquids().size()); ++liquid)
            for (int fill : {80, 40, 5})
                all.push_back({solid, liquid, fill});
    return all;
}

// A state ready to fall: created, chosen, filled, timer at 10 ms.
sim::SimulationState prepared(const Start& start)
{
    simtest::Rig rig;
    rig.choose(start.solid, start.liquid);
    rig.fill(start.fill);
    return rig.s;
}

std::uint64_t mix(std::uint64_t sum, long value)
{
    return (sum ^ static_cast<std::uint64_t>(value)) * 1099511628211ULL;
}

std::uint64_t mix(std::uint64_t sum, const std::string& text)
{
    for (unsigned char c : text)
        sum = mix(sum, c);
    return sum;
}

// What a rest shows: the boxes and the readouts.
std::uint64_t mix(std::uint64_t sum, const sim::SimulationState& s)
{
    for (long value : {long{s.solido.top}, long{s.liquido.top}, long{s.spinta.top}, long{s.spinta.height},
                       long{s.peso.top}, long{s.peso.height}, long{s.bilanciaVisible}})
        sum = mix(sum, value);
    for (const std::string* text : {&s.nspinta1, &s.nspinta2, &s.vlspostato, &s.bilanciaCaption, &s.psllabel})
        sum = mix(sum, *text);
    return sum;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int passes = argc > 2 ? std::atoi(argv[2]) : 20;
    std::vector<sim::SimulationState> seeds;
    for (const Start& start : starts())
        seeds.push_back(prepared(start));

    std::uint64_t checksum = 14695981039346656037ULL;
    for (int round = 1; round <= rounds; ++round) {
        long steps = 0;
        const auto began = std::chrono::steady_clock::now();
        for (int pass = 0; pass < passes; ++pass) {
            for (const sim::SimulationState& seed : seeds) {
                sim::SimulationState s = seed;
                sim::Simulation model(s);
                // The step stops its own timer at rest; a limit guards a model that never rests.
                for (int i = 0; i < 5000 && s.timerInterval != 0; ++i, ++steps)
                    model.Timer1Timer();
                if (round == 1 && pass == 0)
                    checksum = mix(checksum, s);
            }
        }
        const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now() - began).count();
        std::printf("round %d: %ld steps, %lld ns, %.2f ns/step\n", round, steps, static_cast<long long>(took),
                    static_cast<double>(took) / static_cast<double>(steps));
    }
    std::printf("checksum %016llx over %zu falls\n", static_cast<unsigned long long>(checksum), seeds.size());
}
