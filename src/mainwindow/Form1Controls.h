#pragma once

namespace forms {
class ComboBox;
class Container;
class Label;
class Memo;
class Picture;
class ScrollBar;
class Shape;
class SpeedButton;
class Timer;
}  // namespace forms

// The simulation window's controls by the names its layout gives them.
struct Form1Controls {
    forms::Label *Label11 = nullptr, *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    forms::Label *psllabel = nullptr, *nspinta2 = nullptr, *nspinta1 = nullptr, *vlspostato = nullptr;
    forms::Label *PESOINFO = nullptr, *lbautore = nullptr, *Volumesolido = nullptr, *volvuoto = nullptr;
    forms::Shape *liquido = nullptr, *Solido = nullptr, *spinta = nullptr, *peso = nullptr;
    forms::SpeedButton *bilancia = nullptr, *SpeedButton1 = nullptr;
    forms::Picture* Image1 = nullptr;
    forms::Container* Panel1 = nullptr;
    forms::Container* GroupBox1 = nullptr;
    forms::ComboBox *Ctiposolido = nullptr, *tipol = nullptr;
    forms::ScrollBar* BARRA = nullptr;
    forms::Memo* Memo2 = nullptr;
    forms::Timer* Timer1 = nullptr;
};
