#pragma once

#include "simulation/Real.h"

#include <cstdint>
#include <string>

namespace sim {

using Integer = std::int16_t;

// A shape's vertical place in the tank panel; the model never moves anything sideways.
struct VerticalBox {
    Integer top = 0;
    Integer height = 0;
};

// Everything the buoyancy model reads and writes: the window module's variables
// and the control properties that carry the simulation. The window seeds the
// control half from its layout, runs a handler, then shows what it finds here.
struct SimulationState {
    // Module variables, all zero when the program starts.
    Real pssolido;
    Real psliquido;
    Real pesosolido;
    Real valspinta;
    std::string numtesto;       // shared readout buffer, at most 11 characters
    Integer immerso = 0;
    Integer ultimay = 0;
    Integer passo = 0;
    Integer direzione = 0;      // 0 none, 1 down, 2 up
    Integer fondosolido = 0;
    Integer centrosolido = 0;
    Integer volume = 0;

    // Control properties.
    VerticalBox solido;
    Integer solidoPenWidth = 0;
    Integer solidoCursor = 0;
    VerticalBox liquido;
    VerticalBox spinta;
    VerticalBox peso;
    bool bilanciaVisible = true;
    std::string bilanciaCaption;
    std::string nspinta1;
    std::string nspinta2;
    std::string vlspostato;
    std::string volumesolido;
    std::string pesoinfo;
    std::string psllabel;
    std::string volvuoto;
    int timerInterval = 0;
    Integer barraPosition = 0;
    int ctiposolidoIndex = -1;
    int tipolIndex = -1;
    // Set by a list choice: the keyboard focus goes back to the filled-volume bar.
    bool focusToBarra = false;
};

}  // namespace sim
