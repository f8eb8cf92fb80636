#include "platform/midi/SynthEngine.h"

#include "platform/midi/SynthLog.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// Time the released notes have to die away at the end before they are cut: the
// release of a General MIDI instrument is well under this.
constexpr long releaseFrames = SynthEngine::sampleRate * 3 / 2;

constexpr int sustainPedal = 64;
constexpr int sostenutoPedal = 66;

} // namespace

SynthEngine::SynthEngine(const std::string& soundFontPath, const std::vector<std::uint8_t>& midi,
                         std::uint64_t lastTick)
    : SynthEngine(SoundFontSynth(soundFontPath), midi, lastTick)
{
}

SynthEngine::SynthEngine(SoundFontSynth sound, const std::vector<std::uint8_t>& midi, std::uint64_t lastTick)
    : sound_(std::move(sound))
    , lastTick_(static_cast<int>(std::min<std::uint64_t>(lastTick, INT_MAX)))
{
    SynthLog::clearLastError();
    player_.reset(new_fluid_player(sound_.synth()));
    if (!player_ || fluid_player_add_mem(player_.get(), midi.data(), midi.size()) != FLUID_OK)
        SoundFontSynth::refuseSynth("non si riesce a preparare il lettore di brani");
}

SynthEngine::~SynthEngine() = default;

void SynthEngine::play()
{
    if (isPlaying())
        stop();
    fluid_player_seek(player_.get(), 0);
    fluid_player_play(player_.get());
    ending_ = Ending::Playing;
}

// The player is marked done at once and silences its channels itself, on the render
// thread at its next block, so no note it was sending can outlive the stop.
void SynthEngine::stop()
{
    fluid_player_stop(player_.get());
}

bool SynthEngine::isPlaying() const
{
    return fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING;
}

bool SynthEngine::render(float* interleaved, int frames)
{
    fluid_synth_write_float(sound_.synth(), frames, interleaved, 0, channels, interleaved, 1, channels);
    return rendered(frames);
}

bool SynthEngine::rendered(int frames)
{
    Ending expected = Ending::Playing;
    const bool over = fluid_player_get_status(player_.get()) != FLUID_PLAYER_PLAYING
        || fluid_player_get_current_tick(player_.get()) >= lastTick_;
    if (over && ending_.compare_exchange_strong(expected, Ending::Releasing)) {
        fluid_synth_t* synth = sound_.synth();
        for (int channel = 0; channel < fluid_synth_count_midi_channels(synth); ++channel) {
            fluid_synth_cc(synth, channel, sustainPedal, 0);
            fluid_synth_cc(synth, channel, sostenutoPedal, 0);
        }
        fluid_synth_all_notes_off(synth, -1);
        framesSinceEnd_ = 0;
        return true;
    }
    if (ending_ != Ending::Releasing)
        return ending_ != Ending::Idle;
    framesSinceEnd_ += frames;
    expected = Ending::Releasing;
    // The player would report its end only once no voice sounds, and it advances only
    // with what is rendered, which stops now: it is told that the piece is over.
    if (framesSinceEnd_ >= releaseFrames && ending_.compare_exchange_strong(expected, Ending::Idle)) {
        fluid_synth_all_sounds_off(sound_.synth(), -1);
        fluid_player_stop(player_.get());
    }
    return true;
}
