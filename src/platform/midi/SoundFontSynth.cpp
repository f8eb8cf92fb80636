#include "platform/midi/SoundFontSynth.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/SynthLog.h"

#include <dlfcn.h>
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

// FluidSynth's loader checks the samples in an OpenMP team as wide as the machine.
// For a General MIDI soundfont one thread loads as fast (TimGM6mb, 16-24 ms either
// way), and no team is left behind: fourteen idle workers on a 15-core machine
// once the load was over, and under a tracer a load made on a thread of its own
// held the program's start for seconds. The library is reached by name, as the
// program is not built against it and FluidSynth may be built without it.
class OneLoaderThread {
public:
    OneLoaderThread()
        : get_(reinterpret_cast<int (*)()>(::dlsym(RTLD_DEFAULT, "omp_get_max_threads"))),
          set_(reinterpret_cast<void (*)(int)>(::dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
    {
        if (!get_ || !set_)
            return;
        before_ = get_();
        set_(1);
    }
    ~OneLoaderThread()
    {
        if (before_ > 0)
            set_(before_);
    }
    OneLoaderThread(const OneLoaderThread&) = delete;
    OneLoaderThread& operator=(const OneLoaderThread&) = delete;

private:
    int (*get_)();
    void (*set_)(int);
    int before_ = 0;
};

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
    const OneLoaderThread oneThread;
    if (fluid_synth_sfload(synth_.get(), path.c_str(), 1) == FLUID_FAILED)
        refuseSoundFont(path, "FluidSynth non riesce a caricarlo", SynthLog::lastError());
}
