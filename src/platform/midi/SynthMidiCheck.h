#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Walks a standard MIDI file event by event before FluidSynth sees it. FluidSynth's
// player accepts any buffer and parses it later, on its own thread, where a fault can
// only be logged: checked here, a broken file is refused at open with a reason instead.
// The rules are those of the file format, plus the few limits of FluidSynth's reader
// (header length exactly 6, no SMPTE time, at most 127 tracks, fixed meta lengths).
class SynthMidiCheck {
public:
    // Empty when the data is fit to play; otherwise what is wrong, in Italian, as the
    // tail of a sentence ("il file è troncato: ...").
    static std::string problemWith(std::span<const std::uint8_t> data);

    struct Examined {
        std::string problem; // as problemWith gives it
        // The header and the track chunks alone: chunks of other types, which readers
        // are to skip, would make FluidSynth's reader lose the tracks after them.
        std::vector<std::uint8_t> tracks;
        std::uint64_t lastTick = 0; // of the last event of the longest track
        double seconds = 0;         // from the start to that event
    };
    // Empty tracks when the file is refused.
    static Examined examine(std::span<const std::uint8_t> data);

private:
    static std::string walk(std::span<const std::uint8_t> data, Examined& result);
};
