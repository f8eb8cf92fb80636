#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/Container.h"

namespace domforms {

// The panel, filled with its colour, and the group box, which draws a frame
// line half a caption line below its top, as if a caption could sit there.
class Container : public ControlElement<forms::Container> {
public:
    Container(FormElement& form, val parent, Kind kind, const forms::Color& color);
};

}  // namespace domforms
