#pragma once

#include "platform/forms/Color.h"
#include "platform/forms/Font.h"
#include "platform/forms/Geometry.h"

#include <emscripten/val.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <string>

// Small pieces of the page's DOM in the forms interface's terms.
namespace domforms {

using emscripten::val;

val document();
val createElement(const char* tag, val parent);
void setStyle(val element, const char* property, const std::string& value);
void setStyles(val element, std::initializer_list<std::pair<const char*, std::string>> styles);
std::string px(int pixels);
std::string css(const forms::Color& color);
// The CSS font of a layout font: its pixel height is the character's, as the
// desktop's, and the face names the one the page ships under that name.
std::string css(const forms::Font& font);
void place(val element, const forms::Rect& box);
// From the box it was placed at to another, writing only the sides that differ:
// a step moves the solid's top alone.
void move(val element, const forms::Rect& from, const forms::Rect& to);
// The address the page gives a file of the site, by its path in the site:
// the path itself, unless the page says otherwise (Module.spintaFileUrl), as
// the copy for a USB stick does, whose files are all inside its page.
std::string fileUrl(const std::string& path);
// Fixed over the whole viewport.
void coverViewport(val element);
// Out of sight, still read by a screen reader.
void hideVisually(val element);
// The width of a text and the height of a line of the font, as the page sets it.
int textWidth(const forms::Font& font, const std::string& text);
int lineHeight(const forms::Font& font);
int ascent(const forms::Font& font);

// A page event handed to C++: the handler lives until it is removed.
class Listener {
public:
    using Handler = std::function<void(val event)>;
    // Adds an event listener that calls the handler; returns its number.
    static int listen(val target, const char* type, Handler handler);
    // A JavaScript function that calls the handler, for timers and the like.
    static val function(Handler handler, int* number);
    static void remove(int number);
    static void dispatch(int number, val event);
};

}  // namespace domforms
