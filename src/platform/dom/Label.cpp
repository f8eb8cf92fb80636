#include "platform/dom/Label.h"

#include "platform/forms/TextLines.h"

namespace domforms {

Label::Label(FormElement& form, val parent) : ControlElement(form, parent, "div")
{
    setStyle(element_, "overflow", "hidden");
    setStyle(element_, "white-space", "pre");
    Listener::listen(element_, "pointerup", [this](val event) {
        if (onClick && event["button"].as<int>() == 0)
            onClick();
    });
}

void Label::setFont(const forms::Font& font)
{
    font_ = font;
    setStyle(element_, "font", css(font));
    setStyle(element_, "color", css(font.color));
    showLines();
}

void Label::setBackground(const forms::Color& color) { setStyle(element_, "background-color", css(color)); }

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    setStyle(element_, "text-align", alignment == Alignment::Right ? "right" : "left");
}

void Label::setCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (autoSize_) {
        const forms::Rect box = bounds();
        const int width = textWidth(font_, caption_);
        const int left = alignment_ == Alignment::Right ? box.left + box.width - width : box.left;
        setBounds({left, box.top, width, lineHeight(font_)});
    }
    showLines();
}

std::vector<std::string> Label::lines() const
{
    return forms::breakAtBlanks(caption_, bounds().width, [this](const std::string& text) { return textWidth(font_, text); });
}

void Label::showLines()
{
    const std::vector<std::string> wanted = lines();
    if (wanted == shown_)
        return;
    shown_ = wanted;
    element_.set("textContent", std::string());
    const int height = lineHeight(font_);
    for (const std::string& line : shown_) {
        val row = createElement("div", element_);
        setStyle(row, "height", px(height));
        setStyle(row, "line-height", px(height));
        row.set("textContent", line);
    }
}

}  // namespace domforms
