#pragma once

#include "platform/Form.h"
#include "simulation/Simulation.h"

#include <QHash>

class ComboBox;
class GroupBox;
class Label;
class Memo;
class Picture;
class QScrollArea;
class QScrollBar;
class Shape;
class SpeedButton;
class Timer;

// The simulation window: lays out its controls from the layout table, wires
// their events to the buoyancy model's handlers and shows the model's state.
class TForm1 : public Form {
public:
    TForm1();

    const sim::SimulationState& state() const { return state_; }
    QWidget* control(const QString& name) const { return controls_.value(name); }
    // The surface the controls are placed on (it scrolls on a small screen).
    QWidget* client() const { return client_; }
    QScrollArea* scroller() const { return scroller_; }

    // Controls named as the layout names them.
    Label *Label11 = nullptr, *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    Label *psllabel = nullptr, *nspinta2 = nullptr, *nspinta1 = nullptr, *vlspostato = nullptr;
    Label *PESOINFO = nullptr, *lbautore = nullptr, *Volumesolido = nullptr, *volvuoto = nullptr;
    Shape *liquido = nullptr, *Solido = nullptr, *spinta = nullptr, *peso = nullptr;
    SpeedButton *bilancia = nullptr, *SpeedButton1 = nullptr;
    Picture* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    GroupBox* GroupBox1 = nullptr;
    ComboBox *Ctiposolido = nullptr, *tipol = nullptr;
    QScrollBar* BARRA = nullptr;
    Memo* Memo2 = nullptr;
    Timer* Timer1 = nullptr;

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
    QWidget* createControl(const QString& name, int kind, QWidget* parent);
    void bindNames();
    void wireEvents();
    void seedState();
    void showState();
    QSize contentExtent() const;

    sim::SimulationState state_;
    sim::Simulation model_{state_};
    QHash<QString, QWidget*> controls_;
    QScrollArea* scroller_ = nullptr;
    QWidget* client_ = nullptr;
};
