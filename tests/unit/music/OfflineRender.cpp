#include "OfflineRender.h"

#include "platform/midi/MidiSequencer.h"
#include "platform/midi/SynthEngine.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int block = 512;
// -60 dB: below this a note that has died away counts as silence.
constexpr float audible = 1e-3f;
}  // namespace

OfflineRender OfflineRender::of(const std::vector<std::uint8_t>& tracks, std::uint64_t lastTick, double limit,
                                double afterDone)
{
    SynthEngine engine(MidiSequencer::defaultSoundFont, tracks, lastTick);
    engine.play();
    OfflineRender result;
    std::vector<float> samples(block * SynthEngine::channels);
    long frames = 0;
    const auto seconds = [](long count) { return static_cast<double>(count) / SynthEngine::sampleRate; };
    while (seconds(frames) < limit && (result.doneAt < 0 || seconds(frames) < result.doneAt + afterDone)) {
        engine.render(samples.data(), block);
        frames += block;
        float loudest = 0;
        for (float sample : samples)
            loudest = std::max(loudest, std::fabs(sample));
        result.peak = std::max(result.peak, static_cast<double>(loudest));
        if (loudest > audible)
            result.lastSound = seconds(frames);
        if (result.doneAt < 0 && !engine.isPlaying())
            result.doneAt = seconds(frames);
    }
    result.rendered = seconds(frames);
    return result;
}
