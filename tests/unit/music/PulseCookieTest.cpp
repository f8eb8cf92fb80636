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
         [](const fs::path& home) { write(home / ".config/pulse/client.conf", "  cookie-file = /srv/key\n"); }, false},
        {"CookieFileCommentedOut",
         [](const fs::path& home) { write(home / ".config/pulse/client.conf", "; cookie-file = /srv/key\n"); }, true},
        {"CookieInEnvironment", [](const fs::path&) { setenv("PULSE_COOKIE", "/srv/key", 1); }, false},
    };
}

class PulseCookieFor : public testing::TestWithParam<Home> {};

// A stand-in only where the library would otherwise make a cookie in the home.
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
