#pragma once

#include "mainwindow/Form1Builder.h"
#include "mainwindow/Form1Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "simulation/Simulation.h"

#include <memory>
#include <string>

// The simulation window: lays out its controls from the layout table, wires
// their events to the buoyancy model's handlers and shows the model's state.
class TForm1 : public forms::Form, public Form1Controls {
public:
    TForm1();
    ~TForm1() override;

    const sim::SimulationState& state() const { return state_; }
    // A control by its name in the layout; "Form1" is the surface the controls
    // are placed on (it scrolls on a small screen).
    forms::Control* control(const std::string& name) const;

    // Event handlers.
    void Timer1Timer();
    void SolidoMouseMove(int x, int y);
    void CtiposolidoClick();
    void tipoLClick();
    void BarraChange();
    void SpeedButton1Click();
    void Label5Click();
    void Memo2Click();

protected:
    void loadLayout() override;
    void FormCreate() override;

private:
    void wireEvents();
    void seedState();
    void showState();
    void tellRestState();
    forms::Size contentExtent() const;

    sim::SimulationState state_;
    sim::Simulation model_{state_};
    Form1Builder::Controls controls_;
    std::unique_ptr<forms::Timer> timer_;
    // The cursor last given to the solid: asking the control for it at every
    // step is a look-up in the toolkit, and only this window sets it.
    int solidoCursorShown_ = -1;
    // What the last rest told a screen reader, and where the solid was then.
    std::string restTold_;
    int restTop_ = -1, restHeight_ = -1;
    // The timer runs because the pointer passed over the solid at rest, and
    // nothing else has happened since: the solid has not left its place.
    bool pointerRun_ = false;
};
