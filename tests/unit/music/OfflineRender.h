#pragma once

#include <cstdint>
#include <vector>

// A piece rendered by the real synthesizer into memory, as fast as it goes, with the
// moments that matter: when the player said it was done, and when the sound last rose
// above a whisper.
struct OfflineRender {
    double doneAt = -1;    // seconds; -1 when the player was still playing at the end
    double lastSound = -1; // seconds; -1 when nothing was ever heard
    double peak = 0;       // of the whole render, full scale 1
    double rendered = 0;   // seconds of audio made

    // Renders until `afterDone` seconds past the player's end, or `limit` seconds in all.
    static OfflineRender of(const std::vector<std::uint8_t>& tracks, std::uint64_t lastTick, double limit,
                            double afterDone);
};
