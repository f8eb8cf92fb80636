#pragma once

#include "platform/forms/Geometry.h"

#include <string>

// What the title screen writes beneath its headline, and where.
class TitleTexts {
public:
    static constexpr int storedCount = 5;
    // The five texts as the program keeps them, scrambled; the first is the headline.
    static const char* const stored[storedCount];
    static const char* const webPage;
    static std::string unscrambled(int index);

    static constexpr int headlineLeft = 70;
    static constexpr int headlineBaseTop = 150;
    static constexpr forms::Point subtitlePlace{180, 250};
    static constexpr int creditsLeft = 450;
    static constexpr int creditsTops[4] = {350, 370, 390, 410};
    static constexpr int subtitlePoints = 18;
    static constexpr int creditsPoints = 12;
};
