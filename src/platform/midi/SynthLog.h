#pragma once

#include <functional>
#include <string>

// FluidSynth, and the libraries it loads (GLib, libinstpatch, ALSA), print their
// diagnostics to the terminal unless told otherwise. The program must not scribble
// on a pupil's terminal, and when the music device fails, the library's own words are
// the best hint for the teacher, so every message comes here instead.
class SynthLog {
public:
    enum class Level { Error, Warning, Info, Debug };
    // Called from whichever thread logged, the audio thread included.
    using Sink = std::function<void(Level, const std::string&)>;

    // Takes over the log handlers of FluidSynth, GLib and ALSA; the first call does it, later
    // calls return at once. The handlers stay for the life of the process.
    static void install();

    // Where routed messages go besides the record below; without one they are dropped.
    static void setSink(Sink sink);

    // The last error-level message since clearLastError(), or failing that the last
    // warning; empty when neither came.
    static std::string lastError();
    static void clearLastError();

    // The common entry of all handlers.
    static void post(Level level, const std::string& text);
};
