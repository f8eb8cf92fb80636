#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/PushButton.h"

namespace domforms {

// The interface's push button: the page's own button element.
class PushButton : public ControlElement<forms::PushButton> {
public:
    PushButton(FormElement& form, val parent, const std::string& caption);
    void setCaption(const std::string& caption) override { element_.set("textContent", caption); }
    void setEnterPresses(bool on) override { enterPresses_ = on; }
    bool takesFocus() const override { return true; }

private:
    bool enterPresses_ = false;
};

}  // namespace domforms
