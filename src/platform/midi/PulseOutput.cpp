#include "platform/midi/PulseOutput.h"

#include "platform/midi/PulseCookie.h"
#include "platform/midi/SynthEngine.h"
#include "platform/midi/SynthLog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr pa_sample_spec format{PA_SAMPLE_FLOAT32NE, SynthEngine::sampleRate, SynthEngine::channels};
constexpr std::size_t frameBytes = sizeof(float) * SynthEngine::channels;
// What the server holds ahead of the speakers. The first buffer is short, so that the
// music sounds soon after play(); once it plays, the running one is long enough not
// to break up on a busy school computer and still short enough for a stop to be
// heard soon after.
constexpr pa_usec_t firstBufferMicroseconds = 25'000;
constexpr pa_usec_t runningBufferMicroseconds = 100'000;
// A stream that ran dry all the same (a machine busier than a school's) doubles its
// buffer, up to this.
constexpr pa_usec_t longestBufferMicroseconds = 400'000;
// How often a server that has gone is looked for, and how long a connection that
// does not get through is waited for before the next try.
constexpr auto retryEvery = 500ms;
constexpr auto connectionGivenUp = 3s;
// Behind the piece's clock by more than this (a server stopped or gone meanwhile),
// the piece skips ahead to where it would be by now.
constexpr auto lateness = 300ms;

long long framesIn(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(span).count() * SynthEngine::sampleRate / 1'000'000;
}

bool over(pa_context_state_t state)
{
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
}

bool over(pa_stream_state_t state)
{
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
}

void forget(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

PulseOutput::PulseOutput(Render render, std::chrono::milliseconds timeout)
    : render_(std::move(render))
{
    const auto deadline = Clock::now() + timeout;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        refuse(false, "pa_threaded_mainloop_new() failed");
    pa_threaded_mainloop_set_name(loop_, "spinta-pulse");
    if (pa_threaded_mainloop_start(loop_) < 0)
        refuse(false, "pa_threaded_mainloop_start() failed");
    connectContext(deadline);
    connectStream(deadline);
    pa_threaded_mainloop_lock(loop_);
    live_ = true;
    pa_threaded_mainloop_unlock(loop_);
}

PulseOutput::~PulseOutput()
{
    release();
}

bool PulseOutput::newContext()
{
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Spinta");
    if (!context_)
        return false;
    if (const char* standIn = PulseCookie::standIn())
        pa_context_load_cookie_from_file(context_, standIn);
    pa_context_set_state_callback(context_, onContextState, this);
    connectingSince_ = Clock::now();
    // No server of our own: starting one would leave a daemon and its files behind.
    return pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
}

bool PulseOutput::newStream()
{
    stream_ = pa_stream_new(context_, "Musica", &format, nullptr);
    if (!stream_)
        return false;
    pa_stream_set_state_callback(stream_, onStreamState, this);
    pa_stream_set_write_callback(stream_, onWritable, this);
    pa_stream_set_started_callback(stream_, onStarted, this);
    pa_stream_set_underflow_callback(stream_, onUnderflow, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(firstBufferMicroseconds, &format));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    grown_ = false;
    // Corked until there is music: a stream at rest lets the sink suspend.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
    return pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) >= 0;
}

void PulseOutput::dropStream()
{
    if (!stream_)
        return;
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_started_callback(stream_, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

void PulseOutput::dropContext()
{
    if (!context_)
        return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseOutput::later(std::chrono::milliseconds after)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(after.count()) * 1000);
    if (later_)
        api->time_restart(later_, &when);
    else
        later_ = api->time_new(api, &when, onLater, this);
}

void PulseOutput::connectContext(Clock::time_point deadline)
{
    pa_threaded_mainloop_lock(loop_);
    const bool started = newContext();
    pa_threaded_mainloop_unlock(loop_);
    if (!context_)
        refuse(false, "pa_context_new() failed");
    if (!started)
        refuse(false, "pa_context_connect()");
    waitForStep(deadline, "pa_context_connect()");
}

void PulseOutput::connectStream(Clock::time_point deadline)
{
    pa_threaded_mainloop_lock(loop_);
    {
        std::lock_guard lock(mutex_);
        stepOver_ = false;
    }
    const bool started = newStream();
    pa_threaded_mainloop_unlock(loop_);
    if (!started)
        refuse(false, "pa_stream_connect_playback()");
    waitForStep(deadline, "pa_stream_connect_playback()");
}

void PulseOutput::waitForStep(Clock::time_point deadline, const char* step)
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
    if (later_) {
        pa_threaded_mainloop_get_api(loop_)->time_free(later_);
        later_ = nullptr;
    }
    dropStream();
    dropContext();
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

// The silence held from the last time is dropped, the short buffer comes back for a
// quick start, and the first request is answered from the loop's thread.
void PulseOutput::wake()
{
    pa_threaded_mainloop_lock(loop_);
    resting_ = false;
    pieceStart_ = Clock::now();
    rendered_ = 0;
    if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY) {
        forget(pa_stream_flush(stream_, nullptr, nullptr));
        setBuffer(stream_, firstBufferMicroseconds);
        grown_ = false;
        forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
    }
    later(0ms);
    pa_threaded_mainloop_unlock(loop_);
}

void PulseOutput::setBuffer(pa_stream* stream, pa_usec_t microseconds)
{
    pa_buffer_attr buffer = *pa_stream_get_buffer_attr(stream);
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(microseconds, &format));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    forget(pa_stream_set_buffer_attr(stream, &buffer, nullptr, nullptr));
}

// Everything that is not an answer to the server: the first fill after wake(), and
// looking for a server or a stream that has gone. At rest nothing is looked for, so
// nothing wakes the program.
void PulseOutput::onLater(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (output->resting_)
        return;
    output->reconnect();
}

void PulseOutput::reconnect()
{
    const pa_context_state_t context = context_ ? pa_context_get_state(context_) : PA_CONTEXT_FAILED;
    if (context == PA_CONTEXT_READY) {
        if (stream_ && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) {
            if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
                if (pa_stream_is_corked(stream_) > 0)
                    forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
                fill(stream_, pa_stream_writable_size(stream_));
            }
            return;
        }
        dropStream();
        if (!newStream())
            later(retryEvery);
        return;
    }
    if (PA_CONTEXT_IS_GOOD(context) && Clock::now() - connectingSince_ < connectionGivenUp) {
        later(retryEvery);
        return;
    }
    dropStream();
    dropContext();
    newContext();
    later(retryEvery);
}

void PulseOutput::stepOver()
{
    std::lock_guard lock(mutex_);
    stepOver_ = true;
    changed_.notify_all();
}

void PulseOutput::onContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (!over(state))
        return;
    if (!output->live_) {
        output->stepOver();
        return;
    }
    if (state == PA_CONTEXT_READY && !output->resting_ && !output->stream_)
        output->later(0ms);
    else if (state != PA_CONTEXT_READY)
        output->later(retryEvery);
}

void PulseOutput::onStreamState(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (!over(state))
        return;
    if (!output->live_) {
        output->stepOver();
        return;
    }
    // A new stream made ready while the music plays, or one killed under it.
    output->later(state == PA_STREAM_READY ? 0ms : retryEvery);
}

void PulseOutput::onStarted(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    if (output->grown_)
        return;
    output->grown_ = true;
    output->buffered_ = runningBufferMicroseconds;
    output->setBuffer(stream, output->buffered_);
}

void PulseOutput::onUnderflow(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    // A glitch, not a failure: whoever listens to the log hears of it, the error box never.
    const pa_usec_t held = output->grown_ ? output->buffered_ : firstBufferMicroseconds;
    SynthLog::post(SynthLog::Level::Info,
                   "PulseAudio: underflow, with a buffer of " + std::to_string(held / 1000) + " ms");
    if (!output->grown_) {
        onStarted(stream, self);
        return;
    }
    if (output->buffered_ >= longestBufferMicroseconds)
        return;
    output->buffered_ = std::min(2 * output->buffered_, longestBufferMicroseconds);
    output->setBuffer(stream, output->buffered_);
}

void PulseOutput::onWritable(pa_stream* stream, std::size_t bytes, void* self)
{
    static_cast<PulseOutput*>(self)->fill(stream, bytes);
}

// The piece keeps the time of the clock, not of the server: frames the server did not
// take while it was stopped or gone are rendered and dropped.
void PulseOutput::catchUp()
{
    const long long due = framesIn(Clock::now() - pieceStart_);
    if (due - rendered_ < framesIn(lateness))
        return;
    std::vector<float> scratch(4096 * SynthEngine::channels);
    while (rendered_ < due && !resting_) {
        const int frames = static_cast<int>(std::min<long long>(4096, due - rendered_));
        resting_ = !render_(scratch.data(), frames);
        rendered_ += frames;
    }
}

void PulseOutput::fill(pa_stream* stream, std::size_t bytes)
{
    if (resting_)
        return;
    catchUp();
    while (bytes >= frameBytes && !resting_) {
        void* buffer = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer || size < frameBytes)
            return;
        const std::size_t frames = size / frameBytes;
        // At the end the stream is corked after the last block, so that the sink can suspend.
        resting_ = !render_(static_cast<float*>(buffer), static_cast<int>(frames));
        rendered_ += static_cast<long long>(frames);
        if (pa_stream_write(stream, buffer, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= frames * frameBytes;
    }
    if (resting_)
        forget(pa_stream_cork(stream, 1, nullptr, nullptr));
}
