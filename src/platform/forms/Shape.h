#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Control.h"

#include <functional>

namespace forms {

// A figure drawn in its box: an outline band of the pen's width just inside the
// box and the inside filled with the brush, each pixel combined with what lies
// beneath by the pen mode (NotMerge inverts the merge of pen and screen).
class Shape : public Control {
public:
    enum class Kind { Rectangle, RoundRect };
    enum class PenStyle { Solid, Dot, Dash };
    enum class PenMode { Copy, NotMerge, White };
    enum class BrushStyle { Solid, Cross };

    struct Style {
        Kind kind = Kind::Rectangle;
        Color penColor;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        PenMode penMode = PenMode::Copy;
        Color brushColor;
        BrushStyle brushStyle = BrushStyle::Solid;
    };

    static constexpr int hatchSpacing = 8;

    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;

    // The pointer moving over the shape, in the shape's own coordinates.
    std::function<void(Point)> onMouseMove;
};

}  // namespace forms
