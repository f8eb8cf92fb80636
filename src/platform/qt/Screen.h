#pragma once

#include "platform/forms/Screen.h"

namespace qtforms {

// The interface's screen: the toolkit's primary screen, its fonts and the cursor table.
class Screen : public forms::Screen {
public:
    forms::Size size() const override;
    // The logical resolution, whole dots as the layouts count them.
    int pixelsPerInch() const override;
    int lineHeight(const forms::Font& font) const override;
    bool loadCursor(int number, const std::string& resource) override;
    void removeCursor(int number) override;
};

}  // namespace qtforms
