#include "simulation/Readout.h"

#include <charconv>
#include <cmath>

namespace sim {

std::string Readout::fixed(Extended value, int width)
{
    const bool negative = std::signbit(value) && value != 0;
    // The exact binary value, with so many places that nothing is rounded
    // before we round at the second decimal ourselves. to_chars ignores the
    // process locale, which the toolkit sets from the environment: printf
    // would write a decimal comma on an Italian desktop.
    char digits[256];
    const auto written = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 120);
    std::string text(digits, written.ptr);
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
