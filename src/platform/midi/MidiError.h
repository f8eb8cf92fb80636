#pragma once

#include <stdexcept>

// A failure to open the music device; what() is the Italian text for the error box,
// saying what went wrong and what to do about it.
class MidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
