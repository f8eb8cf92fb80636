#include "platform/midi/PulseCookie.h"

#include "platform/midi/PulseClientConf.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads as many zero bytes as asked for, and is there on every system.
constexpr const char* zeros = "/dev/zero";

} // namespace

// A cookie that the user names but that does not exist yet the library would create
// too, so it gets the stand-in as well: no server can know a key never written.
const char* PulseCookie::standIn()
{
    std::error_code error;
    const auto missing = [&error](const std::string& path) { return !path.empty() && !fs::exists(path, error); };
    if (const std::string named = PulseClientConf::variable("PULSE_COOKIE"); !named.empty())
        return missing(named) ? zeros : nullptr;
    if (const auto named = PulseClientConf::value("cookie-file"))
        return missing(*named) ? zeros : nullptr;
    const std::string home = PulseClientConf::home();
    if (home.empty())
        return nullptr;
    for (const fs::path& cookie : {PulseClientConf::configFolder(home) / "cookie", fs::path(home) / ".pulse-cookie"})
        if (fs::exists(cookie, error))
            return nullptr;
    return zeros;
}
