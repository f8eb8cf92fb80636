#include "floorsynth/FloorSynth.h"

#include <stdexcept>

FloorSynth::FloorSynth(const std::string& soundFont, const std::string& music)
{
    settings_ = new_fluid_settings();
    synth_ = settings_ ? new_fluid_synth(settings_) : nullptr;
    if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        release();
        throw std::runtime_error("cannot load the soundfont " + soundFont);
    }
    if (music.empty())
        return;
    fluid_settings_setstr(settings_, "audio.driver", "pulseaudio");
    player_ = new_fluid_player(synth_);
    if (!player_ || fluid_player_add(player_, music.c_str()) != FLUID_OK
        || !(driver_ = new_fluid_audio_driver(settings_, synth_))) {
        release();
        throw std::runtime_error("cannot play " + music);
    }
    fluid_player_play(player_);
}

FloorSynth::~FloorSynth()
{
    release();
}

// The output goes first: a player must not be freed while the synthesizer renders.
void FloorSynth::release()
{
    if (driver_)
        delete_fluid_audio_driver(driver_);
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
    }
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
    driver_ = nullptr, player_ = nullptr, synth_ = nullptr, settings_ = nullptr;
}
