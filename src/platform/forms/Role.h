#pragma once

namespace forms {

// What a control is to a screen reader, where its kind does not tell it.
enum class Role { Default, Pane, Grouping, StaticText, ComboBox, ScrollBar, Button, Graphic, Dialog };

}  // namespace forms
