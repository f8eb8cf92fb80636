// Every material in every liquid at every filled volume, driven through a fixed
// script of falls and drags, with the whole state hashed after every handler.
// The digest below was recorded on x86-64; a build on any other processor, or
// any change to the model, that moves one pixel or one digit gives another.
#include "SimulationFixture.h"

#include "simulation/MaterialTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

using simtest::Rig;

namespace {

constexpr std::uint64_t recordedDigest = 0x46c3caec7893bbd3;
constexpr long recordedSteps = 834557;

// FNV-1a over the state's fields, each with its length so that two neighbours
// cannot trade characters.
class Digest {
public:
    void add(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void add(const std::string& text)
    {
        add(text.size());
        for (unsigned char c : text)
            byte(c);
    }
    void add(const sim::Real& r)
    {
        add((std::uint64_t{r.negative()} << 48) | (std::uint64_t{r.exponent()} << 40) | r.significand());
    }
    void add(const sim::SimulationState& s)
    {
        for (const sim::Real* r : {&s.pssolido, &s.psliquido, &s.pesosolido, &s.valspinta})
            add(*r);
        for (const std::string* t : {&s.numtesto, &s.bilanciaCaption, &s.nspinta1, &s.nspinta2, &s.vlspostato,
                                     &s.volumesolido, &s.pesoinfo, &s.psllabel, &s.volvuoto})
            add(*t);
        for (int v : {int{s.immerso}, int{s.ultimay}, int{s.passo}, int{s.direzione}, int{s.fondosolido},
                      int{s.centrosolido}, int{s.volume}, int{s.solido.top}, int{s.solido.height},
                      int{s.solidoPenWidth}, int{s.solidoCursor}, int{s.liquido.top}, int{s.liquido.height},
                      int{s.spinta.top}, int{s.spinta.height}, int{s.peso.top}, int{s.peso.height},
                      int{s.bilanciaVisible}, s.timerInterval, int{s.barraPosition}, int{s.focusToBarra}})
            add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    }
    std::uint64_t value() const { return hash_; }

private:
    void byte(unsigned char c)
    {
        hash_ ^= c;
        hash_ *= 0x100000001b3u;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// One session: the choices, a fall with the solid pushed in from the start, a
// rest, pushes down, a rest, pulls up, a rest. Hovering solids never rest, so
// every wait has a limit.
class Session {
public:
    Session(Digest& digest, long& steps) : digest_(digest), steps_(steps) {}

    void run(int solid, int liquid, int fill)
    {
        rig_.choose(-1, liquid);
        record();
        rig_.choose(solid);
        record();
        rig_.fill(fill);
        record();
        for (int i = 0; i < 30; ++i)
            dragThenStep(+3);
        rest(400);
        for (int i = 0; i < 6; ++i)
            dragThenStep(+2);
        rest(200);
        for (int i = 0; i < 10; ++i)
            dragThenStep(-4);
        rest(300);
    }

private:
    // The pointer moves inside the grip band by dy, then a step applies it.
    void dragThenStep(int dy)
    {
        y_ = y_ + dy < 1 || y_ + dy > 80 ? 40 : y_ + dy;
        rig_.model.SolidoMouseMove(20, static_cast<sim::Integer>(y_));
        record();
        step();
    }
    void rest(int limit)
    {
        for (int i = 0; i < limit && rig_.s.timerInterval != 0; ++i)
            step();
    }
    void step()
    {
        rig_.model.Timer1Timer();
        ++steps_;
        record();
    }
    void record() { digest_.add(rig_.s); }

    Rig rig_;
    Digest& digest_;
    long& steps_;
    int y_ = 40;
};

}  // namespace

TEST(Sweep, EveryPairAndVolumeGivesTheRecordedDigest)
{
    Digest digest;
    long steps = 0;
    const int solids = static_cast<int>(sim::MaterialTables::solids().size());
    const int liquids = static_cast<int>(sim::MaterialTables::liquids().size());
    for (int solid = 0; solid < solids; ++solid)
        for (int liquid = 0; liquid < liquids; ++liquid)
            for (int fill = 1; fill <= 80; ++fill)
                Session(digest, steps).run(solid, liquid, fill);
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llx", static_cast<unsigned long long>(digest.value()));
    EXPECT_EQ(steps, recordedSteps);
    EXPECT_EQ(digest.value(), recordedDigest) << "digest " << shown << " over " << steps << " steps";
}
