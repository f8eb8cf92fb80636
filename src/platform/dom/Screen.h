#pragma once

#include "platform/forms/Screen.h"

#include <map>
#include <string>

namespace domforms {

// The interface's screen on a page: the viewport, 96 dots per inch for each
// device pixel of a CSS pixel, and the cursors as CSS cursors of the site's
// cursor files, whose hot spots they carry.
class Screen : public forms::Screen {
public:
    forms::Size size() const override;
    int pixelsPerInch() const override;
    int lineHeight(const forms::Font& font) const override;
    bool loadCursor(int number, const std::string& resource) override;
    void removeCursor(int number) override { cursors_.erase(number); }
    // The CSS cursor of a number.
    std::string cursor(int number) const;

private:
    std::map<int, std::string> cursors_;
};

}  // namespace domforms
