#include "platform/midi/SynthEngine.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/SynthLog.h"

#include <sys/stat.h>

namespace {

// FluidSynth's default of 0.2 leaves a General MIDI piece far quieter than other
// programs; at 0.8 the title music has peaks near a third of full scale.
constexpr double outputGain = 0.8;

std::string details(const std::string& logged)
{
    return logged.empty() ? std::string() : " (" + logged + ")";
}

[[noreturn]] void refuseSynth(const std::string& what)
{
    throw MidiError("Impossibile avviare il sintetizzatore MIDI: " + what + details(SynthLog::lastError())
                    + ". Riavviare il programma; se il problema resta, reinstallare FluidSynth "
                      "(pacchetto libfluidsynth3).");
}

[[noreturn]] void refuseSoundFont(const std::string& path, const std::string& reason)
{
    throw MidiError("Impossibile caricare i suoni degli strumenti dal soundfont \"" + path + "\": " + reason
                    + ". Installare un soundfont General MIDI, per esempio il pacchetto timgm6mb-soundfont.");
}

} // namespace

SynthEngine::SynthEngine(const std::string& soundFontPath, const std::vector<std::uint8_t>& midi)
{
    SynthLog::clearLastError();
    settings_.reset(new_fluid_settings());
    if (!settings_)
        refuseSynth("non si riesce a crearne le impostazioni");
    fluid_settings_setnum(settings_.get(), "synth.gain", outputGain);
    synth_.reset(new_fluid_synth(settings_.get()));
    if (!synth_)
        refuseSynth("non si riesce a crearlo");
    loadSoundFont(soundFontPath);

    SynthLog::clearLastError();
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_ || fluid_player_add_mem(player_.get(), midi.data(), midi.size()) != FLUID_OK)
        refuseSynth("non si riesce a preparare il lettore di brani");
    startOutput();
}

// Member order does the teardown: output, player, synthesizer, settings.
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
        refuseSoundFont(path, "FluidSynth non riesce a caricarlo" + details(SynthLog::lastError()));
}

// PulseAudio is the desktop's sound server; ALSA alone serves a machine without one.
void SynthEngine::startOutput()
{
    struct Output {
        const char* driver;
        const char* label;
    };
    std::string why;
    for (const Output output : {Output{"pulseaudio", "PulseAudio"}, Output{"alsa", "ALSA"}}) {
        SynthLog::clearLastError();
        fluid_settings_setstr(settings_.get(), "audio.driver", output.driver);
        driver_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
        if (driver_)
            return;
        const std::string logged = SynthLog::lastError();
        why += std::string(why.empty() ? "" : "; ") + output.label + " (" + (logged.empty() ? "non disponibile" : logged)
            + ")";
    }
    throw MidiError("Impossibile avviare l'uscita audio per la musica: non risponde né il server audio "
                    "PulseAudio né la scheda audio (ALSA). Controllare che l'audio del computer funzioni "
                    "e che il volume non sia disattivato, poi riavviare il programma. Dettagli: "
                    + why + ".");
}

void SynthEngine::play()
{
    if (isPlaying())
        stop();
    fluid_player_seek(player_.get(), 0);
    fluid_player_play(player_.get());
}

// The player is marked done at once and silences its channels itself, on the audio
// thread at its next render block, so no note it was sending can outlive the stop.
void SynthEngine::stop()
{
    fluid_player_stop(player_.get());
}

bool SynthEngine::isPlaying() const
{
    return fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING;
}
