#pragma once

#include "platform/qt/FontSpec.h"
#include "platform/qt/Label.h"
#include "platform/qt/Shape.h"

#include <QAccessible>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The simulation window's layout as data: every control with its parent, box,
// colours, font, caption, hint and cursor, in stacking order (bottom first)
// within each parent. Child windows come after the graphic controls of their parent.
namespace form1 {

enum class Kind { Label, Shape, SpeedButton, Picture, Panel, GroupBox, ComboBox, ScrollBar, Memo };

struct Control {
    QString name;
    Kind kind;
    QString parent;   // "Form1" for the window itself
    QRect box;
};

struct LabelSettings {
    QString name;
    QString caption;
    qtforms::Label::Alignment alignment;
    bool autoSize;
    QColor fontColor;   // invalid: the parent's font colour
};

struct ShapeSettings {
    QString name;
    qtforms::Shape::Style style;
};

struct ComboSettings {
    QString name;
    QColor color;
    qtforms::FontSpec font;
    int visibleRows;
    QString startText;
};

struct Hint {
    QString control;
    QString text;
};

// What a screen reader is told of a control: its role (NoRole: the toolkit's
// own for its kind), its name (none: its caption) and the label that names it.
struct AccessibleName {
    QString control;
    QAccessible::Role role;
    QString name;
    QString caption;
};

extern const QString windowTitle;
extern const QColor windowColor;
extern const QColor groupBoxColor;

const QList<Control>& controls();
const QList<LabelSettings>& labels();
const QList<ShapeSettings>& shapes();
const QList<ComboSettings>& combos();
const QList<Hint>& hints();
const QList<AccessibleName>& accessibleNames();
// Controls that show cursor 5 once the window is created, in the order they get it.
const QStringList& pointingHandControls();
// The order the keyboard focus takes with Tab.
const QStringList& tabOrder();

extern const qtforms::FontSpec bilanciaFont;
extern const QString bilanciaCaption;
extern const QString exitCaption;
// The solid's state as a screen reader tells it: at rest floating (%1 the
// immersed volume, %2 the solid's), at rest on the bottom (%1 the scale's
// reading), and moving.
extern const QString floatingState;
extern const QString onBottomState;
extern const QString movingState;
extern const qtforms::FontSpec noticeFont;
extern const QColor noticeColor;
extern const QStringList noticeLines;
constexpr int comboRowHeight = 23;
constexpr int barraMin = 1, barraMax = 80, barraPosition = 80;
// BARRA stands for the cavity, which grows as the position falls.
constexpr bool barraReadsReversed = true;
constexpr int groupBoxHeight = 73;
// Above this logical resolution the notice about small fonts shows.
constexpr int designDpiLimit = 100;
constexpr int pointingHandCursor = 5;

}  // namespace form1
