#pragma once

#include "mainwindow/Form1Controls.h"
#include "platform/qt/Form.h"
#include "simulation/Simulation.h"

#include <QHash>

class QScrollArea;
namespace qtforms {
class Announcer;
}  // namespace qtforms

// The simulation window: lays out its controls from the layout table, wires
// their events to the buoyancy model's handlers and shows the model's state.
class TForm1 : public qtforms::Form, public Form1Controls {
public:
    TForm1();

    const sim::SimulationState& state() const { return state_; }
    QWidget* control(const QString& name) const { return controls_.value(name); }
    // The surface the controls are placed on (it scrolls on a small screen).
    QWidget* client() const { return client_; }
    QScrollArea* scroller() const { return scroller_; }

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireEvents();
    void seedState();
    void showState();
    void tellRestState();
    QSize contentExtent() const;

    sim::SimulationState state_;
    sim::Simulation model_{state_};
    QHash<QString, QWidget*> controls_;
    QScrollArea* scroller_ = nullptr;
    qtforms::Announcer* announcer_ = nullptr;
    QWidget* client_ = nullptr;
};
