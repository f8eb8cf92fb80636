#pragma once

#include "platform/midi/SoundFontSynth.h"

#include <exception>
#include <optional>
#include <string>
#include <thread>

// The soundfont loaded on a thread of its own, so that the biggest part of opening the
// music can pass while the program does something else, such as reaching the display.
// The music's opening takes the result, or the failure the load met, as it would have
// met it itself: the words the user reads and the moment they come are those of a load
// made there.
class SynthPreload {
public:
    explicit SynthPreload(std::string soundFontPath);
    ~SynthPreload(); // waits for a load still under way
    SynthPreload(const SynthPreload&) = delete;
    SynthPreload& operator=(const SynthPreload&) = delete;

    const std::string& soundFontPath() const { return soundFontPath_; }

    // Until the load has ended, one way or the other.
    void wait();
    // The loaded synthesizer: waits for it, and throws the MidiError the load met. A
    // later call loads anew, here, as an opening without a preload does.
    SoundFontSynth take();

private:
    void load() noexcept;

    const std::string soundFontPath_;
    // Written by the loading thread alone, read only once it has been joined.
    std::optional<SoundFontSynth> loaded_;
    std::exception_ptr failure_;
    std::thread thread_;
};
