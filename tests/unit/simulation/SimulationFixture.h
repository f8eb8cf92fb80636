#pragma once

#include "simulation/Simulation.h"

namespace simtest {

// The simulation window as its layout leaves it, before its creation handler.
inline sim::SimulationState designState()
{
    sim::SimulationState s;
    s.solido = {108, 81};
    s.solidoPenWidth = 28;
    s.liquido = {136, 229};
    s.spinta = {174, 21};
    s.peso = {198, 101};
    s.bilanciaCaption = "12345";
    s.nspinta1 = "nspinta1";
    s.nspinta2 = "nspinta2";
    s.vlspostato = "vlspostato";
    s.volumesolido = "-----";
    s.pesoinfo = "SPI";
    s.volvuoto = "0";
    s.timerInterval = 1000;
    s.barraPosition = 80;
    return s;
}

// A created simulation that a test drives step by step.
struct Rig {
    sim::SimulationState s = designState();
    sim::Simulation model{s};
    Rig() { model.FormCreate(); }

    void choose(int solid, int liquid = -1)
    {
        if (solid >= 0) {
            s.ctiposolidoIndex = solid;
            model.CtiposolidoClick();
        }
        if (liquid >= 0) {
            s.tipolIndex = liquid;
            model.tipoLClick();
        }
    }
    void fill(int position)
    {
        s.barraPosition = static_cast<sim::Integer>(position);
        model.BarraChange();
    }
    // Steps until the timer stops or the limit is reached; returns the steps taken.
    int runToRest(int limit = 2000)
    {
        for (int i = 1; i <= limit; ++i) {
            model.Timer1Timer();
            if (s.timerInterval == 0)
                return i;
        }
        return limit;
    }
};

}  // namespace simtest
