#pragma once

#include "platform/forms/Font.h"

// The font the simulation window and the information window are designed in.
class WindowFont {
public:
    static const forms::Font& spec();
};
