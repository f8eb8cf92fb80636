#pragma once

#include "simulation/SimulationState.h"

#include <string>
#include <string_view>

// The solid's state as a screen reader speaks it and the solid describes it:
// at rest, the solid's material and the liquid, where the solid is, its weight
// and the buoyant force, and the immersed volume when it floats or the scale's
// reading on the bottom; moving, only that it moves. Numbers are spoken with a
// decimal comma; the window's readouts keep their own texts.
class SpokenState {
public:
    static std::string of(const sim::SimulationState& state);

    // A list item as said: its name alone, without the padding, the specific
    // weight or a note in brackets ("  Acqua  (a 4°)  ps   1.0" is "Acqua").
    static std::string name(std::string_view itemText);
    // A readout as said: without its padding, with a decimal comma.
    static std::string number(const std::string& readout);
};
