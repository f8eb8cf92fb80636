#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the sound library will read of the user's settings before it connects, found
// as the library finds it, so that the program can tell beforehand whether the
// library would write a file of its own.
class PulseClientConf {
public:
    // $HOME, else the account's entry; empty when neither names one.
    static std::string home();
    // $XDG_CONFIG_HOME/pulse, else ~/.config/pulse.
    static std::filesystem::path configFolder(const std::filesystem::path& home);
    // The value a client.conf gives the key (the user's, the system's or its conf.d,
    // or only PULSE_CLIENTCONFIG's when that is set), or nothing when none names it.
    static std::optional<std::string> value(const std::string& key);
    // The environment variable's value, empty when unset.
    static std::string variable(const char* name);
};
