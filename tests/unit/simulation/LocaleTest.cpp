// The toolkit sets the process locale from the environment at start-up; the
// readouts must not notice.
#include "SimulationFixture.h"

#include "simulation/Readout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

using simtest::Rig;

namespace {

// Every text the model writes while a few solids fall, float and rest in a few
// liquids, plus the formats on their own.
std::string everyReadout()
{
    std::string all;
    const auto keep = [&all](const sim::SimulationState& s) {
        for (const std::string* t : {&s.pesoinfo, &s.psllabel, &s.nspinta1, &s.vlspostato, &s.bilanciaCaption, &s.volvuoto})
            all += *t + '|';
    };
    for (int solid : {0, 4, 7})
        for (int liquid : {2, 3, 4}) {
            Rig r;
            r.choose(solid, liquid);
            r.fill(solid == 7 ? 19 : 7);
            for (int i = 0; i < 400 && r.s.timerInterval != 0; ++i) {
                r.model.Timer1Timer();
                keep(r.s);
            }
        }
    all += sim::Readout::fixed(sim::Real::integer(-1712), 10) + sim::Readout::exact(sim::Real::decimal("0.3")) +
           sim::Readout::integer(-32768);
    return all;
}

struct LocaleGuard {
    ~LocaleGuard()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

}  // namespace

TEST(Locale, ReadoutsAreTheSameInEveryLocale)
{
    LocaleGuard guard;
    const std::string reference = everyReadout();
    ASSERT_NE(reference.find("      2.63|"), std::string::npos);
    std::vector<std::string> missing;
    for (const char* name : {"C", "C.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            missing.push_back(name);
            continue;
        }
        std::locale::global(std::locale(name));
        EXPECT_EQ(everyReadout(), reference) << name;
    }
    if (!missing.empty()) {
        std::string names;
        for (const auto& m : missing)
            names += " " + m;
        GTEST_SKIP() << "locales not made on this machine:" << names;
    }
}
