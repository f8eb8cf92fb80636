#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

// A multi-line text box: lines wrap at the box's width, no scroll bars; Tab
// leaves the box rather than typing a tab.
class Memo : public Control {
public:
    virtual void setLines(const std::vector<std::string>& lines) = 0;
    virtual std::vector<std::string> lines() const = 0;
    // The caret to the start of the text, which then shows from its first line.
    virtual void moveCaretToStart() = 0;

    // A press and release of the left button in the box.
    std::function<void()> onClick;
};

}  // namespace forms
