#pragma once

#include "platform/midi/SynthMidiFile.h"

#include <string>
#include <vector>

// Finds the music among the places a platform keeps it, opening each candidate once.
// A file that another user could have put there is passed over: one owned by another
// user (root aside), or lying in a folder that another user can write, such as /tmp,
// where anyone may leave a file under the music's name for the next pupil, or for
// root, to play.
class MusicSearch {
public:
    struct Place {
        std::string description; // Italian, as the error box names it: "la cartella del programma"
        std::string folder;
    };

    // The first place that holds a safe entry of that name, read and checked. A
    // broken file there is not passed over for a later place: the box says what is
    // wrong with it. Throws MidiError, naming the places in order, and any file
    // passed over, when none holds one.
    static SynthMidiFile find(const std::vector<Place>& places, const std::string& fileName);
};
