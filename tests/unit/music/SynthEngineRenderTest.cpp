#include "OfflineRender.h"
#include "TestMidi.h"

#include "platform/midi/MidiSequencer.h"
#include "platform/midi/SynthEngine.h"
#include "platform/midi/SynthMidiCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace testmidi;

namespace {

// Church organ (General MIDI program 20), which sounds for as long as its key is held.
const Bytes organ{0x00, 0xC0, 19};
const Bytes tempoTrack = Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20} + endOfTrack;

struct Piece {
    std::string name;
    Bytes bytes;
};

// Pieces that leave something sounding when their last event has passed.
std::vector<Piece> pieces_that_never_let_go()
{
    return {
        {"NoteNeverReleased", file({organ + Bytes{0x00, 0x90, 60, 110, 0x60, 0xFF, 0x2F, 0x00}})},
        {"NoEndOfTrackEither", file({organ + Bytes{0x00, 0x90, 60, 110}})},
        {"PedalHeldOverTheEnd", file({organ + Bytes{0x00, 0xB0, 64, 127, 0x00, 0x90, 60, 110, 0x60, 0x80, 60, 0}
                                      + endOfTrack})},
        {"ManyChannelsHeld", file({organ + Bytes{0x00, 0xC1, 19, 0x00, 0xC2, 19, 0x00, 0x90, 60, 110, 0x00, 0x91, 64,
                                                 110, 0x00, 0x92, 67, 110, 0x60}
                                   + Bytes{0xFF, 0x2F, 0x00}})},
        {"TheTitleMusic", readFile(MUSIC_FILE)},
    };
}

class PieceEnd : public testing::TestWithParam<Piece> {};

// The title goes quiet when the piece ends, whatever the file left pressed.
TEST_P(PieceEnd, FallsSilentSoonAfterTheLastEvent)
{
    const SynthMidiCheck::Examined examined = SynthMidiCheck::examine(GetParam().bytes);
    ASSERT_EQ(examined.problem, "");
    const OfflineRender render = OfflineRender::of(examined.tracks, examined.lastTick, examined.seconds + 30, 1);
    EXPECT_GT(render.peak, 0.01) << "nothing was heard";
    EXPECT_LT(render.lastSound, examined.seconds + 2)
        << "still sounding " << render.lastSound - examined.seconds << " s after the last event";
    // With nothing left sounding, the player reports its end too.
    EXPECT_GE(render.doneAt, 0) << "the player never ended";
}

INSTANTIATE_TEST_SUITE_P(Held, PieceEnd, testing::ValuesIn(pieces_that_never_let_go()),
                         [](const auto& info) { return info.param.name; });

// Readers skip chunks of types they do not know; the player must not stop at one.
TEST(SynthEngineRender, PlaysTheTracksAroundChunksOfUnknownType)
{
    const Bytes note = organ + Bytes{0x00, 0x90, 60, 110, 0x60, 0x80, 60, 0} + endOfTrack;
    for (const Bytes& bytes : {header(1, 2) + chunk("XFIH", {1, 2, 3}) + chunk("MTrk", tempoTrack) + chunk("MTrk", note),
                               header(1, 2) + chunk("MTrk", tempoTrack) + chunk("Junk", Bytes(40, 0x90))
                                   + chunk("MTrk", note)}) {
        const SynthMidiCheck::Examined examined = SynthMidiCheck::examine(bytes);
        ASSERT_EQ(examined.problem, "");
        EXPECT_EQ(examined.tracks, header(1, 2) + chunk("MTrk", tempoTrack) + chunk("MTrk", note));
        EXPECT_GT(OfflineRender::of(examined.tracks, examined.lastTick, 5, 1).peak, 0.01) << "a silent title";
    }
}

TEST(SynthMidiCheck, TellsWhenTheLastEventFalls)
{
    // One beat at 120 a minute, then at a tempo of a second a beat set in another track.
    EXPECT_DOUBLE_EQ(SynthMidiCheck::examine(file({oneNote})).seconds, 0.5);
    const Bytes slower = Bytes{0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40} + endOfTrack;
    const Bytes twoBeats = Bytes{0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0} + endOfTrack;
    EXPECT_DOUBLE_EQ(SynthMidiCheck::examine(file({slower, twoBeats})).seconds, 1.5);
}

// Loudest sample of the next `seconds` of the engine's output.
float loudestOf(SynthEngine& engine, double seconds)
{
    std::vector<float> block(512 * SynthEngine::channels);
    float loudest = 0;
    for (long frames = 0; frames < seconds * SynthEngine::sampleRate; frames += 512) {
        engine.render(block.data(), 512);
        for (float sample : block)
            loudest = std::max(loudest, std::fabs(sample));
    }
    return loudest;
}

// Played again after its end, the piece sounds for its whole length once more, and
// is not taken for ended where the last playing ended.
TEST(SynthEngineRender, PlaysAgainAfterItsEnd)
{
    const Bytes threeSeconds = organ + Bytes{0x00, 0x90, 60, 110, 0x84, 0x40, 0x80, 60, 0} + endOfTrack;
    const SynthMidiCheck::Examined examined = SynthMidiCheck::examine(file({threeSeconds}));
    ASSERT_DOUBLE_EQ(examined.seconds, 3.0);
    SynthEngine engine(MidiSequencer::defaultSoundFont, examined.tracks, examined.lastTick);
    engine.play();
    EXPECT_GT(loudestOf(engine, 2.5), 0.01);
    loudestOf(engine, 4);
    EXPECT_LT(loudestOf(engine, 0.5), 1e-3) << "still sounding after the end";
    engine.play();
    loudestOf(engine, 2.0);
    EXPECT_GT(loudestOf(engine, 0.5), 0.01) << "silent two seconds into the second playing";
}

}  // namespace
