#pragma once

#include "simulation/Real.h"

#include <string>

namespace sim {

// The ways numbers are written into the window's labels.
class Readout {
public:
    // Two decimals (a half away from zero), right-aligned with blanks to width.
    static std::string fixed(Extended value, int width);
    static std::string fixed10_2(Extended value) { return fixed(value, 10); }
    static std::string fixed3_2(Extended value) { return fixed(value, 3); }
    static std::string integer(int value);
    static std::string displacedVolume(int value);
    // Scale reading: the label text followed by the 10.2 readout it was given.
    static std::string scale(const std::string& fixed10_2Text);
};

}  // namespace sim
