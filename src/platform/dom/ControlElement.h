#pragma once

#include "platform/dom/Dom.h"
#include "platform/dom/ElementSupport.h"
#include "platform/forms/Control.h"

#include <functional>
#include <string>

namespace domforms {

class FormElement;

// A control's element, whatever the control's kind.
class ElementHolder {
public:
    virtual ~ElementHolder() = default;
    virtual val element() const = 0;
    // The element that takes the keyboard focus: the control's own, or one
    // inside it; undefined for a control that takes none.
    virtual val focusTarget() const = 0;
};

// What every control is on the page: an element inside its parent's, placed
// at its box in CSS pixels, named by `data-name`, with its screen-reader role
// and name as ARIA attributes. The common part of every control kind.
template <class Interface>
class ControlElement : public Interface, public ElementHolder {
public:
    ControlElement(FormElement& form, val parent, const char* tag) : form_(form), element_(createElement(tag, parent))
    {
        setStyle(element_, "position", "absolute");
        setStyle(element_, "box-sizing", "border-box");
        setStyle(element_, "margin", "0");
    }
    ~ControlElement() override = default;

    val element() const override { return element_; }
    FormElement& form() const { return form_; }

    void setName(const std::string& name) override
    {
        name_ = name;
        element_.template call<void>("setAttribute", std::string("data-name"), name);
        element_.set("id", form_id() + "." + name);
    }
    std::string name() const override { return name_; }
    void setBounds(const forms::Rect& box) override
    {
        if (box == box_)
            return;
        if (placed_)
            move(element_, box_, box);
        else
            place(element_, box);
        placed_ = true;
        box_ = box;
        showClipped(element_, box);
        moved();
    }
    forms::Rect bounds() const override { return box_; }
    // Every step says again whether the scale shows: only a change is written.
    void setVisible(bool visible) override
    {
        if (shown_ && visible == visible_)
            return;
        shown_ = true;
        visible_ = visible;
        setStyle(element_, "display", visible ? "block" : "none");
    }
    bool visible() const override { return visible_; }
    void bringToFront() override { element_["parentNode"].template call<void>("appendChild", element_); }
    // A hidden window's control gets the focus when the window shows.
    void setFocus() override { focusOn(form_, focusTarget()); }
    // A reader hears the hint as the control's description, as on the desktop,
    // unless the control is given a description of its own.
    void setHint(const std::string& text) override
    {
        hint_ = text;
        element_.template call<void>("setAttribute", std::string("data-hint"), text);
        if (!described_)
            element_.template call<void>("setAttribute", std::string("aria-description"), text);
    }
    const std::string& hint() const { return hint_; }
    void setCursor(int number) override
    {
        cursor_ = number;
        showCursor(element_, number);
    }
    int cursorNumber() const override { return cursor_; }
    void describe(forms::Role role, const std::string& name) override { showRole(element_, role, name); }
    void setAccessibleName(const std::string& name) override
    {
        element_.template call<void>("setAttribute", std::string("aria-label"), name);
    }
    void setAccessibleDescription(const std::string& text) override
    {
        described_ = true;
        element_.template call<void>("setAttribute", std::string("aria-description"), text);
    }
    void setCaptionedBy(forms::Control& caption) override
    {
        element_.template call<void>("setAttribute", std::string("aria-labelledby"), form_id() + "." + caption.name());
    }
    void setPressAction(std::function<void()> press) override { press_ = std::move(press); }

    val focusTarget() const override { return takesFocus() ? element_ : val::undefined(); }
    virtual bool takesFocus() const { return false; }

protected:
    virtual void moved() {}
    std::string form_id() const { return formName(form_); }

    FormElement& form_;
    val element_;
    std::string name_;
    forms::Rect box_{0, 0, 0, 0};
    bool placed_ = false;   // whether the element has its box in its style yet
    bool visible_ = true;
    bool shown_ = false;    // whether the element has its display in its style yet
    std::string hint_;
    bool described_ = false;
    int cursor_ = 0;
    std::function<void()> press_;
};

}  // namespace domforms
