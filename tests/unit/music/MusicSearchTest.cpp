#include "TestMidi.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/MusicSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace testmidi;
namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;
const std::string musicName = "MUSICA.mid";
// Two pieces told apart by what the search hands back.
const Bytes first = file({oneNote});
const Bytes second = file({oneNote, oneNote});

// Three places, as the program has them: beside it, its data, the working folder.
class Places {
public:
    Places()
    {
        std::string pattern = (fs::temp_directory_path() / "places-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        for (const char* name : {"program", "data", "work"}) {
            fs::create_directory(root_ / name);
            ::chmod((root_ / name).c_str(), 0755);
        }
    }
    ~Places() { fs::remove_all(root_); }
    fs::path operator[](const std::string& name) const { return root_ / name; }
    fs::path music(const std::string& name) const { return root_ / name / musicName; }
    std::vector<MusicSearch::Place> places() const
    {
        return {{"la cartella del programma", (root_ / "program").string()},
                {"la cartella dei dati del programma", (root_ / "data").string()},
                {"la cartella di lavoro", (root_ / "work").string()}};
    }

private:
    fs::path root_;
};

struct Search {
    std::string name;
    std::function<void(const Places&)> make;
    Bytes found;                 // the piece handed back, or empty when refused
    std::vector<std::string> said; // fragments of the refusal, in order
    bool needsRoot = false;
};

std::vector<Search> searches()
{
    const auto put = [](const char* where, const Bytes& bytes) {
        return [where, bytes](const Places& at) { writeFile(at.music(where).string(), bytes); };
    };
    const auto both = [](auto one, auto other) {
        return [one, other](const Places& at) {
            one(at);
            other(at);
        };
    };
    const auto othersWrite = [](const char* where, mode_t mode) {
        return [where, mode](const Places& at) { ::chmod(at[where].c_str(), mode); };
    };
    return {
        {"BesideTheProgramFirst", both(put("program", first), put("work", second)), first, {}},
        {"DataBeforeWork", both(put("data", first), put("work", second)), first, {}},
        {"WorkLast", put("work", second), second, {}},
        {"NowhereNamesThePlacesInOrder", [](const Places&) {}, {},
         {"non c'è in nessuna delle cartelle", "la cartella del programma («", "/program»), la cartella dei dati",
          "/work»)"}},
        {"ABrokenFileIsNotPassedOver", both(put("program", Bytes{'n', 'o'}), put("work", second)), {},
         {"/program/MUSICA.mid\": non è un file MIDI standard"}},
        {"AFifoIsRefusedWithoutWaiting",
         both([](const Places& at) { ::mkfifo(at.music("program").c_str(), 0644); }, put("work", second)), {},
         {"non è un file normale"}},
        {"AFolderIsRefused",
         both([](const Places& at) { fs::create_directory(at.music("data")); }, put("work", second)), {},
         {"è una cartella"}},
        {"AFolderOthersCanWriteIsPassedOver", both(put("work", second), othersWrite("work", 01777)), {},
         {"/work/MUSICA.mid» sta in una cartella in cui possono scrivere anche altri utenti"}},
        {"ThenTheNextPlaceIsUsed", both(both(put("program", first), othersWrite("program", 0777)), put("work", second)),
         second, {}},
        {"AGroupThatIsNotTheUsersOwnIsOthers",
         both(put("work", second),
              [](const Places& at) {
                  ::chown(at["work"].c_str(), ::geteuid(), 100);
                  ::chmod(at["work"].c_str(), 0775);
              }),
         {}, {"sta in una cartella in cui possono scrivere"}, true},
        {"AFileOfAnotherUserIsPassedOver",
         both(put("work", second), [](const Places& at) { ::chown(at.music("work").c_str(), nobody, nobody); }), {},
         {"/work/MUSICA.mid» appartiene a un altro utente"}, true},
        {"AFolderOfAnotherUserIsPassedOver",
         both(put("data", second), [](const Places& at) { ::chown(at["data"].c_str(), nobody, nobody); }), {},
         {"/data/MUSICA.mid» sta in una cartella"}, true},
    };
}

class MusicSearchFor : public testing::TestWithParam<Search> {};

TEST_P(MusicSearchFor, FindsTheFirstSafeFileOrSaysWhy)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file or a folder to another user or group";
    const Places at;
    GetParam().make(at);
    std::string refusal;
    Bytes found;
    const auto started = std::chrono::steady_clock::now();
    try {
        found = MusicSearch::find(at.places(), musicName).tracks();
    } catch (const MidiError& error) {
        refusal = error.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(found, GetParam().found) << refusal;
    std::size_t from = 0;
    for (const std::string& fragment : GetParam().said) {
        const std::size_t at = refusal.find(fragment, from);
        EXPECT_NE(at, std::string::npos) << "\"" << fragment << "\" not in order in: " << refusal;
        from = at == std::string::npos ? from : at;
    }
    if (!GetParam().found.empty()) {
        EXPECT_EQ(refusal, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Places, MusicSearchFor, testing::ValuesIn(searches()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
