#include "platform/midi/AlsaOutput.h"

#include "platform/midi/SynthEngine.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int rate = SynthEngine::sampleRate;
constexpr int channels = SynthEngine::channels;
// One wake-up of the feeding thread, and how far it keeps the device ahead of the
// clock: as the sound server's stream, short enough for a stop to be heard soon.
constexpr auto period = 20ms;
constexpr auto ahead = 80ms;
constexpr unsigned deviceLatencyMicroseconds = 120'000;

constexpr long framesIn(Clock::duration span)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(span).count() * rate / 1'000'000);
}

} // namespace

struct AlsaOutput::Shared {
    explicit Shared(Render r) : render(std::move(r)) {}

    std::mutex mutex;
    std::condition_variable changed;
    enum class Opening { Pending, Open, Failed } opening = Opening::Pending;
    std::string failure;
    // The output is gone: the thread renders nothing more, closes the device and ends.
    bool abandoned = false;
    bool ended = false;
    unsigned wakeUps = 0;
    Render render;

    static void run(std::shared_ptr<Shared> self);
    void feed(snd_pcm_t* pcm);
    void opened(Opening result, std::string why = {})
    {
        std::lock_guard lock(mutex);
        opening = result;
        failure = std::move(why);
        changed.notify_all();
    }
};

void AlsaOutput::Shared::run(std::shared_ptr<Shared> self)
{
    snd_pcm_t* pcm = nullptr;
    int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (error >= 0)
        error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1,
                                   deviceLatencyMicroseconds);
    if (error < 0) {
        if (pcm)
            snd_pcm_close(pcm);
        self->opened(Opening::Failed, std::string("snd_pcm_open(\"default\"): ") + snd_strerror(error));
    } else {
        self->opened(Opening::Open);
        self->feed(pcm);
        snd_pcm_close(pcm);
    }
    std::lock_guard lock(self->mutex);
    self->ended = true;
    self->changed.notify_all();
}

// The clock, not the device, says how much is wanted: the null device takes all it is
// given at once, and a device's own count is only a ceiling.
void AlsaOutput::Shared::feed(snd_pcm_t* pcm)
{
    std::vector<float> block(static_cast<std::size_t>(framesIn(ahead + period)) * channels);
    std::unique_lock lock(mutex);
    Clock::time_point since = Clock::now();
    long written = 0;
    const auto afresh = [&] {
        since = Clock::now();
        written = 0;
    };
    while (!abandoned) {
        const long wanted = framesIn(Clock::now() - since + ahead) - written;
        const snd_pcm_sframes_t room = snd_pcm_avail_update(pcm);
        const long frames = std::min<long>({wanted, room, static_cast<long>(block.size() / channels)});
        if (room < 0) {
            // An underrun or a suspend; a device that stays broken is retried a period later.
            snd_pcm_recover(pcm, static_cast<int>(room), 1);
            afresh();
        } else if (frames > 0) {
            const unsigned wakeUpsBefore = wakeUps;
            const bool more = render(block.data(), static_cast<int>(frames));
            lock.unlock();
            const snd_pcm_sframes_t done = snd_pcm_writei(pcm, block.data(), static_cast<snd_pcm_uframes_t>(frames));
            if (done > 0 && snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
                snd_pcm_start(pcm);
            else if (done < 0 && done != -EAGAIN)
                snd_pcm_recover(pcm, static_cast<int>(done), 1);
            lock.lock();
            if (done > 0)
                written += done;
            else if (done != -EAGAIN)
                afresh();
            if (!more) {
                // At rest: the device stops at once, and nothing wakes until play() or the end.
                lock.unlock();
                snd_pcm_drop(pcm);
                lock.lock();
                changed.wait(lock, [&] { return abandoned || wakeUps != wakeUpsBefore; });
                lock.unlock();
                snd_pcm_prepare(pcm);
                lock.lock();
                afresh();
                continue;
            }
        }
        changed.wait_for(lock, period, [this] { return abandoned; });
    }
}

AlsaOutput::AlsaOutput(Render render, std::chrono::milliseconds timeout)
    : shared_(std::make_shared<Shared>(std::move(render)))
{
    std::thread(Shared::run, shared_).detach();
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_for(lock, timeout, [this] { return shared_->opening != Shared::Opening::Pending; });
    if (shared_->opening == Shared::Opening::Open)
        return;
    // A device still opening is left to its thread, which closes it if it ever opens.
    shared_->abandoned = true;
    const bool noAnswer = shared_->opening == Shared::Opening::Pending;
    const std::string why = noAnswer ? "snd_pcm_open(\"default\"): Timeout" : shared_->failure;
    throw Refused(noAnswer, why);
}

// A moment for the thread to close the device in the ordinary case; a device that
// does not let go is left to the thread, which can no longer reach the engine.
AlsaOutput::~AlsaOutput()
{
    std::unique_lock lock(shared_->mutex);
    shared_->abandoned = true;
    shared_->changed.notify_all();
    shared_->changed.wait_for(lock, 200ms, [this] { return shared_->ended; });
}

void AlsaOutput::wake()
{
    std::lock_guard lock(shared_->mutex);
    ++shared_->wakeUps;
    shared_->changed.notify_all();
}
