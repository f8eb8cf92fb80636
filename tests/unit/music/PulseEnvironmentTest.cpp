#include "ScopedEnv.h"
#include "TestMidi.h"

#include "platform/midi/PulseEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Session {
    std::string name;
    std::function<void(const fs::path& home)> make;
    std::string servers; // what the library is to be told; "{uid}" is the user's number
};

std::vector<Session> sessions()
{
    return {
        {"RuntimeFolder", [](const fs::path&) { setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1); },
         "unix:/run/user/1000/pulse/native unix:/var/run/pulse/native"},
        {"NoRuntimeFolder", [](const fs::path&) { unsetenv("XDG_RUNTIME_DIR"); },
         "unix:/run/user/{uid}/pulse/native unix:/var/run/pulse/native"},
        {"RuntimePathOfTheLibrary",
         [](const fs::path&) {
             setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
             setenv("PULSE_RUNTIME_PATH", "/srv/pulse", 1);
         },
         "unix:/srv/pulse/native unix:/var/run/pulse/native"},
        {"ServerInEnvironment", [](const fs::path&) { setenv("PULSE_SERVER", "tcp:aula:4713", 1); }, ""},
        {"ServerInClientConf",
         [](const fs::path& home) {
             fs::create_directories(home / ".config/pulse");
             const std::string text = "default-server = unix:/srv/pulse\n";
             testmidi::writeFile((home / ".config/pulse/client.conf").string(), testmidi::Bytes(text.begin(), text.end()));
         },
         ""},
    };
}

class PulseServersFor : public testing::TestWithParam<Session> {};

// The library finds the user's server by making its folder: named, it is only connected to.
TEST_P(PulseServersFor, AreNamedOnlyWhereTheUserNamesNone)
{
    std::string pattern = (fs::temp_directory_path() / "home-XXXXXX").string();
    const fs::path home = ::mkdtemp(pattern.data());
    const ScopedEnv homeVariable("HOME", home.string());
    const ScopedEnv configHome("XDG_CONFIG_HOME", (home / ".config").string());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    const ScopedEnv server("PULSE_SERVER", "");
    const ScopedEnv runtimePath("PULSE_RUNTIME_PATH", "");
    unsetenv("PULSE_RUNTIME_PATH");
    const ScopedEnv clientConf("PULSE_CLIENTCONFIG", "");
    unsetenv("PULSE_SERVER");
    unsetenv("PULSE_CLIENTCONFIG");
    GetParam().make(home);

    std::string expected = GetParam().servers;
    if (const auto at = expected.find("{uid}"); at != std::string::npos)
        expected.replace(at, 5, std::to_string(::getuid()));
    EXPECT_EQ(PulseEnvironment::serverList(), expected);
    fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Sessions, PulseServersFor, testing::ValuesIn(sessions()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
