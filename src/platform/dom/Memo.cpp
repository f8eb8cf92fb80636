#include "platform/dom/Memo.h"

namespace domforms {

Memo::Memo(FormElement& form, val parent, const forms::Color& color, const forms::Font& font)
    : ControlElement(form, parent, "textarea")
{
    setStyle(element_, "resize", "none");
    setStyle(element_, "overflow", "hidden");
    setStyle(element_, "border", "none");
    setStyle(element_, "padding", "1px");
    setStyle(element_, "outline", "none");
    setStyle(element_, "background-color", css(color));
    setStyle(element_, "color", css(font.color));
    setStyle(element_, "font", css(font));
    element_.set("spellcheck", false);
    Listener::listen(element_, "pointerup", [this](val event) {
        if (onClick && event["button"].as<int>() == 0)
            onClick();
    });
}

void Memo::setLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    element_.set("value", text);
}

std::vector<std::string> Memo::lines() const
{
    const std::string text = element_["value"].as<std::string>();
    std::vector<std::string> result(1);
    for (const char c : text) {
        if (c == '\n')
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

void Memo::moveCaretToStart()
{
    element_.call<void>("setSelectionRange", 0, 0);
    element_.set("scrollTop", 0);
}

}  // namespace domforms
