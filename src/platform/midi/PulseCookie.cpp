#include "platform/midi/PulseCookie.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads as many zero bytes as asked for, and is there on every system.
constexpr const char* zeros = "/dev/zero";

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where the library keeps a user's files: $XDG_CONFIG_HOME/pulse, else ~/.config/pulse.
fs::path configFolder(const fs::path& home)
{
    const std::string config = variable("XDG_CONFIG_HOME");
    return (config.empty() ? home / ".config" : fs::path(config)) / "pulse";
}

bool namesACookieFile(const fs::path& clientConf)
{
    std::ifstream in(clientConf);
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 11, "cookie-file") == 0)
            return true;
    }
    return false;
}

std::vector<fs::path> clientConfs(const fs::path& home)
{
    const std::string chosen = variable("PULSE_CLIENTCONFIG");
    if (!chosen.empty())
        return {chosen};
    std::vector<fs::path> found{"/etc/pulse/client.conf", configFolder(home) / "client.conf",
                                home / ".pulse" / "client.conf"};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/etc/pulse/client.conf.d", error))
        found.push_back(entry.path());
    return found;
}

// As the library finds it: $HOME, else the account's entry.
std::string homeFolder()
{
    std::string home = variable("HOME");
    if (home.empty())
        if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
            home = account->pw_dir;
    return home;
}

} // namespace

const char* PulseCookie::standIn()
{
    if (!variable("PULSE_COOKIE").empty())
        return nullptr;
    const std::string home = homeFolder();
    if (home.empty())
        return nullptr;
    std::error_code error;
    for (const fs::path& cookie : {configFolder(home) / "cookie", fs::path(home) / ".pulse-cookie"})
        if (fs::exists(cookie, error))
            return nullptr;
    for (const fs::path& conf : clientConfs(home))
        if (namesACookieFile(conf))
            return nullptr;
    return zeros;
}
