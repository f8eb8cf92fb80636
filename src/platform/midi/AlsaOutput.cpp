#include "platform/midi/AlsaOutput.h"

#include "platform/midi/SynthEngine.h"
#include "platform/midi/SynthLog.h"

AlsaOutput::AlsaOutput(SynthEngine& engine)
{
    SynthLog::clearLastError();
    settings_ = new_fluid_settings();
    if (settings_) {
        fluid_settings_setstr(settings_, "audio.driver", "alsa");
        fluid_settings_setnum(settings_, "synth.sample-rate", SynthEngine::sampleRate);
        driver_ = new_fluid_audio_driver2(settings_, pull, &engine);
    }
    if (driver_)
        return;
    const std::string logged = SynthLog::lastError();
    delete_fluid_settings(settings_);
    throw Refused(false, logged.empty() ? "new_fluid_audio_driver2() failed" : logged);
}

AlsaOutput::~AlsaOutput()
{
    delete_fluid_audio_driver(driver_);
    delete_fluid_settings(settings_);
}

int AlsaOutput::pull(void* engine, int frames, int effects, float* fx[], int outputs, float* out[])
{
    static_cast<SynthEngine*>(engine)->process(frames, effects, fx, outputs, out);
    return FLUID_OK;
}
