#include "platform/dom/SpeedButton.h"

#include "platform/forms/Colors.h"

namespace domforms {

namespace colors = forms::colors;

SpeedButton::SpeedButton(FormElement& form, val parent) : ControlElement(form, parent, "div")
{
    setStyles(element_, {
        {"background-color", css(colors::clSilver)},
        {"border", "1px solid " + css(colors::clBlack)},
        {"display", "flex"},
        {"align-items", "center"},
        {"justify-content", "center"},
        {"white-space", "pre"},
        {"user-select", "none"},
    });
    element_.call<void>("setAttribute", std::string("role"), std::string("button"));
    press(false);
    Listener::listen(element_, "pointerdown", [this](val event) {
        if (event["button"].as<int>() == 0)
            press(true);
    });
    Listener::listen(element_, "pointerleave", [this](val) { press(false); });
    Listener::listen(element_, "pointerup", [this](val event) {
        const bool clicked = down_ && event["button"].as<int>() == 0;
        press(false);
        if (clicked && onClick)
            onClick();
    });
}

void SpeedButton::press(bool down)
{
    down_ = down;
    const std::string light = css(down ? colors::clGray : colors::clWhite);
    const std::string dark = css(down ? colors::clWhite : colors::clGray);
    setStyle(element_, "box-shadow", "inset 1px 1px 0 " + light + ", inset -1px -1px 0 " + dark);
    setStyle(element_, "padding", down ? "1px 0 0 1px" : "0");
}

void SpeedButton::setFont(const forms::Font& font)
{
    setStyle(element_, "font", css(font));
    setStyle(element_, "color", css(font.color));
}

void SpeedButton::setCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    element_.set("textContent", caption);
}

}  // namespace domforms
