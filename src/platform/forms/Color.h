#pragma once

#include <cstdint>

namespace forms {

// A 24-bit colour of the layouts; a default one means "none given" (a control
// then takes its parent's).
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool valid = false;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b)
        : red(static_cast<std::uint8_t>(r)), green(static_cast<std::uint8_t>(g)), blue(static_cast<std::uint8_t>(b)),
          valid(true)
    {
    }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace forms
