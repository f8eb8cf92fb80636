#include "simulation/Readout.h"

#include <cmath>
#include <cstdio>

namespace sim {

std::string Readout::fixed(Extended value, int width)
{
    const bool negative = std::signbit(value) && value != 0;
    // glibc prints the exact binary value; with this many places nothing is
    // rounded before we round at the second decimal ourselves.
    char digits[256];
    std::snprintf(digits, sizeof digits, "%.120Lf", std::fabs(value));
    std::string text(digits);
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string cents = text.substr(point + 1, 2);
    if (text[point + 3] >= '5') {
        // Carry the rounding up through the cents and the whole part.
        std::string all = whole + cents;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
            all[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<std::size_t>(i)];
        whole = all.substr(0, all.size() - 2);
        cents = all.substr(all.size() - 2);
    }
    std::string result = (negative ? "-" : "") + whole + "." + cents;
    if (static_cast<int>(result.size()) < width)
        result.insert(0, static_cast<std::size_t>(width) - result.size(), ' ');
    return result;
}

std::string Readout::integer(int value) { return std::to_string(value); }

std::string Readout::displacedVolume(int value) { return integer(value) + ".00"; }

std::string Readout::scale(const std::string& fixed10_2Text) { return "Peso:" + fixed10_2Text; }

}  // namespace sim
