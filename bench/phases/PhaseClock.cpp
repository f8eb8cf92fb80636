#include "phases/PhaseClock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
long residentKiB()
{
    long kib = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0)
                kib = std::strtol(line + 6, nullptr, 10);
        std::fclose(status);
    }
    return kib;
}
}  // namespace

void PhaseClock::mark(const QString& name)
{
    const double ms = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double monotonic = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    std::printf("%s\t%.3f\t%.3f\t%ld\n", name.toUtf8().constData(), ms, monotonic, residentKiB());
    std::fflush(stdout);
}
