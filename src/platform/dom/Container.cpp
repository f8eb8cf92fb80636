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
    setStyles(frame, {
        {"position", "absolute"},
        {"box-sizing", "border-box"},
        {"left", "0"},
        {"right", "0"},
        {"top", px(frameTop)},
        {"bottom", "0"},
        {"border", "1px solid " + css(forms::colors::clBlack)},
        {"pointer-events", "none"},
    });
}

}  // namespace domforms
