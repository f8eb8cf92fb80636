#include "ScopedEnv.h"
#include "TestMidi.h"

#include "platform/midi/PulseCookie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Home {
    std::string name;
    std::function<void(const fs::path& home)> make; // what the account holds
    bool standIn;                                   // whether the library is handed one
};

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    testmidi::writeFile(path.string(), testmidi::Bytes(text.begin(), text.end()));
}

std::vector<Home> homes()
{
    return {
        {"Empty", [](const fs::path&) {}, true},
        {"WithCookie", [](const fs::path& home) { write(home / ".config/pulse/cookie", "key"); }, false},
        {"WithOldCookie", [](const fs::path& home) { write(home / ".pulse-cookie", "key"); }, false},
        {"WithCookieInConfigHome",
         [](const fs::path& home) {
             write(home / "elsewhere/pulse/cookie", "key");
             setenv("XDG_CONFIG_HOME", (home / "elsewhere").c_str(), 1);
         },
         false},
        {"CookieNamedInClientConf",
         [](const fs::path& home) {
             write(home / "keys/key", "key");
             write(home / ".config/pulse/client.conf", "  cookie-file = " + (home / "keys/key").string() + "\n");
         },
         false},
        // Named but not there: the library would make it.
        {"MissingCookieNamedInClientConf",
         [](const fs::path& home) { write(home / ".config/pulse/client.conf", "cookie-file=" + (home / "none").string()); },
         true},
        {"CookieFileCommentedOut",
         [](const fs::path& home) { write(home / ".config/pulse/client.conf", "; cookie-file = /srv/key\n"); }, true},
        {"CookieInEnvironment",
         [](const fs::path& home) {
             write(home / "key", "key");
             setenv("PULSE_COOKIE", (home / "key").c_str(), 1);
         },
         false},
        {"MissingCookieInEnvironment", [](const fs::path& home) { setenv("PULSE_COOKIE", (home / "none").c_str(), 1); },
         true},
        // The environment's cookie comes before any file's.
        {"MissingCookieInEnvironmentBesideOneInTheHome",
         [](const fs::path& home) {
             write(home / ".config/pulse/cookie", "key");
             setenv("PULSE_COOKIE", (home / "none").c_str(), 1);
         },
         true},
    };
}

class PulseCookieFor : public testing::TestWithParam<Home> {};

// A stand-in only where the library would otherwise make a cookie file.
TEST_P(PulseCookieFor, HandsAStandInOnlyWhenTheLibraryWouldWriteOne)
{
    std::string pattern = (fs::temp_directory_path() / "home-XXXXXX").string();
    const fs::path home = ::mkdtemp(pattern.data());
    const ScopedEnv homeVariable("HOME", home.string());
    const ScopedEnv configHome("XDG_CONFIG_HOME", (home / ".config").string());
    const ScopedEnv cookie("PULSE_COOKIE", "");
    const ScopedEnv clientConf("PULSE_CLIENTCONFIG", "");
    unsetenv("PULSE_COOKIE");
    unsetenv("PULSE_CLIENTCONFIG");
    GetParam().make(home);

    const char* standIn = PulseCookie::standIn();
    EXPECT_EQ(standIn != nullptr, GetParam().standIn);
    if (standIn) {
        EXPECT_STREQ(standIn, "/dev/zero");
    }
    fs::remove_all(home);
}

INSTANTIATE_TEST_SUITE_P(Homes, PulseCookieFor, testing::ValuesIn(homes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
