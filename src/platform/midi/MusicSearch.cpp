#include "platform/midi/MusicSearch.h"

#include "platform/midi/MidiError.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The one group besides the user's own account that may write a folder of theirs:
// their private group (Debian gives each user one, and a umask of 002 with it), as
// long as nobody else is a member.
bool onlyMine(gid_t group)
{
    const passwd* account = ::getpwuid(::geteuid());
    if (!account || account->pw_gid != group)
        return false;
    const struct group* entry = ::getgrgid(group);
    if (!entry)
        return false;
    for (char** member = entry->gr_mem; *member; ++member)
        if (account->pw_name && std::string(*member) != account->pw_name)
            return false;
    return true;
}

bool ownedByAnother(const struct stat& info)
{
    return info.st_uid != ::geteuid() && info.st_uid != 0;
}

// Whether a user other than this one (root aside) can add or replace a file there.
bool othersCanWrite(const struct stat& folder)
{
    if (ownedByAnother(folder))
        return true;
    if (folder.st_mode & S_IWOTH)
        return true;
    return (folder.st_mode & S_IWGRP) && !onlyMine(folder.st_gid);
}

class Folder {
public:
    explicit Folder(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string joined(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

SynthMidiFile MusicSearch::find(const std::vector<Place>& places, const std::string& fileName)
{
    std::vector<std::string> passedOver;
    for (const Place& place : places) {
        const Folder folder(place.folder);
        struct stat folderInfo {};
        if (folder.get() < 0 || ::fstat(folder.get(), &folderInfo) != 0)
            continue;
        const std::string path = joined(place.folder, fileName);
        if (othersCanWrite(folderInfo)) {
            // Only looked at, to name it: what lies there is never opened.
            struct stat entry {};
            if (::fstatat(folder.get(), fileName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
                passedOver.push_back("«" + path + "» sta in una cartella in cui possono scrivere anche altri utenti");
            continue;
        }
        const int descriptor = ::openat(folder.get(), fileName.c_str(), SynthMidiFile::openFlags);
        if (descriptor < 0) {
            if (errno == ENOENT)
                continue;
            SynthMidiFile::refuseToOpen(path, errno);
        }
        struct stat info {};
        if (::fstat(descriptor, &info) == 0 && ownedByAnother(info)) {
            ::close(descriptor);
            passedOver.push_back("«" + path + "» appartiene a un altro utente");
            continue;
        }
        return SynthMidiFile(descriptor, path);
    }
    std::string named;
    for (const Place& place : places)
        named += (named.empty() ? "" : ", ") + place.description + " («" + place.folder + "»)";
    std::string message = "Impossibile aprire il file musicale \"" + fileName
        + "\": il file non c'è in nessuna delle cartelle in cui il programma lo cerca, nell'ordine: " + named
        + ". Copiarlo in una di queste cartelle.";
    if (!passedOver.empty()) {
        message += " Non sono stati usati, perché un altro utente potrebbe averli messi al posto del file del "
                   "programma:";
        for (std::size_t i = 0; i < passedOver.size(); ++i)
            message += (i ? "; " : " ") + passedOver[i];
        message += ".";
    }
    throw MidiError(message);
}
