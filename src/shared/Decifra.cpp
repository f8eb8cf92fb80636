#include "shared/Decifra.h"

#include <algorithm>
#include <array>

namespace {
// Indexed by position (counting from 1) modulo 4.
constexpr std::array<int, 4> offsets = {-2, +3, -5, +7};

char shifted(char c, int offset)
{
    return static_cast<char>((static_cast<unsigned char>(c) + offset + 256) % 256);
}
}  // namespace

std::string decifra(const std::string& scrambled)
{
    std::string text(scrambled.rbegin(), scrambled.rend());
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = shifted(text[i], offsets[(i + 1) % 4]);
    return text;
}

std::string cifra(const std::string& plain)
{
    std::string text = plain;
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = shifted(text[i], -offsets[(i + 1) % 4]);
    return std::string(text.rbegin(), text.rend());
}
