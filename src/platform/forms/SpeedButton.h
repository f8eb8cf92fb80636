#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

#include <functional>
#include <string>

namespace forms {

// A flat button that never takes the keyboard focus; a press and release over
// it is a click.
class SpeedButton : public Control {
public:
    virtual void setFont(const Font& font) = 0;
    // The text on the button; a screen reader hears of each change.
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;

    std::function<void()> onClick;
};

}  // namespace forms
