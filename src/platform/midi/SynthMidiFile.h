#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The music file read whole at open and checked there, so that what plays later is
// exactly what was checked and no fault surfaces on the player's thread.
class SynthMidiFile {
public:
    // Throws MidiError, worded for the error box, naming the file as given.
    explicit SynthMidiFile(const std::string& fileName);

    // What the player is given: the header and the tracks, without other chunks.
    const std::vector<std::uint8_t>& tracks() const { return tracks_; }
    // Where the piece ends, in the file's ticks.
    std::uint64_t lastTick() const { return lastTick_; }

private:
    std::vector<std::uint8_t> tracks_;
    std::uint64_t lastTick_ = 0;
};
