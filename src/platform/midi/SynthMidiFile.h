#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>

// The music file, opened once and read whole at open, then checked on those bytes:
// what plays later is exactly what was checked, no fault surfaces on the player's
// thread, and nothing can be swapped in under the same name between the check and
// the player.
class SynthMidiFile {
public:
    // Opens a path as given (relative to the working folder). Throws MidiError,
    // worded for the error box, naming the file as given.
    explicit SynthMidiFile(const std::string& fileName);

    // Reads from a descriptor already opened on the file, and closes it; `shownName`
    // is how the error box names the file. Throws MidiError.
    SynthMidiFile(int descriptor, const std::string& shownName);

    // Throws the MidiError for an open() that failed with `error`.
    [[noreturn]] static void refuseToOpen(const std::string& shownName, int error);

    // Far beyond any piece of music: a wrong file of gigabytes is refused before it is read in.
    static constexpr std::size_t maxBytes = 4u << 20;

    // What the player is given: the header and the tracks, without other chunks.
    const std::vector<std::uint8_t>& tracks() const { return tracks_; }
    // Where the piece ends, in the file's ticks.
    std::uint64_t lastTick() const { return lastTick_; }

    // Without blocking on a fifo and without taking a terminal: how every open of the
    // music is made, openat() in a folder too.
    static constexpr int openFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

private:
    std::vector<std::uint8_t> tracks_;
    std::uint64_t lastTick_ = 0;
};

