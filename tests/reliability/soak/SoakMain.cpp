#include "soak/Soak.h"
#include "support/ProgramRun.h"
#include "support/Watchdog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// The whole program, started as its main() starts it, driven through a long
// session; its resident memory must stop growing once it has warmed up.
namespace {
constexpr long allowedGrowthKb = 2048;
Soak::Settings settings;
Soak::Result result;
Watchdog* watchdog = nullptr;

void startSoak() { new Soak(settings, result, *watchdog); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;   // the sanitizer keeps freed memory aside: sizes mean nothing
#else
constexpr bool sanitized = false;
#endif
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startSoak)

int main(int argc, char** argv)
{
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cycles" && i + 1 < argc)
            settings.cycles = std::stoi(argv[++i]);
        else if (arg == "--warm-up" && i + 1 < argc)
            settings.warmUpCycles = std::stoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    ProgramRun::prepare();
    Watchdog dog(std::chrono::seconds(60), "soak");
    watchdog = &dog;
    const ProgramRun run = ProgramRun::start(rest);
    if (!result.ended || !run.endedNormally()) {
        std::fprintf(stderr, "soak: FAILED: the program ended %s with status %d after %d cycles\n",
                     result.ended ? "on Uscita" : "by itself", run.status(), result.cycles);
        return 2;
    }
    const long growth = result.endKb - result.warmKb;
    const long growthInUse = result.endInUseKb - result.warmInUseKb;
    std::printf("soak: %d fall-float-sink-rise cycles, %d openings of the information window, %ld turns, %.1f s\n",
                result.cycles, result.openings, result.steps, run.seconds());
    std::printf("soak: resident memory after %d cycles of warm-up %ld kB, at the end %ld kB: growth %ld kB "
                "(in use after trimming: %ld kB to %ld kB, growth %ld kB); peak %ld kB\n",
                settings.warmUpCycles, result.warmKb, result.endKb, growth, result.warmInUseKb, result.endInUseKb,
                growthInUse, result.peakKb);
    if (sanitized) {
        std::printf("soak: memory growth not judged under AddressSanitizer\n");
        return 0;
    }
    // Judged on the memory in use: what the allocator keeps free for later is not a leak.
    if (growthInUse >= allowedGrowthKb) {
        std::fprintf(stderr, "soak: FAILED: resident memory grew by %ld kB after the warm-up (allowed: under %ld kB)\n",
                     growthInUse, allowedGrowthKb);
        return 1;
    }
    return 0;
}
