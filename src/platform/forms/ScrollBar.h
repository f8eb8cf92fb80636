#pragma once

#include "platform/forms/Control.h"

#include <functional>

namespace forms {

// A vertical scroll bar that takes the keyboard focus and shows it with a ring.
// What it stands for may run against its position: with a reversed reading, a
// screen reader is told maximum − position.
class ScrollBar : public Control {
public:
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual int position() const = 0;
    virtual void setReadingReversed(bool on) = 0;

    std::function<void()> onChange;
};

}  // namespace forms
