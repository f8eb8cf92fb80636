#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The FluidSynth objects behind one open music device: settings, synthesizer with its
// soundfont, the player holding the piece, and the audio output that drives them all.
// FluidSynth forbids freeing a player while its synthesizer renders, so the output is
// started last and always stopped first.
class SynthEngine {
public:
    // Throws MidiError, worded for the error box, and then holds nothing.
    SynthEngine(const std::string& soundFontPath, const std::vector<std::uint8_t>& midi);
    ~SynthEngine();
    SynthEngine(const SynthEngine&) = delete;
    SynthEngine& operator=(const SynthEngine&) = delete;

    void play();
    void stop();
    bool isPlaying() const;

private:
    template <class T, void (*release)(T*)>
    struct Release {
        void operator()(T* object) const { release(object); }
    };
    using Settings = std::unique_ptr<fluid_settings_t, Release<fluid_settings_t, delete_fluid_settings>>;
    using Synth = std::unique_ptr<fluid_synth_t, Release<fluid_synth_t, delete_fluid_synth>>;
    using Player = std::unique_ptr<fluid_player_t, Release<fluid_player_t, delete_fluid_player>>;
    using Driver = std::unique_ptr<fluid_audio_driver_t, Release<fluid_audio_driver_t, delete_fluid_audio_driver>>;

    void loadSoundFont(const std::string& path);
    void startOutput();

    // Declared in build order: members are destroyed in reverse, output first.
    Settings settings_;
    Synth synth_;
    Player player_;
    Driver driver_;
};
