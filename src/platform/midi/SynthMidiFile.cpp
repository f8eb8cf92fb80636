#include "platform/midi/SynthMidiFile.h"

#include "platform/midi/MidiError.h"
#include "platform/midi/SynthMidiCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The kind and size are those of the file the descriptor holds, whatever the name
// now leads to: a fifo or a device would block the reading or never end.
std::vector<std::uint8_t> readWhole(int descriptor, const std::string& shownName)
{
    const Descriptor file(descriptor);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        refuseForErrno(shownName, errno);
    if (S_ISDIR(info.st_mode))
        refuse(shownName, "è una cartella, non un file", putTheFileThere);
    if (!S_ISREG(info.st_mode))
        refuse(shownName, "non è un file normale", putTheFileThere);
    if (static_cast<std::uintmax_t>(info.st_size) > SynthMidiFile::maxBytes)
        refuse(shownName, "è troppo grande per essere un brano MIDI", replaceIt);

    // One byte more than the limit, to see a file that grew since the fstat.
    std::vector<std::uint8_t> bytes(SynthMidiFile::maxBytes + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            refuseForErrno(shownName, errno);
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    if (got > SynthMidiFile::maxBytes)
        refuse(shownName, "è troppo grande per essere un brano MIDI", replaceIt);
    bytes.resize(got);
    return bytes;
}

int openByName(const std::string& fileName)
{
    const int descriptor = ::open(fileName.c_str(), SynthMidiFile::openFlags);
    if (descriptor < 0)
        refuseForErrno(fileName, errno);
    return descriptor;
}

} // namespace

void SynthMidiFile::refuseToOpen(const std::string& shownName, int error)
{
    refuseForErrno(shownName, error);
}

SynthMidiFile::SynthMidiFile(const std::string& fileName)
    : SynthMidiFile(openByName(fileName), fileName)
{
}

SynthMidiFile::SynthMidiFile(int descriptor, const std::string& shownName)
{
    const std::vector<std::uint8_t> bytes = readWhole(descriptor, shownName);
    if (bytes.empty())
        refuse(shownName, "il file è vuoto", replaceIt);
    SynthMidiCheck::Examined examined = SynthMidiCheck::examine(bytes);
    if (!examined.problem.empty())
        refuse(shownName, examined.problem, replaceIt);
    tracks_ = std::move(examined.tracks);
    lastTick_ = examined.lastTick;
}
