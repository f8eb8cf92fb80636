#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/SpeedButton.h"

namespace domforms {

// The interface's speed button: silver, a black line round it and a raised
// edge inside, sunken while pressed; it never takes the keyboard focus.
class SpeedButton : public ControlElement<forms::SpeedButton> {
public:
    SpeedButton(FormElement& form, val parent);
    void setFont(const forms::Font& font) override;
    void setCaption(const std::string& caption) override;
    std::string caption() const override { return caption_; }

private:
    void press(bool down);

    std::string caption_;
    bool down_ = false;
};

}  // namespace domforms
