#pragma once

#include <functional>
#include <stdexcept>
#include <string>

// Where the rendered music goes: a sound server or a sound card. An output runs its
// own thread, which pulls the samples; destroying it stops that thread without
// waiting on the server or the card.
class AudioOutput {
public:
    // Writes the next frames, left and right interleaved, over the buffer. False once
    // the piece is over and its last sound cut: the output then rests, with the sink
    // free to suspend and no thread of ours waking, until wake().
    using Render = std::function<bool(float* interleaved, int frames)>;

    // Why an output could not start: whether the server was there but never answered,
    // and the library's own words.
    class Refused : public std::runtime_error {
    public:
        Refused(bool noAnswer, const std::string& details)
            : std::runtime_error(details), noAnswer_(noAnswer)
        {
        }
        bool noAnswer() const { return noAnswer_; }

    private:
        bool noAnswer_;
    };

    virtual ~AudioOutput() = default;

    // The piece starts again: an output at rest pulls samples again. Returns at once.
    virtual void wake() = 0;
};
