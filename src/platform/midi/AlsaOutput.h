#pragma once

#include "platform/midi/AudioOutput.h"

#include <fluidsynth.h>

class SynthEngine;

// A sound card reached through ALSA, for a machine without a sound server: FluidSynth's
// own ALSA driver, pulling its blocks from the engine.
class AlsaOutput : public AudioOutput {
public:
    // Throws Refused.
    explicit AlsaOutput(SynthEngine& engine);
    ~AlsaOutput() override;
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

private:
    static int pull(void* engine, int frames, int effects, float* fx[], int outputs, float* out[]);

    fluid_settings_t* settings_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
};
