#include "platform/dom/ScrollBar.h"

#include "platform/forms/Colors.h"

#include <algorithm>

namespace domforms {

namespace colors = forms::colors;

ScrollBar::ScrollBar(FormElement& form, val parent)
    : ControlElement(form, parent, "div"), up_(createElement("div", element_)), down_(createElement("div", element_)),
      thumb_(createElement("div", element_))
{
    element_.set("tabIndex", 0);
    element_.call<void>("setAttribute", std::string("role"), std::string("scrollbar"));
    element_.call<void>("setAttribute", std::string("aria-orientation"), std::string("vertical"));
    setStyle(element_, "background-color", css(colors::clSilver));
    setStyle(element_, "outline", "none");
    for (val part : {up_, down_, thumb_}) {
        setStyles(part, {
            {"position", "absolute"},
            {"left", "0"},
            {"right", "0"},
            {"box-sizing", "border-box"},
            {"background-color", css(colors::clSilver)},
            {"border", "1px solid " + css(colors::clGray)},
            {"font", "8px sans-serif"},
            {"text-align", "center"},
        });
    }
    up_.set("textContent", std::string("\u25b4"));
    down_.set("textContent", std::string("\u25be"));
    // The arrows are drawn, not read: the bar's value says where it stands.
    for (val part : {up_, down_, thumb_})
        part.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    Listener::listen(up_, "pointerdown", [this](val event) {
        event.call<void>("preventDefault");
        element_.call<void>("focus");
        step(-1);
    });
    Listener::listen(down_, "pointerdown", [this](val event) {
        event.call<void>("preventDefault");
        element_.call<void>("focus");
        step(+1);
    });
    Listener::listen(element_, "keydown", [this](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "ArrowUp" || key == "PageUp")
            step(-1);
        else if (key == "ArrowDown" || key == "PageDown")
            step(+1);
        else if (key == "Home")
            setPosition(minimum_);
        else if (key == "End")
            setPosition(maximum_);
        else
            return;
        event.call<void>("preventDefault");
    });
    Listener::listen(element_, "focus", [this](val) {
        setStyle(element_, "box-shadow", "inset 0 0 0 1px rgb(48,140,198)");
    });
    Listener::listen(element_, "blur", [this](val) { setStyle(element_, "box-shadow", "none"); });
}

void ScrollBar::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    setPosition(std::clamp(position_, minimum_, maximum_));
    element_.call<void>("setAttribute", std::string("aria-valuemin"), std::to_string(0));
    element_.call<void>("setAttribute", std::string("aria-valuemax"), std::to_string(maximum_ - minimum_));
}

void ScrollBar::setReadingReversed(bool on)
{
    reversed_ = on;
    showThumb();
}

void ScrollBar::setPosition(int position)
{
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_)
        return;
    position_ = position;
    showThumb();
    if (onChange)
        onChange();
}

void ScrollBar::step(int by) { setPosition(position_ + by); }

void ScrollBar::showThumb()
{
    const forms::Rect box = bounds();
    const int arrow = std::min(box.width, box.height / 3);
    setStyle(up_, "top", "0");
    setStyle(up_, "height", px(arrow));
    setStyle(down_, "bottom", "0");
    setStyle(down_, "height", px(arrow));
    const int track = std::max(box.height - 2 * arrow, 0);
    const int thumb = std::max(track / 4, 2);
    const int range = std::max(maximum_ - minimum_, 1);
    const int top = arrow + (track - thumb) * (position_ - minimum_) / range;
    setStyle(thumb_, "top", px(top));
    setStyle(thumb_, "height", px(thumb));
    const int reading = reversed_ ? maximum_ - position_ : position_ - minimum_;
    element_.call<void>("setAttribute", std::string("aria-valuenow"), std::to_string(reading));
}

}  // namespace domforms
