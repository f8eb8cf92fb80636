#include "platform/dom/Container.h"

#include "platform/forms/Colors.h"

namespace domforms {

namespace {
constexpr int frameTop = 7;
}  // namespace

Container::Container(FormElement& form, val parent, Kind kind, const forms::Color& color)
    : ControlElement(form, parent, "div")
{
    setStyle(element_, "background-color", css(color));
    setStyle(element_, "overflow", "hidden");
    if (kind != Kind::GroupBox)
        return;
    val frame = createElement("div", element_);
    setStyle(frame, "position", "absolute");
    setStyle(frame, "box-sizing", "border-box");
    setStyle(frame, "left", "0");
    setStyle(frame, "right", "0");
    setStyle(frame, "top", px(frameTop));
    setStyle(frame, "bottom", "0");
    setStyle(frame, "border", "1px solid " + css(forms::colors::clBlack));
    setStyle(frame, "pointer-events", "none");
}

}  // namespace domforms
