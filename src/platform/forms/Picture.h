#pragma once

#include "platform/forms/Control.h"

#include <string>

namespace forms {

// A picture from the program's own resources, drawn at its natural size from
// the control's top-left corner; with auto-size the control takes its size.
// A picture that is not there draws nothing.
class Picture : public Control {
public:
    virtual void setPicture(const std::string& resource, bool autoSize) = 0;
};

}  // namespace forms
