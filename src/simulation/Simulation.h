#pragma once

#include "simulation/Exact.h"
#include "simulation/SimulationState.h"

namespace sim {

// The handlers of the buoyancy model, one per window event, on a plain state.
class Simulation {
public:
    // Liquid level with nothing immersed, and the lowest place of the solid.
    static constexpr Integer restLevel = 142;
    static constexpr Integer bottomTop = 232;
    static constexpr Integer startTop = 30;
    static constexpr Integer solidVolume = 80;
    static constexpr int fastInterval = 10;
    static constexpr int startInterval = 200;
    static constexpr int gripCursor = 6;

    explicit Simulation(SimulationState& state) : s_(state) {}

    void FormCreate();
    void Timer1Timer();
    void SolidoMouseMove(Integer x, Integer y);
    void CtiposolidoClick();
    void tipoLClick();
    void BarraChange();

private:
    enum class Motion { Falling, WhollyRising, Hovering, PartlyRising, Floating };
    static int movement(Motion motion, Integer direzione);

    void move(Motion motion);
    void outOfLiquid();
    void whollyImmersed();
    void partlyImmersed();
    void updateImmersion();
    void recomputeWeight();
    void hangBars();
    void formatFixed(const Exact& value, int width);
    void toNumtesto(std::string text);

    SimulationState& s_;
};

}  // namespace sim
