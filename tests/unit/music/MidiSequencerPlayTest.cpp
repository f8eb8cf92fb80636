#include "../TimeScale.h"
#include "ChildProcess.h"
#include "StderrCapture.h"
#include "TestMidi.h"

#include "platform/midi/MidiSequencer.h"
#include "platform/midi/PulseOutput.h"
#include "platform/midi/SynthEngine.h"
#include "platform/midi/SynthLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

using namespace testmidi;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// The sound server the test script starts: a null sink called test_sink, whose monitor
// source is where the music can be heard.
const char* const sink = "test_sink";

using timescale::scaled;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// RMS amplitude (0 to 1) of what the sink played while the recorder ran, as sox measures it.
double rmsOf(const fs::path& raw)
{
    const std::string command = "sox -t raw -r 44100 -e signed -b 16 -c 2 '" + raw.string() + "' -n stat 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> sox(::popen(command.c_str(), "r"), ::pclose);
    if (!sox)
        return -1;
    char line[256];
    while (std::fgets(line, sizeof line, sox.get())) {
        double value = 0;
        if (std::sscanf(line, "RMS amplitude: %lf", &value) == 1)
            return value;
    }
    return -1;
}

// The latency test_sink currently runs at, in microseconds, as pactl reports it.
long sinkLatency()
{
    std::unique_ptr<FILE, int (*)(FILE*)> pactl(::popen("pactl list sinks 2>/dev/null", "r"), ::pclose);
    if (!pactl)
        return -1;
    bool ours = false;
    char line[512];
    while (std::fgets(line, sizeof line, pactl.get())) {
        char name[256];
        long latency = 0;
        if (std::sscanf(line, " Name: %255s", name) == 1)
            ours = std::string(name) == sink;
        else if (ours && std::sscanf(line, " Latency: %ld usec", &latency) == 1)
            return latency;
    }
    return -1;
}

class SinkRecording {
public:
    explicit SinkRecording(fs::path file)
        : file_(std::move(file)),
          parec_({"parec", "-d", std::string(sink) + ".monitor", "--format=s16le", "--rate=44100", "--channels=2",
                  "--raw", "--latency-msec=10"},
                 "/dev/null", file_.string())
    {
    }
    // The RMS amplitude of the recording, or -1 when less than half a second came in,
    // so that a recorder that heard nothing never passes for silence.
    double stop()
    {
        parec_.terminate();
        constexpr std::uintmax_t halfASecond = 44100 * 2 * 2 / 2;
        std::error_code error;
        if (fs::file_size(file_, error) < halfASecond || error)
            return -1;
        return rmsOf(file_);
    }

private:
    fs::path file_;
    ChildProcess parec_;
};

class PlayTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!std::getenv("PULSE_SERVER"))
            return;
        // A null sink left to itself runs in blocks of up to two seconds, and a new stream
        // then waits that long to start or to be closed. A silent stream asking for a low
        // latency makes it run as a sound card would, once the block under way has passed.
        keepAwake_ = new ChildProcess({"pacat", "--raw", "--latency-msec=20", "-d", sink}, "/dev/zero", "/dev/null");
        const auto deadline = Clock::now() + 3s;
        do
            std::this_thread::sleep_for(50ms);
        while (sinkLatency() > 50'000 && Clock::now() < deadline);
    }
    static void TearDownTestSuite()
    {
        delete keepAwake_;
        keepAwake_ = nullptr;
    }
    void SetUp() override
    {
        if (!std::getenv("PULSE_SERVER"))
            GTEST_SKIP() << "needs a PulseAudio server with a null sink \"test_sink\" in PULSE_SERVER";
        std::string pattern = (fs::temp_directory_path() / "music-play-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!dir_.empty())
            fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
    static inline ChildProcess* keepAwake_ = nullptr;
};

TEST_F(PlayTest, TheTitleMusicSoundsAndFallsSilentOnStop)
{
    StderrCapture capture;
    MidiSequencer sequencer;
    const auto openStart = Clock::now();
    sequencer.open(MUSIC_FILE);
    const auto openTime = Clock::now() - openStart;
    ASSERT_TRUE(sequencer.isOpen());

    SinkRecording during(dir_ / "during.raw");
    std::this_thread::sleep_for(200ms);
    const auto playStart = Clock::now();
    sequencer.play();
    const auto playTime = Clock::now() - playStart;
    EXPECT_TRUE(sequencer.isPlaying());
    std::this_thread::sleep_for(1500ms);
    const double rmsPlaying = during.stop();

    const auto stopStart = Clock::now();
    sequencer.stop();
    const auto stopTime = Clock::now() - stopStart;
    EXPECT_FALSE(sequencer.isPlaying());
    std::this_thread::sleep_until(stopStart + 450ms);
    SinkRecording after(dir_ / "after.raw");
    std::this_thread::sleep_for(1000ms);
    const double rmsStopped = after.stop();

    const auto closeStart = Clock::now();
    sequencer.close();
    const auto closeTime = Clock::now() - closeStart;
    EXPECT_FALSE(sequencer.isOpen());
    const std::string stderrText = capture.finish();

    std::cout << "open " << milliseconds(openTime) << " ms, play " << milliseconds(playTime) << " ms, stop "
              << milliseconds(stopTime) << " ms, close " << milliseconds(closeTime) << " ms; RMS playing "
              << rmsPlaying << ", after stop " << rmsStopped << "\n";
    RecordProperty("open_ms", static_cast<int>(milliseconds(openTime)));
    EXPECT_GT(rmsPlaying, 0.005);
    EXPECT_GE(rmsStopped, 0.0);
    EXPECT_LT(rmsStopped, 0.001);
    EXPECT_LT(playTime, scaled(50ms));
    EXPECT_LT(stopTime, scaled(200ms));
    EXPECT_EQ(stderrText, "");
}

// One beat at the default 120 a minute is half a second; FluidSynth's player reports
// the end some three seconds after the last event, when the notes have died away.
bool waitForTheEnd(const MidiSequencer& sequencer)
{
    const auto deadline = Clock::now() + 8s;
    while (sequencer.isPlaying() && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    return !sequencer.isPlaying();
}

TEST_F(PlayTest, AShortPiecePlaysOnceAndEnds)
{
    writeFile(dir_ / "short.mid", file({oneNote}));
    MidiSequencer sequencer;
    sequencer.open((dir_ / "short.mid").string());
    sequencer.play();
    EXPECT_TRUE(sequencer.isPlaying());
    EXPECT_TRUE(waitForTheEnd(sequencer));
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(sequencer.isPlaying()) << "started again by itself";
    EXPECT_TRUE(sequencer.isOpen());
}

TEST_F(PlayTest, PlaysAgainAfterStopAndAfterTheEnd)
{
    writeFile(dir_ / "short.mid", file({oneNote}));
    MidiSequencer sequencer;
    sequencer.open((dir_ / "short.mid").string());
    sequencer.play();
    sequencer.stop();
    sequencer.play();
    EXPECT_TRUE(sequencer.isPlaying()) << "after a stop";
    ASSERT_TRUE(waitForTheEnd(sequencer));
    sequencer.play();
    EXPECT_TRUE(sequencer.isPlaying()) << "after the end";
}

// The hand-over and the program's end call these in any state; none may throw or hang.
TEST_F(PlayTest, StopAndCloseAreSafeInAnyState)
{
    MidiSequencer sequencer;
    sequencer.stop();
    sequencer.close();
    sequencer.play();
    EXPECT_FALSE(sequencer.isOpen());
    EXPECT_FALSE(sequencer.isPlaying());

    sequencer.open(MUSIC_FILE);
    sequencer.stop(); // before any play
    sequencer.play();
    sequencer.close(); // while playing
    EXPECT_FALSE(sequencer.isOpen());
    EXPECT_FALSE(sequencer.isPlaying());
    sequencer.close();

    auto destroyedWhilePlaying = std::make_unique<MidiSequencer>();
    destroyedWhilePlaying->open(MUSIC_FILE);
    destroyedWhilePlaying->play();
    destroyedWhilePlaying.reset();
}

TEST_F(PlayTest, AFailedOpenLeavesTheDeviceClosedAndReusable)
{
    MidiSequencer sequencer;
    sequencer.open(MUSIC_FILE);
    EXPECT_THROW(sequencer.open((dir_ / "missing.mid").string()), MidiError);
    EXPECT_FALSE(sequencer.isOpen());
    sequencer.open(MUSIC_FILE);
    EXPECT_TRUE(sequencer.isOpen());
}

// Every core taken by stress-ng from before the open: neither the short first buffer
// nor the running one it grows into runs dry, by the server's own word.
TEST_F(PlayTest, NoUnderrunOnABusyMachine)
{
    if (!std::getenv("SPINTA_BUSY_MACHINE"))
        GTEST_SKIP() << "takes every core: run on its own as music.busy_machine.*";
    if (std::system("command -v stress-ng >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "stress-ng is missing";
    std::atomic<int> underflows{0};
    SynthLog::setSink([&underflows](SynthLog::Level, const std::string& text) {
        if (text.find("underflow") != std::string::npos) {
            ++underflows;
            std::cout << text << "\n"; // which buffer ran dry, for whoever reads a failure
        }
    });
    ChildProcess stress({"stress-ng", "--cpu", std::to_string(std::thread::hardware_concurrency()), "--timeout", "30s",
                         "--quiet"},
                        "/dev/null", "/dev/null");
    std::this_thread::sleep_for(500ms);
    {
        MidiSequencer sequencer;
        sequencer.open(MUSIC_FILE);
        sequencer.play();
        std::this_thread::sleep_for(5s);
        EXPECT_TRUE(sequencer.isPlaying());
    }
    stress.terminate();
    SynthLog::setSink(nullptr);
    EXPECT_EQ(underflows, 0);
}

// The sound server this test was given: the launcher's child of that name.
pid_t soundServer()
{
    const std::string parent = std::to_string(::getppid());
    std::ifstream children("/proc/" + parent + "/task/" + parent + "/children");
    for (pid_t child = 0; children >> child;) {
        std::ifstream name("/proc/" + std::to_string(child) + "/comm");
        std::string comm;
        if (std::getline(name, comm) && comm == "pulseaudio")
            return child;
    }
    return -1;
}

// The piece keeps the clock's time: what the server did not take while it was stopped
// is skipped, so that the music goes on where it would be by now.
TEST_F(PlayTest, AfterTheServerStallsThePieceGoesOnWhereItWouldBe)
{
    const pid_t server = soundServer();
    if (server <= 0)
        GTEST_SKIP() << "needs the PulseAudio server that the launcher started";
    std::atomic<long> frames{0};
    PulseOutput output(
        [&frames](float* out, int count) {
            std::fill(out, out + count * SynthEngine::channels, 0.0f);
            frames += count;
            return true;
        },
        MidiSequencer::serverTimeout);
    output.wake();
    const auto start = Clock::now();
    std::this_thread::sleep_for(500ms);
    ::kill(server, SIGSTOP);
    std::this_thread::sleep_for(1500ms);
    ::kill(server, SIGCONT);
    std::this_thread::sleep_for(700ms);
    const double played = static_cast<double>(frames) / SynthEngine::sampleRate;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "rendered " << played << " s of " << elapsed << " s\n";
    // Ahead by what the server holds (its buffer grows after the stall's underflows, up to
    // 400 ms) and what the stream had in hand when it stopped (up to 1.04 s ahead seen,
    // on a quiet machine too), behind by far less than the stall's 1.5 s.
    EXPECT_LT(played, elapsed + 1.5);
    EXPECT_GT(played, elapsed - 0.4);
}

class OddFilePlays : public PlayTest, public testing::WithParamInterface<Sample> {};

// What the check lets through, FluidSynth's own reader must take without an error.
TEST_P(OddFilePlays, WithoutAnyErrorFromFluidSynth)
{
    const fs::path path = dir_ / "odd.mid";
    writeFile(path, GetParam().bytes);
    StderrCapture capture;
    MidiSequencer sequencer;
    sequencer.open(path.string());
    SynthLog::clearLastError();
    sequencer.play();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(SynthLog::lastError(), "");
    sequencer.close();
    EXPECT_EQ(capture.finish(), "");
}

INSTANTIATE_TEST_SUITE_P(OddButSound, OddFilePlays, testing::ValuesIn(oddButSound()),
                         [](const auto& info) { return info.param.name; });

} // namespace
