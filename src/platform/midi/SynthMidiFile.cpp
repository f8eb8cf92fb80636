#include "platform/midi/SynthMidiFile.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/SynthMidiCheck.h"

#include <fluidsynth.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include <sys/stat.h>

namespace {

// Far beyond any piece of music; a wrong file of gigabytes is refused before it is read in.
constexpr std::size_t maxBytes = 16u << 20;

const char* const replaceIt =
    "Sostituirlo con il file musicale fornito con il programma o con un altro file MIDI standard integro.";
const char* const fixPermissions =
    "Controllare i permessi: l'utente che avvia il programma deve poter leggere il file.";
const char* const putTheFileThere = "Al suo posto deve esserci il file musicale del programma.";

[[noreturn]] void refuse(const std::string& fileName, const std::string& reason, const std::string& remedy,
                         const std::string& details = {})
{
    throw MidiError(
        withDetails("Impossibile aprire il file musicale \"" + fileName + "\": " + reason + ". " + remedy, details));
}

// " («/home/scuola/spinta»)", or nothing when the directory cannot be named.
std::string workingDirectory()
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : " («" + here.string() + "»)";
}

[[noreturn]] void refuseForErrno(const std::string& fileName, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        refuse(fileName, "il file non esiste",
               "Il programma lo cerca nella cartella di lavoro" + workingDirectory()
                   + ": copiarlo lì, oppure avviare il programma dalla cartella che contiene il file.");
    if (error == EACCES || error == EPERM)
        refuse(fileName, "non si ha il permesso di leggerlo", fixPermissions);
    refuse(fileName, "non si riesce a leggerlo", "Controllare il file e il disco che lo contiene.",
           std::strerror(error));
}

std::vector<std::uint8_t> readWhole(const std::string& fileName)
{
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0)
        refuseForErrno(fileName, errno);
    if (S_ISDIR(info.st_mode))
        refuse(fileName, "è una cartella, non un file", putTheFileThere);
    // A fifo or a device could block the open or never end.
    if (!S_ISREG(info.st_mode))
        refuse(fileName, "non è un file normale", putTheFileThere);

    const auto closeFile = [](std::FILE* opened) { std::fclose(opened); };
    const std::unique_ptr<std::FILE, decltype(closeFile)> file(std::fopen(fileName.c_str(), "rbe"), closeFile);
    if (!file)
        refuseForErrno(fileName, errno);

    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > maxBytes)
            refuse(fileName, "è troppo grande per essere un brano MIDI", replaceIt);
        if (got < sizeof chunk) {
            if (std::ferror(file.get()))
                refuseForErrno(fileName, errno);
            return bytes;
        }
    }
}

} // namespace

SynthMidiFile::SynthMidiFile(const std::string& fileName)
{
    const std::vector<std::uint8_t> bytes = readWhole(fileName);
    if (bytes.empty())
        refuse(fileName, "il file è vuoto", replaceIt);
    SynthMidiCheck::Examined examined = SynthMidiCheck::examine(bytes);
    std::string problem = std::move(examined.problem);
    tracks_ = std::move(examined.tracks);
    lastTick_ = examined.lastTick;
    if (problem.empty() && !fluid_is_midifile(fileName.c_str()))
        problem = "FluidSynth non lo riconosce come file MIDI";
    if (!problem.empty())
        refuse(fileName, problem, replaceIt);
}
