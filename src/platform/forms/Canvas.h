#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Font.h"
#include "platform/forms/Geometry.h"

#include <string>

namespace forms {

// A window's surface to draw text on. Each text is drawn on an opaque cell of
// the background colour as wide as the text and a line high; what is drawn
// stays, a window passing over it included, and a screen reader reads it.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Returns the cell's box, the text's top-left corner at the place.
    virtual Rect textOut(Point place, const std::string& text, const Font& font, const Color& background) = 0;
};

}  // namespace forms
