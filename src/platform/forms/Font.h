#pragma once

#include "platform/forms/Color.h"

#include <string>

namespace forms {

// A layout font: typeface, character height in pixels (no internal leading),
// colour, weight. Pixels, not points: the layouts must not move with the
// screen's resolution.
struct Font {
    std::string face;
    int pixelHeight = 16;
    Color color;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace forms
