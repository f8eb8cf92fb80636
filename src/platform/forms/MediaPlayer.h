#pragma once

#include <string>

namespace forms {

// The media player control, on the MIDI sequencer: open a file by name (the
// platform finds it among the places it keeps its files), play it once, stop,
// close. open() throws std::runtime_error with the reason, in Italian, when
// the file or the sound output cannot be had.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual void open(const std::string& fileName) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

}  // namespace forms
