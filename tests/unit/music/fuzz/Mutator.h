#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Mutations of a valid standard MIDI file, drawn from a seeded generator: faults of
// the bytes (flipped bits, bytes put in or taken out, chunk lengths, delta times and
// running status spoilt, the file cut short) and hostile files that are still valid
// (floods of system-exclusive messages, extreme tempos, thousands of events, notes
// that are never released).
class Mutator {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Mutant {
        std::string kind;
        Bytes bytes;
    };

    // `original` must be a valid file; its events are indexed once.
    Mutator(Bytes original, std::uint32_t seed);

    Mutant next();

private:
    struct Event {
        std::size_t delta;    // where its delta time starts
        std::size_t status;   // where its status byte is, or 0 under running status
        std::size_t end;      // one past its last byte
        std::uint8_t running; // the status in force for it
    };
    struct Track {
        std::size_t header; // where "MTrk" starts
        std::size_t end;
    };

    void index();
    std::size_t below(std::size_t bound);
    const Event& anyEvent();
    Bytes withTrackBody(std::size_t track, const Bytes& body) const;
    // `count` bytes at `at` replaced by `with`, and the length of the track around them mended.
    Bytes spliced(std::size_t at, std::size_t count, const Bytes& with) const;
    Bytes body(std::size_t track) const;

    Mutant flipBits();
    Mutant insertBytes();
    Mutant deleteBytes();
    Mutant chunkLength();
    Mutant deltaTime();
    Mutant runningStatus();
    Mutant truncate();
    Mutant sysExFlood();
    Mutant extremeTempo();
    Mutant thousandsOfEvents();
    Mutant heldNotes();

    Bytes original_;
    std::mt19937 random_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};
