#pragma once

#include <fluidsynth.h>

#include <string>

// FluidSynth with the General MIDI soundfont loaded and, when a piece is given,
// the piece playing through the sound server: the least a title with music must
// load. Throws std::runtime_error when any of it fails.
class FloorSynth {
public:
    FloorSynth(const std::string& soundFont, const std::string& music);
    ~FloorSynth();
    FloorSynth(const FloorSynth&) = delete;
    FloorSynth& operator=(const FloorSynth&) = delete;

private:
    void release();

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
};
