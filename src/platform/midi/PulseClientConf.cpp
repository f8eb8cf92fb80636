#include "platform/midi/PulseClientConf.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> valueIn(const fs::path& clientConf, const std::string& key)
{
    std::ifstream in(clientConf);
    std::optional<std::string> named;
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        const auto equals = line.find_first_not_of(" \t", start + key.size());
        if (equals == std::string::npos || line[equals] != '=')
            continue;
        const auto value = line.find_first_not_of(" \t", equals + 1);
        const auto end = line.find_last_not_of(" \t\r");
        named = value == std::string::npos ? std::string() : line.substr(value, end + 1 - value);
    }
    return named;
}

// In the order the library reads them: a later file's value wins.
std::vector<fs::path> clientConfs()
{
    const std::string chosen = PulseClientConf::variable("PULSE_CLIENTCONFIG");
    if (!chosen.empty())
        return {chosen};
    std::vector<fs::path> found{"/etc/pulse/client.conf"};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/etc/pulse/client.conf.d", error))
        found.push_back(entry.path());
    if (const std::string home = PulseClientConf::home(); !home.empty()) {
        found.push_back(fs::path(home) / ".pulse" / "client.conf");
        found.push_back(PulseClientConf::configFolder(home) / "client.conf");
    }
    return found;
}

} // namespace

std::string PulseClientConf::variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string PulseClientConf::home()
{
    std::string home = variable("HOME");
    if (home.empty())
        if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
            home = account->pw_dir;
    return home;
}

fs::path PulseClientConf::configFolder(const fs::path& home)
{
    const std::string config = variable("XDG_CONFIG_HOME");
    return (config.empty() ? home / ".config" : fs::path(config)) / "pulse";
}

std::optional<std::string> PulseClientConf::value(const std::string& key)
{
    std::optional<std::string> named;
    for (const fs::path& conf : clientConfs())
        if (auto found = valueIn(conf, key))
            named = std::move(found);
    return named;
}
