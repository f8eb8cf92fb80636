#pragma once

#include "platform/forms/Font.h"
#include "platform/forms/Geometry.h"

#include <string>

namespace forms {

// The screen object: its size, its logical resolution, the height of a line
// of a font on it, and the table of cursor numbers. A control names a number;
// the image is looked up whenever the pointer enters it, so the order of
// registering and naming does not matter.
class Screen {
public:
    static constexpr int crDefault = 0;
    static constexpr int crSize = -22;

    virtual ~Screen() = default;
    virtual Size size() const = 0;
    virtual int pixelsPerInch() const = 0;
    virtual int lineHeight(const Font& font) const = 0;
    // Enters the cursor of the program's resources by that name under the
    // number; false, and the number left out, when it cannot be loaded.
    virtual bool loadCursor(int number, const std::string& resource) = 0;
    virtual void removeCursor(int number) = 0;
};

}  // namespace forms
