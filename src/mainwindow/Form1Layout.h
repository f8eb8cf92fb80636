#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Font.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Label.h"
#include "platform/forms/Role.h"
#include "platform/forms/Shape.h"

#include <string>
#include <vector>

// The simulation window's layout as data: every control with its parent, box,
// colours, font, caption, hint and cursor, in stacking order (bottom first)
// within each parent. Child windows come after the graphic controls of their parent.
namespace form1 {

enum class Kind { Label, Shape, SpeedButton, Picture, Panel, GroupBox, ComboBox, ScrollBar, Memo };

struct Control {
    std::string name;
    Kind kind;
    std::string parent;   // "Form1" for the window itself
    forms::Rect box;
};

struct LabelSettings {
    std::string name;
    std::string caption;
    forms::Label::Alignment alignment;
    bool autoSize;
    forms::Color fontColor;   // invalid: the parent's font colour
};

struct ShapeSettings {
    std::string name;
    forms::Shape::Style style;
};

struct ComboSettings {
    std::string name;
    forms::Color color;
    forms::Font font;
    int visibleRows;
    std::string startText;
};

struct Hint {
    std::string control;
    std::string text;
};

// What a screen reader is told of a control: its role (Default: the toolkit's
// own for its kind), its name (none: its caption) and the label that names it.
struct AccessibleName {
    std::string control;
    forms::Role role;
    std::string name;
    std::string caption;
};

extern const std::string windowTitle;
extern const forms::Color windowColor;
extern const forms::Color groupBoxColor;

const std::vector<Control>& controls();
const std::vector<LabelSettings>& labels();
const std::vector<ShapeSettings>& shapes();
const std::vector<ComboSettings>& combos();
const std::vector<Hint>& hints();
const std::vector<AccessibleName>& accessibleNames();
// Controls that show cursor 5 once the window is created, in the order they get it.
const std::vector<std::string>& pointingHandControls();
// The order the keyboard focus takes with Tab.
const std::vector<std::string>& tabOrder();

extern const forms::Font bilanciaFont;
extern const std::string bilanciaCaption;
extern const std::string exitCaption;
// The solid's state as a screen reader tells it, at rest floating and on the
// bottom (%1 the solid's material, %2 the liquid, %3 the weight, %4 the buoyant
// force, then %5 the immersed volume and %6 the solid's, or %5 the scale's
// reading), and moving; each %n stands for the n-th value given.
extern const std::string floatingState;
extern const std::string onBottomState;
extern const std::string movingState;
extern const forms::Font noticeFont;
extern const forms::Color noticeColor;
extern const std::vector<std::string> noticeLines;
constexpr int comboRowHeight = 23;
constexpr int barraMin = 1, barraMax = 80, barraPosition = 80;
// BARRA stands for the cavity, which grows as the position falls.
constexpr bool barraReadsReversed = true;
constexpr int groupBoxHeight = 73;
// Above this logical resolution the notice about small fonts shows.
constexpr int designDpiLimit = 100;
constexpr int pointingHandCursor = 5;

}  // namespace form1
