#pragma once

#include <string>

// Settles, before any thread starts, what every user of the sound library in this
// process will find in the environment: ours, and the ALSA plugins and configuration
// hooks that load libpulse behind our back when the output falls back to ALSA. Left
// to itself the library writes files when it finds none: a cookie in the home, the
// folder $XDG_RUNTIME_DIR/pulse when it looks for the user's server there (or, without
// that variable, a runtime folder under ~/.config/pulse and /tmp).
class PulseEnvironment {
public:
    // Hands the library the cookie stand-in where it would make one, and names the
    // user's server where nothing else does. Changes the environment: call it before
    // the toolkit or anything else starts a thread.
    static void prepare();

    // The servers to try, as the library's own default list would give them, or
    // empty when the user names a server (PULSE_SERVER, default-server in client.conf).
    static std::string serverList();
};
