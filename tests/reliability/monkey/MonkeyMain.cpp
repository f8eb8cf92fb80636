#include "monkey/Monkey.h"
#include "support/ProgramRun.h"
#include "support/Watchdog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// The whole program, started as its main() starts it, with a monkey let loose
// on its windows as soon as the toolkit is up.
namespace {
Monkey::Settings settings;
MonkeyReport report;
Watchdog* watchdog = nullptr;

void releaseMonkey() { new Monkey(settings, report, *watchdog); }

void usage()
{
    std::fprintf(stderr, "usage: reliability_monkey [--seed N] [--events N | --seconds N] [--real-timer] "
                         "[--hang-seconds N] [--trace-from N]\n");
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(releaseMonkey)

int main(int argc, char** argv)
{
    settings.seed = std::random_device{}();
    long hangSeconds = 30;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            settings.seed = std::stoull(argv[++i]);
        else if (arg == "--events" && hasValue)
            settings.events = std::stol(argv[++i]);
        else if (arg == "--seconds" && hasValue)
            settings.seconds = std::stol(argv[++i]);
        else if (arg == "--hang-seconds" && hasValue)
            hangSeconds = std::stol(argv[++i]);
        else if (arg == "--trace-from" && hasValue)
            settings.traceFrom = std::stol(argv[++i]);
        else if (arg == "--real-timer")
            settings.seededTicks = false;
        else if (arg == "--help") {
            usage();
            return 0;
        } else
            rest.push_back(argv[i]);
    }

    std::fprintf(stderr, "monkey: seed %llu\n", static_cast<unsigned long long>(settings.seed));
    ProgramRun::prepare();
    Watchdog dog(std::chrono::seconds(hangSeconds), "seed " + std::to_string(settings.seed));
    watchdog = &dog;
    const ProgramRun run = ProgramRun::start(rest);
    if (!report.ended || !run.endedNormally()) {
        std::fprintf(stderr, "monkey: FAILED, seed %llu: the program ended %s with status %d after %ld events\n",
                     static_cast<unsigned long long>(report.seed), report.ended ? "on Uscita" : "by itself",
                     run.status(), report.events);
        return 2;
    }
    std::printf("monkey: passed: %ld input events, %ld steps of the animation, %ld actions, seed %llu, %.1f s\n",
                report.events, report.ticks, report.actions, static_cast<unsigned long long>(report.seed), run.seconds());
    std::printf("monkey: hand-over at event %ld; state digest %016llx\n", report.handOverAt,
                static_cast<unsigned long long>(report.digest));
    for (const auto& [what, n] : report.counts)
        std::printf("monkey:   %s: %ld\n", what.c_str(), n);
    return 0;
}
