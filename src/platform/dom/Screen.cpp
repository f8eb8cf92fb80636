#include "platform/dom/Screen.h"

#include "platform/dom/Dom.h"

#include <cmath>

namespace domforms {

forms::Size Screen::size() const
{
    val window = val::global("window");
    return {window["innerWidth"].as<int>(), window["innerHeight"].as<int>()};
}

int Screen::pixelsPerInch() const
{
    return static_cast<int>(std::lround(96 * val::global("window")["devicePixelRatio"].as<double>()));
}

int Screen::lineHeight(const forms::Font& font) const { return domforms::lineHeight(font); }

bool Screen::loadCursor(int number, const std::string& resource)
{
    cursors_[number] = "url(\"" + fileUrl("cursors/" + resource + ".cur") + "\"), auto";
    return true;
}

std::string Screen::cursor(int number) const
{
    if (number == crSize)
        return "move";
    const auto found = cursors_.find(number);
    return found == cursors_.end() ? "default" : found->second;
}

}  // namespace domforms
