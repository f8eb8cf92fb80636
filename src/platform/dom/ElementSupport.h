#pragma once

#include "platform/dom/Dom.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Role.h"

#include <string>

namespace domforms {

class FormElement;

// What a control's element takes from the rest of the backend: the cursor
// table's image of a number, the ARIA role of an interface role, its form's id.
void showCursor(val element, int number);
void showRole(val element, forms::Role role, const std::string& name);
// A control its parent clips away entirely cannot be seen, and is no item for a reader either.
void showClipped(val element, const forms::Rect& box);
std::string formName(const FormElement& form);
void focusOn(FormElement& form, val element);

}  // namespace domforms
