#pragma once

#include "platform/dom/ControlElement.h"
#include "platform/forms/ScrollBar.h"

namespace domforms {

// The interface's scroll bar, a control of our own: two arrows and a thumb
// between them, the arrow keys, Page Up, Page Down, Home and End; a ring round
// its edge while it has the keyboard focus.
class ScrollBar : public ControlElement<forms::ScrollBar> {
public:
    ScrollBar(FormElement& form, val parent);
    void setRange(int minimum, int maximum) override;
    void setPosition(int position) override;
    int position() const override { return position_; }
    void setReadingReversed(bool on) override;
    bool takesFocus() const override { return true; }

protected:
    void moved() override { showThumb(); }

private:
    void step(int by);
    void showThumb();

    val up_;
    val down_;
    val thumb_;
    int minimum_ = 0;
    int maximum_ = 99;
    int position_ = 0;
    bool reversed_ = false;
};

}  // namespace domforms
