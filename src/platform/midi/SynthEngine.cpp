#include "platform/midi/SynthEngine.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/SynthLog.h"

#include <algorithm>
#include <climits>

#include <sys/stat.h>

namespace {

// FluidSynth's default of 0.2 leaves a General MIDI piece far quieter than other
// programs; at 0.8 the title music has peaks near a third of full scale.
constexpr double outputGain = 0.8;

// Time the released notes have to die away at the end before they are cut: the
// release of a General MIDI instrument is well under this.
constexpr long releaseFrames = SynthEngine::sampleRate * 3 / 2;

constexpr int sustainPedal = 64;
constexpr int sostenutoPedal = 66;

[[noreturn]] void refuseSynth(const std::string& what)
{
    throw MidiError(withDetails("Impossibile avviare il sintetizzatore MIDI: " + what
                                    + ". Riavviare il programma; se il problema resta, reinstallare "
                                      "FluidSynth (pacchetto libfluidsynth3).",
                                SynthLog::lastError()));
}

[[noreturn]] void refuseSoundFont(const std::string& path, const std::string& reason, const std::string& details = {})
{
    throw MidiError(withDetails("Impossibile caricare i suoni degli strumenti dal soundfont \"" + path + "\": "
                                    + reason
                                    + ". Installare un soundfont General MIDI, per esempio il pacchetto "
                                      "timgm6mb-soundfont.",
                                details));
}

} // namespace

SynthEngine::SynthEngine(const std::string& soundFontPath, const std::vector<std::uint8_t>& midi,
                         std::uint64_t lastTick)
    : lastTick_(static_cast<int>(std::min<std::uint64_t>(lastTick, INT_MAX)))
{
    SynthLog::clearLastError();
    settings_.reset(new_fluid_settings());
    if (!settings_)
        refuseSynth("non si riesce a crearne le impostazioni");
    fluid_settings_setnum(settings_.get(), "synth.gain", outputGain);
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate);
    synth_.reset(new_fluid_synth(settings_.get()));
    if (!synth_)
        refuseSynth("non si riesce a crearlo");
    loadSoundFont(soundFontPath);

    SynthLog::clearLastError();
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_ || fluid_player_add_mem(player_.get(), midi.data(), midi.size()) != FLUID_OK)
        refuseSynth("non si riesce a preparare il lettore di brani");
}

SynthEngine::~SynthEngine() = default;

void SynthEngine::loadSoundFont(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        refuseSoundFont(path, "il file non esiste");
    if (S_ISDIR(info.st_mode) || !fluid_is_soundfont(path.c_str()))
        refuseSoundFont(path, "non è un soundfont SF2");
    SynthLog::clearLastError();
    if (fluid_synth_sfload(synth_.get(), path.c_str(), 1) == FLUID_FAILED)
        refuseSoundFont(path, "FluidSynth non riesce a caricarlo", SynthLog::lastError());
}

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
    fluid_synth_write_float(synth_.get(), frames, interleaved, 0, channels, interleaved, 1, channels);
    return rendered(frames);
}

bool SynthEngine::rendered(int frames)
{
    Ending expected = Ending::Playing;
    const bool over = fluid_player_get_status(player_.get()) != FLUID_PLAYER_PLAYING
        || fluid_player_get_current_tick(player_.get()) >= lastTick_;
    if (over && ending_.compare_exchange_strong(expected, Ending::Releasing)) {
        fluid_synth_t* synth = synth_.get();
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
        fluid_synth_all_sounds_off(synth_.get(), -1);
        fluid_player_stop(player_.get());
    }
    return true;
}
