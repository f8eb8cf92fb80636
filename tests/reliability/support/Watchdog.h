#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

// Fails a run that stops making progress: when no beat comes for the allowed
// time, it prints what the run was doing and where the GUI thread stands, and
// ends the process with status 124.
class Watchdog {
public:
    static constexpr int hungStatus = 124;

    Watchdog(std::chrono::seconds allowed, std::string identity);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void beat() { beats_.fetch_add(1, std::memory_order_relaxed); }
    // What the run is doing now, for the report of a hang.
    void doing(const std::string& what);

private:
    void watch();

    std::chrono::seconds allowed_;
    std::string identity_;
    std::atomic<long> beats_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string doing_;
    std::thread thread_;
};
