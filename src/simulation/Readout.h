#pragma once

#include "simulation/Exact.h"
#include "simulation/Real.h"

#include <string>

namespace sim {

// The ways numbers are written into the window's labels. All of them work on
// integers: no floating point and nothing of the process locale.
class Readout {
public:
    // Two decimals (an exact half away from zero), right-aligned with blanks to width.
    static std::string fixed(const Exact& value, int width);
    // dividend / divisor in the same format, rounded once from the exact quotient.
    static std::string fixedQuotient(const Real& dividend, const Real& divisor, int width);
    static std::string integer(int value);
    static std::string displacedVolume(int value);
    // Scale reading: the label text followed by the 10.2 readout it was given.
    static std::string scale(const std::string& fixed10_2Text);
    // Every decimal digit of the value, for messages and tests.
    static std::string exact(const Exact& value);

private:
    static std::string hundredths(bool negative, std::uint64_t cents, int width);
};

}  // namespace sim
