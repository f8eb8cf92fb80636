#include "platform/midi/SynthPreload.h"

#include "platform/midi/SynthLog.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <system_error>
#include <utility>

SynthPreload::SynthPreload(std::string soundFontPath)
    : soundFontPath_(std::move(soundFontPath))
{
    // Before FluidSynth says its first word, and from this thread, so that what the
    // libraries print goes the same way however the two threads run.
    SynthLog::install();
    try {
        thread_ = std::thread([this] { load(); });
    } catch (const std::system_error&) {
        // A process out of threads loads when the music opens, as it did without this.
    }
}

SynthPreload::~SynthPreload()
{
    wait();
}

void SynthPreload::load() noexcept
{
    try {
        loaded_.emplace(soundFontPath_);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void SynthPreload::wait()
{
    if (!thread_.joinable())
        return;
    thread_.join();
#ifdef __GLIBC__
    // The loading thread was given a heap of its own; what the load freed there
    // would otherwise stay with the program, some 2.5 MiB, for a load made once.
    malloc_trim(0);
#endif
}

SoundFontSynth SynthPreload::take()
{
    wait();
    if (!loaded_ && !failure_)
        return SoundFontSynth(soundFontPath_);
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    SoundFontSynth sound = std::move(*loaded_);
    loaded_.reset();
    return sound;
}
