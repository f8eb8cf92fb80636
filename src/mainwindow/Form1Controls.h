#pragma once

class QScrollBar;
class QWidget;
namespace forms {
class ComboBox;
class GroupBox;
class Label;
class Memo;
class Picture;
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
    QWidget* Panel1 = nullptr;
    forms::GroupBox* GroupBox1 = nullptr;
    forms::ComboBox *Ctiposolido = nullptr, *tipol = nullptr;
    QScrollBar* BARRA = nullptr;
    forms::Memo* Memo2 = nullptr;
    forms::Timer* Timer1 = nullptr;
};
