#include "mainwindow/Form1Layout.h"

#include "platform/qt/Colors.h"
#include "shared/WindowFont.h"
#include "simulation/MaterialTables.h"

using qtforms::FontSpec;
using qtforms::Label;
using qtforms::Shape;
namespace colors = qtforms::colors;

using namespace colors;

namespace form1 {

namespace {
using S = Shape;
using A = Label::Alignment;

QString startText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

FontSpec whiteWindowFont()
{
    FontSpec font = WindowFont::spec();
    font.color = clWhite;
    return font;
}
}  // namespace

const QString windowTitle = QStringLiteral("  SPINTA DI ARCHIMEDE");
const QColor windowColor = clTeal;
const QColor groupBoxColor = clGray;

const QList<Control>& controls()
{
    static const QList<Control> list = {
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

const QList<LabelSettings>& labels()
{
    static const QList<LabelSettings> list = {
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
        {"Label8", QString::fromUtf8("Cavit\u00e0 di :"), A::Left, true, {}},
        {"volvuoto", "0", A::Right, true, {}},
        {"Label10", "Tipo di liquido:", A::Left, true, {}},
    };
    return list;
}

const QList<ShapeSettings>& shapes()
{
    static const QList<ShapeSettings> list = {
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

const QList<ComboSettings>& combos()
{
    static const QList<ComboSettings> list = {
        {"Ctiposolido", clBlack, whiteWindowFont(), 11, startText(sim::MaterialTables::solidStartText)},
        {"tipol", clSilver, WindowFont::spec(), 8, startText(sim::MaterialTables::liquidStartText)},
    };
    return list;
}

const QList<Hint>& hints()
{
    static const QList<Hint> list = {
        {"Label5", "Clicca per inf. su Archimede"},
        {"bilancia", "Peso del solido immerso"},
    };
    return list;
}

const QList<AccessibleName>& accessibleNames()
{
    using R = QAccessible::Role;
    static const QList<AccessibleName> list = {
        {"Form1", R::Pane, "Simulazione", {}},
        {"GroupBox1", R::Grouping, "Scelte", {}},
        {"Label1", R::StaticText, {}, {}},
        {"Ctiposolido", R::ComboBox, "Tipo di solido", "Label1"},
        {"Label3", R::StaticText, {}, {}},
        {"Volumesolido", R::StaticText, "Volume del solido", "Label3"},
        {"Label8", R::StaticText, {}, {}},
        {"volvuoto", R::StaticText, QString::fromUtf8("Cavit\u00e0"), "Label8"},
        {"BARRA", R::ScrollBar, QString::fromUtf8("Cavit\u00e0"), "Label8"},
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
        {"SpeedButton1", R::NoRole, {}, {}},
        {"Image1", R::Graphic, "Pavimento", {}},
        {"Memo2", R::NoRole, "Avviso sui caratteri dello schermo", {}},
    };
    return list;
}

const QStringList& pointingHandControls()
{
    static const QStringList list = {"Label5", "BARRA", "Ctiposolido", "tipol", "SpeedButton1"};
    return list;
}

const QStringList& tabOrder()
{
    static const QStringList list = {"Ctiposolido", "BARRA", "tipol", "Memo2"};
    return list;
}

const FontSpec bilanciaFont{QStringLiteral("Times New Roman"), 13, clRed, true};
const QString bilanciaCaption = QStringLiteral("12345");
const QString exitCaption = QStringLiteral("Uscita");
const QString floatingState = QStringLiteral("Il solido galleggia: volume immerso %1 su %2.");
const QString onBottomState = QString::fromUtf8("Il solido \u00e8 sul fondo: la bilancia segna %1.");
const QString movingState = QStringLiteral("Il solido si muove.");
const FontSpec noticeFont{QStringLiteral("Comic Sans MS"), 15, clPurple, false};
const QColor noticeColor = clGreen;
const QStringList noticeLines = {
    QString::fromUtf8("Il soft \u00e8  ottimizzato per impostazione del video "),
    "con caratteri piccoli (96 dpi).",
    QString::fromUtf8("Se la grafica non \u00e8 visualizzata "),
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
