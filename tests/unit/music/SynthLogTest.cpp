#include "StderrCapture.h"

#include "platform/midi/SynthLog.h"

#include <fluidsynth.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// Every way the libraries under the sequencer report: FluidSynth's log, GLib's classic
// per-domain log and GLib's structured log.
TEST(SynthLog, TakesEveryLibraryMessageOffTheTerminal)
{
    SynthLog::install();
    std::mutex mutex;
    std::vector<std::string> seen;
    SynthLog::setSink([&](SynthLog::Level, const std::string& text) {
        std::lock_guard lock(mutex);
        seen.push_back(text);
    });
    StderrCapture capture;
    fluid_log(FLUID_PANIC, "panic %d", 1);
    fluid_log(FLUID_ERR, "error %d", 2);
    fluid_log(FLUID_WARN, "warning %d", 3);
    fluid_log(FLUID_INFO, "info %d", 4);
    fluid_log(FLUID_DBG, "debug %d", 5);
    g_log("libInstPatch", G_LOG_LEVEL_CRITICAL, "critical %d", 6);
    g_log("SomeOtherDomain", G_LOG_LEVEL_WARNING, "warning %d", 7);
    g_log(nullptr, G_LOG_LEVEL_MESSAGE, "message %d", 8);
    g_log_structured("GLib", G_LOG_LEVEL_WARNING, "MESSAGE", "structured %d", 9);
    const std::string stderrText = capture.finish();
    SynthLog::setSink(nullptr);

    EXPECT_EQ(stderrText, "");
    EXPECT_EQ(seen, (std::vector<std::string>{"FluidSynth: panic 1", "FluidSynth: error 2", "FluidSynth: warning 3",
                                              "FluidSynth: info 4", "FluidSynth: debug 5",
                                              "libInstPatch: critical 6", "SomeOtherDomain: warning 7", "message 8",
                                              "GLib: structured 9"}));
}

TEST(SynthLog, KeepsTheLastErrorForTheErrorBox)
{
    SynthLog::install();
    SynthLog::clearLastError();
    EXPECT_EQ(SynthLog::lastError(), "");
    fluid_log(FLUID_WARN, "only a warning");
    EXPECT_EQ(SynthLog::lastError(), "FluidSynth: only a warning") << "a warning stands in for a missing error";
    fluid_log(FLUID_ERR, "the error");
    fluid_log(FLUID_WARN, "a later warning");
    fluid_log(FLUID_INFO, "some information");
    EXPECT_EQ(SynthLog::lastError(), "FluidSynth: the error");
    SynthLog::clearLastError();
    EXPECT_EQ(SynthLog::lastError(), "");
}

} // namespace
