#pragma once

#include <string>

// The credits that the author label shows as its hint.
class Credits {
public:
    static std::string hint();
    // The first two lines as the program keeps them, scrambled.
    static const char* const storedLines[2];
};
