#pragma once

#include "platform/forms/FontSpec.h"

// The font the simulation window and the information window are designed in.
class WindowFont {
public:
    static const forms::FontSpec& spec();
};
