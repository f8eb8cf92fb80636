#include "platform/dom/PushButton.h"

namespace domforms {

PushButton::PushButton(FormElement& form, val parent, const std::string& caption)
    : ControlElement(form, parent, "button")
{
    element_.set("type", std::string("button"));
    element_.set("textContent", caption);
    setStyles(element_, {
        {"padding", "0"},
        {"overflow", "hidden"},
        {"font", "inherit"},
    });
    Listener::listen(element_, "keydown", [this](val event) {
        const std::string key = event["key"].as<std::string>();
        // A key that types a character goes to the window first; Enter presses
        // only a button told so, as on the desktop; Space is the page's own.
        if (onKeyPress && key.size() >= 1 && key != "Enter" && key != "Tab" && key.size() <= 4
            && event["ctrlKey"].as<bool>() == false && event["altKey"].as<bool>() == false
            && onKeyPress(key)) {
            event.call<void>("preventDefault");
            return;
        }
        if (key == "Enter") {
            event.call<void>("preventDefault");
            if (enterPresses_ && onClick)
                onClick();
        }
    });
    Listener::listen(element_, "click", [this](val) {
        if (onClick)
            onClick();
    });
}

}  // namespace domforms
