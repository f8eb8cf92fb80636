#include "platform/dom/ElementSupport.h"

#include "platform/dom/FormElement.h"
#include "platform/dom/Toolkit.h"

#include <cstdlib>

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

void showClipped(val element, const forms::Rect& box)
{
    // The parent's box as it was given (a parent is placed before its children);
    // one without a size in pixels (a window's client follows the window) clips nothing.
    val style = element["parentElement"]["style"];
    const auto pixels = [](const std::string& length) {
        return length.size() > 2 && length.ends_with("px") ? std::atoi(length.c_str()) : 0;
    };
    const int width = pixels(style["width"].as<std::string>());
    const int height = pixels(style["height"].as<std::string>());
    const bool clipped = width > 0 && height > 0 && box.width > 0 && box.height > 0
                         && !box.intersects({0, 0, width, height});
    // Told only when it changes: a moving control is placed again every step.
    if (clipped == element.call<bool>("hasAttribute", std::string("aria-hidden")))
        return;
    if (clipped)
        element.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    else
        element.call<void>("removeAttribute", std::string("aria-hidden"));
}

std::string formName(const FormElement& form) { return form.name(); }

void focusOn(FormElement& form, val element) { form.focus(element); }

}  // namespace domforms
