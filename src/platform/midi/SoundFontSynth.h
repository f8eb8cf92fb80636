#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>

// FluidSynth's settings and synthesizer with the General MIDI soundfont loaded: the
// costly part of opening the music, which needs neither the piece nor a sound server,
// so it may be made on another thread and handed over.
class SoundFontSynth {
public:
    static constexpr int sampleRate = 44100;

    // Throws MidiError, worded for the error box, and then holds nothing.
    explicit SoundFontSynth(const std::string& soundFontPath);

    fluid_synth_t* synth() const { return synth_.get(); }

    // A failure of FluidSynth itself, with its last words as the details: the engine's
    // player fails in the same terms.
    [[noreturn]] static void refuseSynth(const std::string& what);

private:
    template <class T, void (*release)(T*)>
    struct Release {
        void operator()(T* object) const { release(object); }
    };
    using Settings = std::unique_ptr<fluid_settings_t, Release<fluid_settings_t, delete_fluid_settings>>;
    using Synth = std::unique_ptr<fluid_synth_t, Release<fluid_synth_t, delete_fluid_synth>>;

    void loadSoundFont(const std::string& path);

    // Declared in build order: the synthesizer reads its settings until it is deleted.
    Settings settings_;
    Synth synth_;
};
