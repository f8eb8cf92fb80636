#include "platform/midi/PulseOutput.h"

#include "platform/midi/PulseCookie.h"
#include "platform/midi/SynthEngine.h"

#include <string>
#include <utility>

namespace {

constexpr pa_sample_spec format{PA_SAMPLE_FLOAT32NE, SynthEngine::sampleRate, SynthEngine::channels};
constexpr std::size_t frameBytes = sizeof(float) * SynthEngine::channels;
// What the server holds ahead of the speakers: short, so that the music stops soon
// after a stop, long enough not to break up on a busy school computer.
constexpr pa_usec_t bufferedMicroseconds = 100'000;

bool over(pa_context_state_t state)
{
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
}

bool over(pa_stream_state_t state)
{
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
}

} // namespace

PulseOutput::PulseOutput(Render render, std::chrono::milliseconds timeout)
    : render_(std::move(render))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        refuse(false, "pa_threaded_mainloop_new() failed");
    pa_threaded_mainloop_set_name(loop_, "spinta-pulse");
    if (pa_threaded_mainloop_start(loop_) < 0)
        refuse(false, "pa_threaded_mainloop_start() failed");
    connectContext(deadline);
    connectStream(deadline);
}

PulseOutput::~PulseOutput()
{
    release();
}

void PulseOutput::connectContext(std::chrono::steady_clock::time_point deadline)
{
    pa_threaded_mainloop_lock(loop_);
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Spinta");
    if (!context_) {
        pa_threaded_mainloop_unlock(loop_);
        refuse(false, "pa_context_new() failed");
    }
    if (const char* standIn = PulseCookie::standIn())
        pa_context_load_cookie_from_file(context_, standIn);
    pa_context_set_state_callback(context_, onContextState, this);
    // No server of our own: starting one would leave a daemon and its files behind.
    const int connected = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_unlock(loop_);
    if (connected < 0)
        refuse(false, "pa_context_connect()");
    waitForStep(deadline, "pa_context_connect()");
}

void PulseOutput::connectStream(std::chrono::steady_clock::time_point deadline)
{
    pa_threaded_mainloop_lock(loop_);
    {
        std::lock_guard lock(mutex_);
        stepOver_ = false;
    }
    stream_ = pa_stream_new(context_, "Musica", &format, nullptr);
    int connected = -1;
    if (stream_) {
        pa_stream_set_state_callback(stream_, onStreamState, this);
        pa_stream_set_write_callback(stream_, onWritable, this);
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(bufferedMicroseconds, &format));
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        connected = pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                               nullptr);
    }
    pa_threaded_mainloop_unlock(loop_);
    if (connected < 0)
        refuse(false, "pa_stream_connect_playback()");
    waitForStep(deadline, "pa_stream_connect_playback()");
}

void PulseOutput::waitForStep(std::chrono::steady_clock::time_point deadline, const char* step)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait_until(lock, deadline, [this] { return stepOver_; });
    }
    pa_threaded_mainloop_lock(loop_);
    const bool ready = stream_ ? pa_stream_get_state(stream_) == PA_STREAM_READY
                               : pa_context_get_state(context_) == PA_CONTEXT_READY;
    const bool failed = stream_ ? !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))
                                : !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
    pa_threaded_mainloop_unlock(loop_);
    if (ready)
        return;
    if (failed)
        refuse(false, step);
    refuse(true, std::string(step) + ": Timeout");
}

void PulseOutput::refuse(bool noAnswer, const std::string& what)
{
    std::string details = what;
    if (context_ && !noAnswer) {
        pa_threaded_mainloop_lock(loop_);
        const int error = pa_context_errno(context_);
        pa_threaded_mainloop_unlock(loop_);
        if (error != PA_OK)
            details += std::string(": ") + pa_strerror(error);
    }
    release();
    throw Refused(noAnswer, details);
}

// Disconnecting only queues a message and closes the socket, and stopping the loop
// wakes its thread out of poll(): neither waits for the server, even a stopped one.
void PulseOutput::release()
{
    if (!loop_)
        return;
    pa_threaded_mainloop_lock(loop_);
    if (stream_) {
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

void PulseOutput::onContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (!over(pa_context_get_state(context)))
        return;
    std::lock_guard lock(output->mutex_);
    output->stepOver_ = true;
    output->changed_.notify_all();
}

void PulseOutput::onStreamState(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (!over(pa_stream_get_state(stream)))
        return;
    std::lock_guard lock(output->mutex_);
    output->stepOver_ = true;
    output->changed_.notify_all();
}

void PulseOutput::onWritable(pa_stream* stream, std::size_t bytes, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    while (bytes >= frameBytes) {
        void* buffer = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer || size < frameBytes)
            return;
        const std::size_t frames = size / frameBytes;
        output->render_(static_cast<float*>(buffer), static_cast<int>(frames));
        if (pa_stream_write(stream, buffer, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * frameBytes;
    }
}
