#pragma once

#include "platform/midi/AudioOutput.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// A playback stream on the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio server), driven through the library's asynchronous interface: nothing
// here ever blocks on the server. A server that does not answer within the time
// given refuses the output, and a server that stalls while the music plays only
// leaves the stream silent; closing still returns at once.
class PulseOutput : public AudioOutput {
public:
    using Render = std::function<void(float* interleaved, int frames)>;

    // Throws Refused.
    PulseOutput(Render render, std::chrono::milliseconds timeout);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, std::size_t bytes, void* self);

    void connectContext(std::chrono::steady_clock::time_point deadline);
    void connectStream(std::chrono::steady_clock::time_point deadline);
    // Waits, without the library's lock, until the callbacks say the step is over.
    void waitForStep(std::chrono::steady_clock::time_point deadline, const char* step);
    [[noreturn]] void refuse(bool noAnswer, const std::string& what);
    void release();

    Render render_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stepOver_ = false;
};
