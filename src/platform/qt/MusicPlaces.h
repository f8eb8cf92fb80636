#pragma once

#include "platform/midi/MusicSearch.h"

#include <vector>

// Where the title looks for its music, in order: beside the executable, for a copy
// unpacked anywhere and for the build folder; the data folder the package installs
// it into; and last the working folder, which the user chose and anyone may share.
class MusicPlaces {
public:
    static std::vector<MusicSearch::Place> places();
};
