#pragma once

#include "platform/midi/AudioOutput.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// A playback stream on the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio server), driven through the library's asynchronous interface: nothing
// here ever blocks on the server. A server that does not answer within the time
// given refuses the output; once it has played, a server that stalls only leaves
// the stream silent, and one that goes away is looked for again, so that the music
// goes on where the piece would be by then when it returns. Closing returns at once.
class PulseOutput : public AudioOutput {
public:
    // Throws Refused.
    PulseOutput(Render render, std::chrono::milliseconds timeout);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    void wake() override;

private:
    using Clock = std::chrono::steady_clock;

    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, std::size_t bytes, void* self);
    static void onStarted(pa_stream* stream, void* self);
    static void onUnderflow(pa_stream* stream, void* self);
    static void onLater(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);

    // Those below run with the loop's lock held.
    bool newContext();
    bool newStream();
    void dropStream();
    void dropContext();
    void later(std::chrono::milliseconds after);
    void reconnect();
    void fill(pa_stream* stream, std::size_t bytes);
    void catchUp();
    void setBuffer(pa_stream* stream, pa_usec_t microseconds);
    void stepOver();

    void connectContext(Clock::time_point deadline);
    void connectStream(Clock::time_point deadline);
    // Waits, without the library's lock, until the callbacks say the step is over.
    void waitForStep(Clock::time_point deadline, const char* step);
    [[noreturn]] void refuse(bool noAnswer, const std::string& what);
    void release();

    Render render_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* later_ = nullptr;

    // Of the loop's thread, or under its lock.
    bool live_ = false;    // past the constructor: failures are recovered from, not reported
    bool resting_ = true;  // nothing to play until wake()
    bool grown_ = false;   // the first, short buffer has given way to the running one
    pa_usec_t buffered_ = 0; // the running buffer's length
    Clock::time_point pieceStart_;
    long long rendered_ = 0; // frames since pieceStart_
    Clock::time_point connectingSince_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stepOver_ = false;
};
