#include "platform/dom/ElementSupport.h"

#include "platform/dom/FormElement.h"
#include "platform/dom/Toolkit.h"

namespace domforms {

void showCursor(val element, int number) { setStyle(element, "cursor", Toolkit::instance().screen().cursor(number)); }

void showRole(val element, forms::Role role, const std::string& name)
{
    const char* aria = nullptr;
    switch (role) {
    case forms::Role::Default: break;
    case forms::Role::Pane: aria = "region"; break;
    case forms::Role::Grouping: aria = "group"; break;
    case forms::Role::StaticText: aria = "note"; break;
    case forms::Role::ComboBox: aria = "combobox"; break;
    case forms::Role::ScrollBar: aria = "scrollbar"; break;
    case forms::Role::Button: aria = "button"; break;
    case forms::Role::Graphic: aria = "img"; break;
    case forms::Role::Dialog: aria = "dialog"; break;
    }
    if (aria)
        element.call<void>("setAttribute", std::string("role"), std::string(aria));
    if (!name.empty())
        element.call<void>("setAttribute", std::string("aria-label"), name);
}

std::string formName(const FormElement& form) { return form.name(); }

void focusOn(FormElement& form, val element) { form.focus(element); }

}  // namespace domforms
