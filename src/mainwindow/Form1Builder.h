#pragma once

#include "mainwindow/Form1Controls.h"

#include <map>
#include <string>

namespace forms {
class Control;
class Form;
}  // namespace forms

// Builds the simulation window's controls from its layout table onto its form's
// client surface: boxes, fonts, captions, lists, hints, cursors and the tab
// order. A row that names something the table does not have is a fault in the
// table, and throws std::logic_error naming the row, before any control is used.
class Form1Builder {
public:
    // The window's controls by name, "Form1" being its client surface.
    using Controls = std::map<std::string, forms::Control*>;

    // Fills `named` and returns every control by name.
    static Controls build(forms::Form& form, Form1Controls& named);

private:
    static forms::Control& createControl(forms::Form& form, const std::string& name, int kind,
                                         forms::Control* parent, Form1Controls& named);
    static void bindNames(const Controls& controls, Form1Controls& named);
};
