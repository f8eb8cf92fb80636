#include "StderrCapture.h"
#include "TestMidi.h"

#include "platform/midi/MidiSequencer.h"
#include "platform/midi/SoundFontSynth.h"
#include "platform/midi/SynthPreload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

#include <unistd.h>

using namespace testmidi;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own for the soundfonts it spoils or takes away.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "preload-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

private:
    fs::path dir_;
};

struct Opened {
    std::string message; // empty when it opened
    bool open = false;
    std::string stderrText;
};

Opened openWith(MidiSequencer& sequencer, const std::string& musicFile)
{
    StderrCapture capture;
    Opened outcome;
    try {
        sequencer.open(musicFile);
    } catch (const MidiError& error) {
        outcome.message = error.what();
    }
    outcome.open = sequencer.isOpen();
    outcome.stderrText = capture.finish();
    return outcome;
}

Opened openPreloaded(const std::string& soundFont, const std::string& musicFile = MUSIC_FILE)
{
    MidiSequencer sequencer(std::make_unique<SynthPreload>(soundFont));
    return openWith(sequencer, musicFile);
}

Opened openPlain(const std::string& soundFont)
{
    MidiSequencer sequencer(soundFont);
    return openWith(sequencer, MUSIC_FILE);
}

struct SoundFontFault {
    std::string name;
    std::function<void(const std::string&)> make; // puts the faulty soundfont at the path
    std::string expected;                         // a fragment of the message
};

std::vector<SoundFontFault> soundFontFaults()
{
    return {
        {"Missing", [](const std::string&) {}, "il file non esiste"},
        {"NotASoundFont", [](const std::string& path) { fs::copy_file(MUSIC_FILE, path); }, "non è un soundfont SF2"},
        {"Directory", [](const std::string& path) { fs::create_directory(path); }, "non è un soundfont SF2"},
        // Its header passes the check, so FluidSynth itself fails, and its words come
        // across the thread as the details.
        {"Truncated",
         [](const std::string& path) {
             writeFile(path, prefix(readFile(MidiSequencer::defaultSoundFont), 64 * 1024));
         },
         "FluidSynth non riesce a caricarlo"},
    };
}

class PreloadRefuses : public testing::TestWithParam<SoundFontFault> {};

TEST_P(PreloadRefuses, OnOpeningInTheWordsOfALoadMadeThere)
{
    const Scratch scratch;
    const std::string path = scratch.file("GM.sf2");
    GetParam().make(path);

    const Opened preloaded = openPreloaded(path);
    const Opened plain = openPlain(path);

    EXPECT_NE(preloaded.message.find(GetParam().expected), std::string::npos) << preloaded.message;
    EXPECT_EQ(preloaded.message, plain.message);
    EXPECT_FALSE(preloaded.open);
    EXPECT_EQ(preloaded.stderrText, "");
}

INSTANTIATE_TEST_SUITE_P(Table, PreloadRefuses, testing::ValuesIn(soundFontFaults()),
                         [](const auto& info) { return info.param.name; });

// Loaded before the file went away: the opening takes what was loaded and reads no
// soundfont; the next opening loads again, and meets the file missing.
TEST(Preload, ServesTheFirstOpeningAndALaterOneLoadsAnew)
{
    const Scratch scratch;
    const std::string path = scratch.file("GM.sf2");
    fs::copy_file(MidiSequencer::defaultSoundFont, path);
    auto preload = std::make_unique<SynthPreload>(path);
    preload->wait();
    fs::remove(path);

    MidiSequencer sequencer(std::move(preload));
    const Opened first = openWith(sequencer, MUSIC_FILE);
    EXPECT_EQ(first.message, "");
    EXPECT_TRUE(first.open);
    sequencer.play();
    EXPECT_TRUE(sequencer.isPlaying());

    const Opened second = openWith(sequencer, MUSIC_FILE);
    EXPECT_NE(second.message.find("soundfont \"" + path + "\": il file non esiste"), std::string::npos)
        << second.message;
    EXPECT_FALSE(second.open);
    EXPECT_EQ(first.stderrText + second.stderrText, "");
}

// A failed load is not remembered: once the soundfont is in place, opening again works.
TEST(Preload, AfterAFailureTheNextOpeningLoadsAnew)
{
    const Scratch scratch;
    const std::string path = scratch.file("GM.sf2");
    MidiSequencer sequencer(std::make_unique<SynthPreload>(path));
    EXPECT_FALSE(openWith(sequencer, MUSIC_FILE).open);

    fs::copy_file(MidiSequencer::defaultSoundFont, path);
    const Opened again = openWith(sequencer, MUSIC_FILE);
    EXPECT_EQ(again.message, "");
    EXPECT_TRUE(again.open);
}

// As without a preload, a faulty music file is reported before any fault of the
// soundfont; the load is then still there for the next opening, or ends unused.
TEST(Preload, TheMusicFileIsReportedFirst)
{
    const Scratch scratch;
    const Opened outcome = openPreloaded(scratch.file("none.sf2"), scratch.file("MUSICA.mid"));
    EXPECT_EQ(outcome.message.rfind("Impossibile aprire il file musicale \"", 0), 0u) << outcome.message;
    EXPECT_FALSE(outcome.open);
}

TEST(Preload, NoneMeansTheDefaultSoundFontLoadedOnOpening)
{
    MidiSequencer sequencer(std::unique_ptr<SynthPreload>{});
    const Opened outcome = openWith(sequencer, MUSIC_FILE);
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(outcome.open);
}

int liveThreads()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// FluidSynth's loader would leave an OpenMP team as wide as the machine with the
// thread that loaded, asleep for the program's life; started from the loading
// thread beside the toolkit, that team held the program under a tracer.
TEST(Preload, ALoadLeavesNoThreadsBehind)
{
    const std::pair<const char*, std::function<void()>> loads[] = {
        {"on the calling thread", [] { SoundFontSynth sound(MidiSequencer::defaultSoundFont); }},
        {"by a preload, taken", [] { SynthPreload(MidiSequencer::defaultSoundFont).take(); }},
        {"by a preload, never taken", [] { SynthPreload preload(MidiSequencer::defaultSoundFont); }},
    };
    for (const auto& [how, load] : loads) {
        const int before = liveThreads();
        load();
        EXPECT_EQ(liveThreads(), before) << how;
    }
}

} // namespace
