#include "platform/dom/TextCanvas.h"

#include <algorithm>

namespace domforms {

TextCanvas::TextCanvas(val surface) : canvas_(createElement("canvas", surface)), texts_(createElement("div", surface))
{
    setStyles(canvas_, {
        {"position", "absolute"},
        {"left", "0"},
        {"top", "0"},
        {"pointer-events", "none"},
    });
    canvas_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    // The drawn texts, read by a screen reader in the order they were drawn.
    hideVisually(texts_);
    fit();
}

forms::Rect TextCanvas::textOut(forms::Point place, const std::string& text, const forms::Font& font,
                                const forms::Color& background)
{
    const forms::Rect box{place, {textWidth(font, text), lineHeight(font)}};
    std::erase_if(cells_, [&](const Cell& earlier) { return box.contains(earlier.box); });
    cells_.push_back({box, text, font, background, ascent(font)});
    draw(cells_.back());
    showTexts();
    return box;
}

void TextCanvas::fit()
{
    val parent = canvas_["parentNode"];
    const int width = parent["clientWidth"].as<int>(), height = parent["clientHeight"].as<int>();
    if (canvas_["width"].as<int>() == width && canvas_["height"].as<int>() == height)
        return;
    canvas_.set("width", width);
    canvas_.set("height", height);
    for (const Cell& cell : cells_)
        draw(cell);
}

void TextCanvas::draw(const Cell& cell)
{
    val context = canvas_.call<val>("getContext", std::string("2d"));
    context.set("fillStyle", css(cell.background));
    context.call<void>("fillRect", cell.box.left, cell.box.top, cell.box.width, cell.box.height);
    context.set("font", css(cell.font));
    context.set("fillStyle", css(cell.font.color));
    context.set("textBaseline", std::string("alphabetic"));
    context.call<void>("fillText", cell.text, cell.box.left, cell.box.top + cell.ascent);
}

void TextCanvas::showTexts()
{
    texts_.set("textContent", std::string());
    for (const Cell& cell : cells_)
        createElement("p", texts_).set("textContent", cell.text);
}

}  // namespace domforms
