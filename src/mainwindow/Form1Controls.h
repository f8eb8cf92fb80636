#pragma once

class QScrollBar;
class QWidget;
namespace qtforms {
class ComboBox;
class GroupBox;
class Label;
class Memo;
class Picture;
class Shape;
class SpeedButton;
class Timer;
}  // namespace qtforms

// The simulation window's controls by the names its layout gives them.
struct Form1Controls {
    qtforms::Label *Label11 = nullptr, *Label2 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    qtforms::Label *psllabel = nullptr, *nspinta2 = nullptr, *nspinta1 = nullptr, *vlspostato = nullptr;
    qtforms::Label *PESOINFO = nullptr, *lbautore = nullptr, *Volumesolido = nullptr, *volvuoto = nullptr;
    qtforms::Shape *liquido = nullptr, *Solido = nullptr, *spinta = nullptr, *peso = nullptr;
    qtforms::SpeedButton *bilancia = nullptr, *SpeedButton1 = nullptr;
    qtforms::Picture* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    qtforms::GroupBox* GroupBox1 = nullptr;
    qtforms::ComboBox *Ctiposolido = nullptr, *tipol = nullptr;
    QScrollBar* BARRA = nullptr;
    qtforms::Memo* Memo2 = nullptr;
    qtforms::Timer* Timer1 = nullptr;
};
