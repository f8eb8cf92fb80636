#pragma once

#include "platform/midi/SoundFontSynth.h"

#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The synthesizer with its soundfont and the player holding the piece. It makes no
// sound by itself: an output pulls blocks of samples from render(), on the output's
// own thread, and the player advances with what is rendered. So the same piece can be
// rendered offline, and no library thread of ours ever waits on a sound server.
class SynthEngine {
public:
    static constexpr int sampleRate = SoundFontSynth::sampleRate;
    static constexpr int channels = 2;

    // The piece as the check passed it, and the tick of its last event. Throws MidiError,
    // worded for the error box, and then holds nothing.
    SynthEngine(const std::string& soundFontPath, const std::vector<std::uint8_t>& midi, std::uint64_t lastTick);
    // The same over a synthesizer whose soundfont is already loaded.
    SynthEngine(SoundFontSynth sound, const std::vector<std::uint8_t>& midi, std::uint64_t lastTick);
    ~SynthEngine();
    SynthEngine(const SynthEngine&) = delete;
    SynthEngine& operator=(const SynthEngine&) = delete;

    void play();
    void stop();
    bool isPlaying() const;

    // The next frames, left and right interleaved, written over the buffer. False when
    // nothing sounds and nothing will until the next play(): before the first, and
    // once the piece's last sound has been cut.
    bool render(float* interleaved, int frames);

private:
    template <class T, void (*release)(T*)>
    struct Release {
        void operator()(T* object) const { release(object); }
    };
    using Player = std::unique_ptr<fluid_player_t, Release<fluid_player_t, delete_fluid_player>>;

    bool rendered(int frames);

    // Declared in build order: members are destroyed in reverse.
    SoundFontSynth sound_;
    Player player_;

    // A note whose note-off never comes, or a held pedal, would sound on after the
    // piece, and FluidSynth's player waits for every voice to end before it reports
    // the end. So the end is the last event's tick: there every channel is released,
    // and whatever still sounds a little later is cut.
    int lastTick_;
    enum class Ending { Idle, Playing, Releasing };
    std::atomic<Ending> ending_{Ending::Idle};
    long framesSinceEnd_ = 0; // of the render thread alone
};
