#pragma once

#include "platform/qt/FontSpec.h"

// The font the simulation window and the information window are designed in.
class WindowFont {
public:
    static const qtforms::FontSpec& spec();
};
