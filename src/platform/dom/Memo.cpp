#include "platform/dom/Memo.h"

namespace domforms {

Memo::Memo(FormElement& form, val parent, const forms::Color& color, const forms::Font& font)
    : ControlElement(form, parent, "textarea")
{
    setStyles(element_, {
        {"resize", "none"},
        {"overflow", "hidden"},
        {"border", "none"},
        {"padding", "1px"},
        {"outline", "none"},
        {"background-color", css(color)},
        {"color", css(font.color)},
        {"font", css(font)},
    });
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
