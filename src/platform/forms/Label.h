#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

// An opaque text label: fills its box with its background, then draws the
// caption from the top, breaking at blanks where a word would overrun the box.
// With auto-size on, a change of caption fits the box to the caption on one
// line, keeping the left edge (left-aligned) or the right edge (right-aligned).
class Label : public Control {
public:
    enum class Alignment { Left, Right };

    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void setBackground(const Color& color) = 0;
    virtual void setAlignment(Alignment alignment) = 0;
    virtual void setAutoSize(bool on) = 0;
    // The caption as the box shows it, one entry per drawn line.
    virtual std::vector<std::string> lines() const = 0;

    // A press and release of the left button inside the label.
    std::function<void()> onClick;
};

}  // namespace forms
