#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Control.h"

namespace forms {

// A control that holds others: the panel, filled with its colour, and the
// group box, flat with a frame line and no caption.
class Container : public Control {
public:
    enum class Kind { Panel, GroupBox };
};

}  // namespace forms
