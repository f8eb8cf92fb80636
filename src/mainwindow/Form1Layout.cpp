#include "mainwindow/Form1Layout.h"

#include "platform/forms/Colors.h"
#include "shared/WindowFont.h"
#include "simulation/MaterialTables.h"

using forms::Font;
using forms::Label;
using forms::Shape;
namespace colors = forms::colors;

using namespace colors;

namespace form1 {

namespace {
using S = Shape;
using A = Label::Alignment;

std::string startText(std::string_view text) { return std::string(text); }

Font whiteWindowFont()
{
    Font font = WindowFont::spec();
    font.color = clWhite;
    return font;
}
}  // namespace

const std::string windowTitle = "  SPINTA DI ARCHIMEDE";
const forms::Color windowColor = clTeal;
const forms::Color groupBoxColor = clGray;

const std::vector<Control>& controls()
{
    static const std::vector<Control> list = {
        {"Label11", Kind::Label, "Form1", {14, 258, 115, 23}},
        {"Label2", Kind::Label, "Form1", {408, 290, 117, 51}},
        {"Label5", Kind::Label, "Form1", {10, 144, 111, 41}},
        {"Label6", Kind::Label, "Form1", {372, 174, 145, 51}},
        {"Label7", Kind::Label, "Form1", {410, 234, 111, 47}},
        {"psllabel", Kind::Label, "Form1", {526, 256, 85, 25}},
        {"nspinta2", Kind::Label, "Form1", {138, 162, 62, 23}},
        {"nspinta1", Kind::Label, "Form1", {526, 316, 85, 23}},
        {"vlspostato", Kind::Label, "Form1", {524, 198, 88, 27}},
        {"Shape2", Kind::Shape, "Form1", {238, 124, 3, 259}},
        {"Shape3", Kind::Shape, "Form1", {354, 124, 5, 263}},
        {"SpeedButton1", Kind::SpeedButton, "Form1", {542, 364, 69, 29}},
        {"Shape4", Kind::Shape, "Form1", {226, 384, 143, 13}},
        {"PESOINFO", Kind::Label, "Form1", {175, 258, 28, 23}},
        {"lbautore", Kind::Label, "Form1", {12, 76, 65, 23}},
        {"Image1", Kind::Picture, "Form1", {-4, 396, 960, 202}},
        {"Panel1", Kind::Panel, "Form1", {240, 42, 117, 341}},
        {"liquido", Kind::Shape, "Panel1", {0, 136, 117, 229}},
        {"Solido", Kind::Shape, "Panel1", {30, 108, 55, 81}},
        {"spinta", Kind::Shape, "Panel1", {56, 174, 3, 21}},
        {"Shape1", Kind::Shape, "Panel1", {-2, 432, 207, 1}},
        {"peso", Kind::Shape, "Panel1", {56, 198, 3, 101}},
        {"bilancia", Kind::SpeedButton, "Panel1", {10, 316, 99, 25}},
        {"GroupBox1", Kind::GroupBox, "Form1", {0, 0, 804, groupBoxHeight}},
        {"Label1", Kind::Label, "GroupBox1", {6, 14, 104, 23}},
        {"Label3", Kind::Label, "GroupBox1", {8, 46, 102, 23}},
        {"Volumesolido", Kind::Label, "GroupBox1", {113, 46, 35, 23}},
        {"Label8", Kind::Label, "GroupBox1", {166, 46, 75, 23}},
        {"volvuoto", Kind::Label, "GroupBox1", {251, 46, 10, 23}},
        {"Label10", Kind::Label, "GroupBox1", {302, 16, 110, 23}},
        {"Ctiposolido", Kind::ComboBox, "GroupBox1", {112, 10, 177, 31}},
        {"BARRA", Kind::ScrollBar, "GroupBox1", {272, 42, 15, 27}},
        {"tipol", Kind::ComboBox, "GroupBox1", {416, 10, 201, 31}},
        {"Memo2", Kind::Memo, "Form1", {138, 98, 341, 254}},
    };
    return list;
}

const std::vector<LabelSettings>& labels()
{
    static const std::vector<LabelSettings> list = {
        {"Label11", "FORZA PESO :", A::Left, true, clYellow},
        {"Label2", " Peso del liquido spostato ", A::Left, true, {}},
        {"Label5", "SPINTA DI ARCHIMEDE ", A::Left, false, clAqua},
        {"Label6", "----  Volume liquido         spostato ", A::Left, false, {}},
        {"Label7", "Peso specifico del liquido", A::Left, true, {}},
        {"psllabel", "", A::Right, false, {}},
        {"nspinta2", "nspinta2", A::Right, true, {}},
        {"nspinta1", "nspinta1", A::Right, false, {}},
        {"vlspostato", "vlspostato", A::Right, false, {}},
        {"PESOINFO", "SPI", A::Right, true, {}},
        {"lbautore", "Autore...", A::Left, true, clRed},
        {"Label1", "Tipo di solido:", A::Left, true, {}},
        {"Label3", "Volume solido:", A::Left, true, {}},
        {"Volumesolido", "-----", A::Right, true, {}},
        {"Label8", "Cavit\u00e0 di :", A::Left, true, {}},
        {"volvuoto", "0", A::Right, true, {}},
        {"Label10", "Tipo di liquido:", A::Left, true, {}},
    };
    return list;
}

const std::vector<ShapeSettings>& shapes()
{
    static const std::vector<ShapeSettings> list = {
        {"Shape2", {S::Kind::RoundRect, clMaroon, 1, S::PenStyle::Dot, S::PenMode::White, clWhite, S::BrushStyle::Cross}},
        {"Shape3", {S::Kind::Rectangle, clMaroon, 1, S::PenStyle::Dot, S::PenMode::White, clWhite, S::BrushStyle::Cross}},
        {"Shape4", {S::Kind::RoundRect, clBlack, 2, S::PenStyle::Dash, S::PenMode::White, clWhite, S::BrushStyle::Solid}},
        {"liquido", {S::Kind::Rectangle, clBlack, 1, S::PenStyle::Solid, S::PenMode::Copy, clSilver, S::BrushStyle::Solid}},
        {"Solido", {S::Kind::Rectangle, clBlack, 28, S::PenStyle::Solid, S::PenMode::NotMerge, clWhite, S::BrushStyle::Solid}},
        {"spinta", {S::Kind::Rectangle, clAqua, 1, S::PenStyle::Solid, S::PenMode::Copy, clBlack, S::BrushStyle::Solid}},
        {"Shape1", {S::Kind::Rectangle, clBlack, 3, S::PenStyle::Solid, S::PenMode::Copy, clWhite, S::BrushStyle::Solid}},
        {"peso", {S::Kind::Rectangle, clYellow, 1, S::PenStyle::Solid, S::PenMode::Copy, clBlack, S::BrushStyle::Solid}},
    };
    return list;
}

const std::vector<ComboSettings>& combos()
{
    static const std::vector<ComboSettings> list = {
        {"Ctiposolido", clBlack, whiteWindowFont(), 11, startText(sim::MaterialTables::solidStartText)},
        {"tipol", clSilver, WindowFont::spec(), 8, startText(sim::MaterialTables::liquidStartText)},
    };
    return list;
}

const std::vector<Hint>& hints()
{
    static const std::vector<Hint> list = {
        {"Label5", "Clicca per inf. su Archimede"},
        {"bilancia", "Peso del solido immerso"},
    };
    return list;
}

const std::vector<AccessibleName>& accessibleNames()
{
    using R = forms::Role;
    static const std::vector<AccessibleName> list = {
        {"Form1", R::Pane, "Simulazione", {}},
        {"GroupBox1", R::Grouping, "Scelte", {}},
        {"Label1", R::StaticText, {}, {}},
        {"Ctiposolido", R::ComboBox, "Tipo di solido", "Label1"},
        {"Label3", R::StaticText, {}, {}},
        {"Volumesolido", R::StaticText, "Volume del solido", "Label3"},
        {"Label8", R::StaticText, {}, {}},
        {"volvuoto", R::StaticText, "Cavit\u00e0", "Label8"},
        {"BARRA", R::ScrollBar, "Cavit\u00e0", "Label8"},
        {"Label10", R::StaticText, {}, {}},
        {"tipol", R::ComboBox, "Tipo di liquido", "Label10"},
        {"lbautore", R::StaticText, {}, {}},
        {"Label5", R::Button, {}, {}},
        {"nspinta2", R::StaticText, "Spinta di Archimede", "Label5"},
        {"Label11", R::StaticText, {}, {}},
        {"PESOINFO", R::StaticText, "Forza peso", "Label11"},
        {"Panel1", R::Pane, "Vasca", {}},
        {"Shape2", R::Graphic, "Parete sinistra della vasca", {}},
        {"Shape3", R::Graphic, "Parete destra della vasca", {}},
        {"Shape4", R::Graphic, "Fondo della vasca", {}},
        {"liquido", R::Graphic, "Liquido", {}},
        {"Solido", R::Graphic, "Solido", {}},
        {"spinta", R::Graphic, "Freccia della spinta di Archimede", {}},
        {"peso", R::Graphic, "Freccia della forza peso", {}},
        {"Shape1", R::Graphic, "Linea sotto la vasca", {}},
        {"bilancia", R::StaticText, "Bilancia", {}},
        {"Label6", R::StaticText, "Volume liquido spostato", {}},
        {"vlspostato", R::StaticText, "Volume del liquido spostato", "Label6"},
        {"Label7", R::StaticText, {}, {}},
        {"psllabel", R::StaticText, "Peso specifico del liquido", "Label7"},
        {"Label2", R::StaticText, {}, {}},
        {"nspinta1", R::StaticText, "Peso del liquido spostato", "Label2"},
        {"SpeedButton1", R::Default, {}, {}},
        {"Image1", R::Graphic, "Pavimento", {}},
        {"Memo2", R::Default, "Avviso sui caratteri dello schermo", {}},
    };
    return list;
}

const std::vector<std::string>& pointingHandControls()
{
    static const std::vector<std::string> list = {"Label5", "BARRA", "Ctiposolido", "tipol", "SpeedButton1"};
    return list;
}

const std::vector<std::string>& tabOrder()
{
    static const std::vector<std::string> list = {"Ctiposolido", "BARRA", "tipol", "Memo2"};
    return list;
}

const Font bilanciaFont{"Times New Roman", 13, clRed, true};
const std::string bilanciaCaption = "12345";
const std::string exitCaption = "Uscita";
const std::string floatingState =
    "%1 in %2: il solido galleggia. Forza peso %3, spinta di Archimede %4, volume immerso %5 su %6.";
const std::string onBottomState =
    "%1 in %2: il solido \u00e8 sul fondo. Forza peso %3, spinta di Archimede %4, la bilancia segna %5.";
const std::string movingState = "Il solido si muove.";
const Font noticeFont{"Comic Sans MS", 15, clPurple, false};
const forms::Color noticeColor = clGreen;
const std::vector<std::string> noticeLines = {
    "Il soft \u00e8  ottimizzato per impostazione del video ",
    "con caratteri piccoli (96 dpi).",
    "Se la grafica non \u00e8 visualizzata ",
    "correttamente  occorre modificare le ",
    "impostazioni video.",
    "Per modificare le impostazioni video occorre :",
    "- aprire propieta' dello schermo.",
    "- cliccare impostazioni.",
    "- selezionare caratteri piccoli.",
    "",
    "Clicca su questa finestra per continuare. ",
};

}  // namespace form1
