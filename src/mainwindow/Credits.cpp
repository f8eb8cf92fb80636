#include "mainwindow/Credits.h"

#include "shared/Decifra.h"
#include "shared/Latin1.h"
#include "shared/ProjectInfo.h"

const char* const Credits::storedLines[2] = {
    // "Spinta - la spinta di Archimede"
    "\x5e\x69\x62\x6f\x62\x6d\x60\x74\x3a\x25\x66\x66\x19\x66\x71\x70\x62\x75\x70\x22\x5a\x71\x1d\x2f\x19\x66\x71\x70\x62\x75\x50",
    // "Programma didattico per la scuola"
    "\x5e\x6e\x68\x7a\x60\x75\x19\x66\x69\x22\x6b\x6a\x6d\x22\x68\x68\x66\x76\x6d\x66\x61\x6b\x5d\x25\x5e\x6f\x66\x66\x6f\x69\x68\x77\x4d",
};

std::string Credits::hint()
{
    std::string hint;
    for (const char* stored : storedLines)
        hint += latin1ToUtf8(decifra(stored)) + "\r\n";
    return hint + latin1ToUtf8(project::place) + "\r\n" + latin1ToUtf8(project::webAddress);
}
