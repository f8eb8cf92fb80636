#include "platform/midi/PulseEnvironment.h"

#include "platform/midi/PulseClientConf.h"
#include "platform/midi/PulseCookie.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

void PulseEnvironment::prepare()
{
    if (const char* standIn = PulseCookie::standIn())
        ::setenv("PULSE_COOKIE", standIn, 1);
    if (const std::string servers = serverList(); !servers.empty())
        ::setenv("PULSE_SERVER", servers.c_str(), 1);
}

// The library's own list is the user's socket in its runtime folder (PULSE_RUNTIME_PATH,
// else $XDG_RUNTIME_DIR/pulse), then the system-wide one; it finds the user's by making the folder. Named here, the same
// sockets are only connected to. A session without XDG_RUNTIME_DIR (su, a cron job)
// still has its server where systemd puts it.
std::string PulseEnvironment::serverList()
{
    if (!PulseClientConf::variable("PULSE_SERVER").empty())
        return {};
    if (const auto named = PulseClientConf::value("default-server"); named && !named->empty())
        return {};
    std::string runtime = PulseClientConf::variable("PULSE_RUNTIME_PATH");
    if (runtime.empty()) {
        runtime = PulseClientConf::variable("XDG_RUNTIME_DIR");
        if (runtime.empty())
            runtime = "/run/user/" + std::to_string(::getuid());
        runtime += "/pulse";
    }
    return "unix:" + runtime + "/native unix:/var/run/pulse/native";
}
