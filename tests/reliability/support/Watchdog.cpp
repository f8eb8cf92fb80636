#include "support/Watchdog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

namespace {
pthread_t guiThread;
std::atomic<bool> traced{false};

// Runs on the GUI thread, wherever it hangs, so the trace shows the hang.
void traceHere(int)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    const char header[] = "watchdog: the GUI thread is here:\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, header, sizeof header - 1);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    traced.store(true);
}
}  // namespace

Watchdog::Watchdog(std::chrono::seconds allowed, std::string identity)
    : allowed_(allowed), identity_(std::move(identity))
{
    guiThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = traceHere;
    sigaction(SIGUSR2, &action, nullptr);
    thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog()
{
    stop_.store(true);
    thread_.join();
}

void Watchdog::doing(const std::string& what)
{
    std::lock_guard lock(mutex_);
    doing_ = what;
}

void Watchdog::watch()
{
    using clock = std::chrono::steady_clock;
    long seen = beats_.load();
    auto since = clock::now();
    while (!stop_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now = beats_.load();
        if (now != seen) {
            seen = now;
            since = clock::now();
            continue;
        }
        if (clock::now() - since < allowed_)
            continue;
        std::string what;
        {
            std::lock_guard lock(mutex_);
            what = doing_;
        }
        std::fprintf(stderr, "watchdog: HANG: no progress for %lld s (%s); last: %s\n",
                     static_cast<long long>(allowed_.count()), identity_.c_str(), what.c_str());
        pthread_kill(guiThread, SIGUSR2);
        for (int i = 0; i < 20 && !traced.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::fflush(stderr);
        std::_Exit(hungStatus);
    }
}
