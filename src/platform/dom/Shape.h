#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/Shape.h"

namespace domforms {

// The interface's shape: its figure painted pixel by pixel into canvases, as
// the desktop paints it. The inverting pen reads the page beneath it, which
// a canvas cannot: the pixels it inverts go on a canvas blended by difference,
// white against what lies beneath, and those it clears on one drawn in black.
class Shape : public ControlElement<forms::Shape> {
public:
    Shape(FormElement& form, val parent, const Style& style);
    void setPenWidth(int width) override;
    int penWidth() const override { return style_.penWidth; }

protected:
    void moved() override;

private:
    void paint();

    Style style_;
    val inverted_;
    val plain_;
    forms::Size painted_{-1, -1};
    forms::Point origin_{-1, -1};
};

}  // namespace domforms
