#include "simulation/Readout.h"

#include "simulation/DecimalExpansion.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

namespace {
constexpr std::uint64_t quotientLimit = std::uint64_t{1} << 62;

// Digits are written backwards from the end of a buffer, blanks in front, and
// the text made in one go: a readout fits the string's own storage.
class Backwards {
public:
    void digit(unsigned d) { *--at_ = static_cast<char>('0' + d); }
    void put(char c) { *--at_ = c; }
    void number(std::uint64_t v)
    {
        do {
            digit(static_cast<unsigned>(v % 10));
            v /= 10;
        } while (v != 0);
    }
    std::string text(int width)
    {
        while (at_ > buffer_ && end() - at_ < width)
            put(' ');
        std::string t(at_, end());
        if (static_cast<int>(t.size()) < width)   // wider than the buffer
            t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
        return t;
    }

private:
    char* end() { return buffer_ + sizeof buffer_; }
    char buffer_[48];
    char* at_ = end();
};
}  // namespace

std::string Readout::padded(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string Readout::hundredths(bool negative, std::uint64_t cents, int width)
{
    Backwards b;
    b.digit(static_cast<unsigned>(cents % 10));
    b.digit(static_cast<unsigned>(cents / 10 % 10));
    b.put('.');
    b.number(cents / 100);
    if (negative)
        b.put('-');
    return b.text(width);
}

std::string Readout::fixed(const Exact& value, int width)
{
    const Exact::Scaled s = value.scaled(100);
    if (!s.fits) {
        // A whole number far beyond any label: every digit, and no cents.
        const std::string whole = DecimalExpansion::of(value.magnitude(), value.exponent());
        return padded((value.negative() ? "-" : "") + whole + ".00", width);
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
    Backwards b;
    b.number(static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value));
    if (value < 0)
        b.put('-');
    return b.text(0);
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
