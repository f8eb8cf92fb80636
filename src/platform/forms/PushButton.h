#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <string>

namespace forms {

// The toolkit's own push button; Space presses it while it has the focus, and
// Enter too once it is told so. It is no default button of its window.
class PushButton : public Control {
public:
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setEnterPresses(bool on) = 0;

    std::function<void()> onClick;
    // A key that types text while the button has the focus, with what it types;
    // true takes the key, so that the button does not act on it.
    std::function<bool(const std::string& typed)> onKeyPress;
};

}  // namespace forms
