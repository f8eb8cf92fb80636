#include "shared/Decifra.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Texts of every length modulo 4, with codes at both ends of the byte range,
// where a shift wraps around.
const std::vector<std::string> texts = {
    "a", "ab", "abc", "Ciao, mondo!", "\xe0\xe8\xec\xf2\xf9 \xb0", std::string("\x00\x01\xfe\xff\x7f", 5),
    std::string(9, '\xff'), std::string(11, '\0'),
};

// What decifra added to each code of the reversed text, modulo 256.
std::vector<int> shifts(const std::string& text)
{
    const std::string plain = decifra(text);
    const std::string reversed(text.rbegin(), text.rend());
    std::vector<int> result;
    for (std::size_t i = 0; i < plain.size(); ++i)
        result.push_back((static_cast<unsigned char>(plain[i]) - static_cast<unsigned char>(reversed[i]) + 256) % 256);
    return result;
}
}  // namespace

TEST(Decifra, RoundTripsAndKeepsTheLength)
{
    EXPECT_EQ(decifra(""), "");
    EXPECT_EQ(cifra(""), "");
    for (const std::string& text : texts) {
        EXPECT_EQ(decifra(cifra(text)), text);
        EXPECT_EQ(cifra(decifra(text)), text);
        EXPECT_EQ(decifra(text).size(), text.size());
        EXPECT_NE(cifra(text), text);
    }
}

// The text is reversed, then each position gets an offset chosen by its place
// modulo 4 alone: the same four offsets for every text, whatever its length or codes.
TEST(Decifra, ReversesThenShiftsByPositionModuloFour)
{
    const std::vector<int> reference = shifts(std::string(12, 'x'));
    EXPECT_EQ(std::vector<int>(reference.begin(), reference.begin() + 4),
              std::vector<int>(reference.begin() + 4, reference.begin() + 8));
    EXPECT_NE(reference, std::vector<int>(12, 0));
    for (const std::string& text : texts)
        EXPECT_EQ(shifts(text), std::vector<int>(reference.begin(), reference.begin() + text.size()))
            << "text of " << text.size() << " characters";
}
