#pragma once

#include "platform/forms/Geometry.h"
#include "platform/forms/Role.h"

#include <functional>
#include <string>

namespace forms {

// What every control of a window offers: a name, a box in its parent, its own
// visibility, the keyboard focus, a hint, a cursor number from the screen's
// table, and what a screen reader is told of it. A backend makes the controls;
// the window that asked for one owns it through its form.
class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    virtual void setName(const std::string& name) = 0;
    virtual std::string name() const = 0;
    virtual void setBounds(const Rect& box) = 0;
    virtual Rect bounds() const = 0;
    virtual void setVisible(bool visible) = 0;
    // The control's own flag: hidden by itself, not by a hidden parent.
    virtual bool visible() const = 0;
    // To the top of its parent's stacking order.
    virtual void bringToFront() = 0;
    virtual void setFocus() = 0;
    // The hint shows after the application's hint pause; line feeds break its lines.
    virtual void setHint(const std::string& text) = 0;
    virtual void setCursor(int number) = 0;
    // The number it was given, 0 (the arrow) if none.
    virtual int cursorNumber() const = 0;

    // For screen readers: a role where the kind tells none (Default: the
    // kind's own), a name (none: the caption), the label that names it, a
    // description, and what "press" does for a control that is no button.
    virtual void describe(Role role, const std::string& name) = 0;
    virtual void setAccessibleName(const std::string& name) = 0;
    virtual void setAccessibleDescription(const std::string& text) = 0;
    virtual void setCaptionedBy(Control& caption) = 0;
    virtual void setPressAction(std::function<void()> press) = 0;
};

}  // namespace forms
