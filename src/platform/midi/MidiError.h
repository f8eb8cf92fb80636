#pragma once

#include <stdexcept>
#include <string>

// A failure to open the music device; what() is the Italian text for the error box,
// saying what went wrong and what to do about it.
class MidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The libraries speak English; their words help whoever looks after the computer, so
// they follow the Italian text, under a heading of their own.
inline std::string withDetails(const std::string& italian, const std::string& details)
{
    return details.empty() ? italian : italian + "\n\nDettagli tecnici:\n" + details;
}
