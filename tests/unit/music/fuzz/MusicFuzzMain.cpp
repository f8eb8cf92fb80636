// Mutations of the title music through the program's own open (the check and
// FluidSynth's recognition) and, when accepted, an offline render with the real
// synthesizer: every accepted file must render and fall silent soon after its last
// event, every refused one must give its reason in Italian, and none may crash or
// hang. Prints its seed; --seed replays a run.
#include "Mutator.h"
#include "OfflineRender.h"
#include "TestMidi.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/SynthMidiCheck.h"
#include "platform/midi/SynthMidiFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// After the last event every channel is released and, 1.5 s later, cut.
constexpr double silenceBound = 2.0;
// Beyond this a mutant (a delta of hours, a tempo of 16 s a beat) is rendered only
// for its first seconds: its end is too far off to wait for here.
constexpr double longestRendered = 120;
constexpr const char* refusalStart = "Impossibile aprire il file musicale \"";

struct Options {
    std::uint32_t seed = 20261219;
    int count = 300;
    int threads = 4;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (name == "--seed")
            options.seed = static_cast<std::uint32_t>(value);
        else if (name == "--count")
            options.count = static_cast<int>(value);
        else if (name == "--threads")
            options.threads = std::max(1, static_cast<int>(value));
    }
    return options;
}

struct Tally {
    std::mutex mutex;
    int accepted = 0, refused = 0, long_ = 0, failures = 0;
    double worstSilence = 0;  // seconds from the last event to the last sound
    double worstRender = 0;   // wall-clock seconds of one mutant
    std::map<std::string, std::pair<int, int>> byKind; // accepted, refused
    void fail(int number, const std::string& kind, const std::string& what)
    {
        std::lock_guard lock(mutex);
        ++failures;
        std::printf("FAIL mutant %d (%s): %s\n", number, kind.c_str(), what.c_str());
    }
};

void tryOne(int number, const Mutator::Mutant& mutant, const fs::path& folder, Tally& tally)
{
    const auto started = std::chrono::steady_clock::now();
    const fs::path path = folder / ("mutant-" + std::to_string(number) + ".mid");
    testmidi::writeFile(path.string(), mutant.bytes);
    std::string refusal;
    std::vector<std::uint8_t> tracks;
    std::uint64_t lastTick = 0;
    try {
        const SynthMidiFile file(path.string());
        tracks = file.tracks();
        lastTick = file.lastTick();
    } catch (const MidiError& error) {
        refusal = error.what();
    }
    fs::remove(path);
    if (!refusal.empty()) {
        const std::string prefix = refusalStart + path.string() + "\": ";
        if (refusal.rfind(prefix, 0) != 0 || refusal.size() < prefix.size() + 10)
            tally.fail(number, mutant.kind, "refused without an Italian reason: " + refusal);
        std::lock_guard lock(tally.mutex);
        ++tally.refused;
        ++tally.byKind[mutant.kind].second;
        return;
    }
    const double seconds = SynthMidiCheck::examine(mutant.bytes).seconds;
    const bool tooLong = seconds > longestRendered;
    const OfflineRender render = OfflineRender::of(tracks, lastTick, tooLong ? 5 : seconds + silenceBound + 3, 1);
    const double silentAfter = render.lastSound - seconds;
    if (!tooLong && silentAfter > silenceBound)
        tally.fail(number, mutant.kind, "still sounding " + std::to_string(silentAfter) + " s after its last event at "
                                            + std::to_string(seconds) + " s");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::lock_guard lock(tally.mutex);
    ++tally.accepted;
    ++tally.byKind[mutant.kind].first;
    tally.long_ += tooLong;
    if (!tooLong)
        tally.worstSilence = std::max(tally.worstSilence, silentAfter);
    tally.worstRender = std::max(tally.worstRender, wall);
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    std::printf("music fuzz: seed %u, %d mutants of %s (replay with --seed %u)\n", options.seed, options.count,
                MUSIC_FILE, options.seed);
    std::fflush(stdout);
    Mutator mutator(testmidi::readFile(MUSIC_FILE), options.seed);
    std::vector<Mutator::Mutant> mutants;
    for (int i = 0; i < options.count; ++i)
        mutants.push_back(mutator.next());

    std::string pattern = (fs::temp_directory_path() / "music-fuzz-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    Tally tally;
    std::atomic<int> nextMutant{0};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < options.threads; ++t)
        workers.emplace_back([&] {
            for (int i; (i = nextMutant++) < options.count;)
                tryOne(i, mutants[static_cast<std::size_t>(i)], folder, tally);
        });
    for (std::thread& worker : workers)
        worker.join();
    fs::remove_all(folder);

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d accepted (%d too long to render to their end), %d refused; longest sound after the last "
                "event %.2f s; slowest mutant %.2f s; %.1f s in all; %d failures\n",
                tally.accepted, tally.long_, tally.refused, tally.worstSilence, tally.worstRender, wall,
                tally.failures);
    for (const auto& [kind, counts] : tally.byKind)
        std::printf("  %-20s %3d accepted, %3d refused\n", kind.c_str(), counts.first, counts.second);
    return tally.failures ? 1 : 0;
}
