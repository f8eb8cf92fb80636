#include "simulation/DecimalExpansion.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace sim {

namespace {
constexpr std::uint32_t base = 1'000'000'000;

// Little-endian limbs of a big number in base 10^9.
void multiply(std::vector<std::uint32_t>& limbs, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        const std::uint64_t p = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(p % base);
        carry = p / base;
    }
    while (carry != 0) {
        limbs.push_back(static_cast<std::uint32_t>(carry % base));
        carry /= base;
    }
}

std::string plain(std::uint32_t v)
{
    char buffer[10];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

std::string digitsOf(const std::vector<std::uint32_t>& limbs)
{
    std::string text = plain(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string part = plain(*it);
        text += std::string(9 - part.size(), '0') + part;
    }
    return text;
}
}  // namespace

std::string DecimalExpansion::of(std::uint64_t magnitude, int exponent)
{
    std::vector<std::uint32_t> limbs{static_cast<std::uint32_t>(magnitude % base),
                                     static_cast<std::uint32_t>(magnitude / base % base),
                                     static_cast<std::uint32_t>(magnitude / base / base)};
    // Times 2^exponent, or, for a fraction, times 5^places over 10^places.
    const bool fraction = exponent < 0;
    int left = fraction ? -exponent : exponent;
    const int places = fraction ? left : 0;
    while (left > 0) {
        const int chunk = std::min(left, fraction ? 13 : 31);
        std::uint32_t factor = 1;
        for (int i = 0; i < chunk; ++i)
            factor *= fraction ? 5 : 2;
        multiply(limbs, factor);
        left -= chunk;
    }
    while (limbs.size() > 1 && limbs.back() == 0)
        limbs.pop_back();
    std::string digits = digitsOf(limbs);
    if (places == 0)
        return digits;
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - static_cast<std::size_t>(places);
    const std::size_t last = digits.find_last_not_of('0');
    if (last < point)
        return digits.substr(0, point);
    return digits.substr(0, point) + '.' + digits.substr(point, last + 1 - point);
}

}  // namespace sim
