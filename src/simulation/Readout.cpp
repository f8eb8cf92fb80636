#include "simulation/Readout.h"

#include "simulation/DecimalExpansion.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

namespace {
constexpr std::uint64_t quotientLimit = std::uint64_t{1} << 62;

// Digits go backwards from the end of a small buffer, so a readout is made as
// one string that fits the string's own storage.
char* backwards(char* at, std::uint64_t v)
{
    do {
        *--at = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return at;
}

// Blanks in front up to width: in the room left before `at` in the buffer, and
// beyond it if that is not enough.
std::string padded(char* room, char* at, char* end, int width)
{
    while (at > room && end - at < width)
        *--at = ' ';
    std::string text(at, end);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}
}  // namespace

std::string Readout::hundredths(bool negative, std::uint64_t cents, int width)
{
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    *--at = static_cast<char>('0' + cents % 10);
    *--at = static_cast<char>('0' + cents / 10 % 10);
    *--at = '.';
    at = backwards(at, cents / 100);
    if (negative)
        *--at = '-';
    return padded(buffer, at, end, width);
}

std::string Readout::fixed(const Exact& value, int width)
{
    const Exact::Scaled s = value.scaled(100);
    if (!s.fits) {
        // A whole number far beyond any label: every digit, and no cents.
        const std::string whole = DecimalExpansion::of(value.magnitude(), value.exponent());
        std::string text = (value.negative() ? "-" : "") + whole + ".00";
        return padded(text.data(), text.data(), text.data() + text.size(), width);
    }
    const bool up = s.rest == Exact::Rest::Half || s.rest == Exact::Rest::AboveHalf;
    return hundredths(value.negative(), s.whole + (up ? 1 : 0), width);
}

std::string Readout::fixedQuotient(const Real& dividend, const Real& divisor, int width)
{
    if (divisor.significand() == 0)
        throw std::domain_error("division by zero");
    const bool negative = dividend.negative() != divisor.negative() && dividend.significand() != 0;
    // cents = 100 × a / b = (100 × ma / mb) × 2^g, as a whole part q and a remainder r over den.
    std::uint64_t numerator = 100 * dividend.significand();   // below 2^47
    std::uint64_t denominator = divisor.significand();        // below 2^40
    int g = dividend.unitExponent() - divisor.unitExponent();
    if (numerator == 0)
        return hundredths(false, 0, width);
    if (g < 0) {
        if (-g > 23)   // the quotient is below half a cent
            return hundredths(negative, 0, width);
        denominator <<= -g;
        g = 0;
    }
    const int up = std::min(g, 16);
    numerator <<= up;
    g -= up;
    std::uint64_t q = numerator / denominator;
    std::uint64_t r = numerator % denominator;
    for (; g > 0; --g) {   // the remainder stays below the 40-bit denominator here
        if (q >= quotientLimit)
            throw std::overflow_error("quotient too large for a readout");
        q <<= 1;
        r <<= 1;
        if (r >= denominator) {
            r -= denominator;
            q |= 1;
        }
    }
    if (r >= denominator - r)   // a half or more: away from zero
        ++q;
    return hundredths(negative, q, width);
}

std::string Readout::integer(int value)
{
    char buffer[12];
    char* const end = buffer + sizeof buffer;
    char* at = backwards(end, static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value));
    if (value < 0)
        *--at = '-';
    return std::string(at, end);
}

std::string Readout::displacedVolume(int value)
{
    return hundredths(value < 0, static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value) * 100, 0);
}

std::string Readout::scale(const std::string& fixed10_2Text) { return "Peso:" + fixed10_2Text; }

std::string Readout::exact(const Exact& value)
{
    return (value.negative() ? "-" : "") + DecimalExpansion::of(value.magnitude(), value.exponent());
}

}  // namespace sim
