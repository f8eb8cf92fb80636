#include "platform/midi/SoundFontSynth.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/OneOpenMpThread.h"
#include "platform/midi/SynthLog.h"

#include <sys/stat.h>

namespace {

// FluidSynth's default of 0.2 leaves a General MIDI piece far quieter than other
// programs; at 0.8 the title music has peaks near a third of full scale.
constexpr double outputGain = 0.8;

[[noreturn]] void refuseSoundFont(const std::string& path, const std::string& reason, const std::string& details = {})
{
    throw MidiError(withDetails("Impossibile caricare i suoni degli strumenti dal soundfont \"" + path + "\": "
                                    + reason
                                    + ". Installare un soundfont General MIDI, per esempio il pacchetto "
                                      "timgm6mb-soundfont.",
                                details));
}

} // namespace

void SoundFontSynth::refuseSynth(const std::string& what)
{
    throw MidiError(withDetails("Impossibile avviare il sintetizzatore MIDI: " + what
                                    + ". Riavviare il programma; se il problema resta, reinstallare "
                                      "FluidSynth (pacchetto libfluidsynth3).",
                                SynthLog::lastError()));
}

SoundFontSynth::SoundFontSynth(const std::string& soundFontPath)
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
}

void SoundFontSynth::loadSoundFont(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        refuseSoundFont(path, "il file non esiste");
    if (S_ISDIR(info.st_mode) || !fluid_is_soundfont(path.c_str()))
        refuseSoundFont(path, "non è un soundfont SF2");
    SynthLog::clearLastError();
    const OneOpenMpThread oneThread;
    if (fluid_synth_sfload(synth_.get(), path.c_str(), 1) == FLUID_FAILED)
        refuseSoundFont(path, "FluidSynth non riesce a caricarlo", SynthLog::lastError());
}
