#pragma once

#include "platform/dom/Dom.h"
#include "platform/forms/Canvas.h"

#include <vector>

namespace domforms {

// A form's canvas on the page: a canvas element as large as the form, which
// keeps what was drawn to draw it again when the form's size changes, and a
// copy of each text for screen readers.
class TextCanvas : public forms::Canvas {
public:
    explicit TextCanvas(val surface);
    forms::Rect textOut(forms::Point place, const std::string& text, const forms::Font& font,
                        const forms::Color& background) override;
    // Sizes the canvas to its form, drawing every cell again.
    void fit();

private:
    struct Cell {
        forms::Rect box;
        std::string text;
        forms::Font font;
        forms::Color background;
        int ascent;
    };
    void draw(const Cell& cell);
    void showTexts();

    val canvas_;
    val texts_;
    std::vector<Cell> cells_;
};

}  // namespace domforms
