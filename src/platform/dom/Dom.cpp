#include "platform/dom/Dom.h"

#include "platform/forms/ErrorBox.h"

#include <emscripten/bind.h>

#include <cmath>
#include <exception>

#include <map>

namespace domforms {

namespace {
std::map<int, Listener::Handler>& handlers()
{
    static std::map<int, Listener::Handler> table;
    return table;
}

int nextNumber = 1;

val measuringContext()
{
    static val context = [] {
        val canvas = document().call<val>("createElement", std::string("canvas"));
        return canvas.call<val>("getContext", std::string("2d"));
    }();
    return context;
}

val measure(const forms::Font& font, const std::string& text)
{
    val context = measuringContext();
    context.set("font", css(font));
    return context.call<val>("measureText", text);
}

// What a character's advance loses when cut down to a 64th of a pixel; kept
// per font and character, as a label measures its caption at every change.
double lostToSixtyFourths(const forms::Font& font, const std::string& character)
{
    static std::map<std::string, double> known;
    const std::string key = css(font) + '\n' + character;
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    const double sixtyFourths = measure(font, character)["width"].as<double>() * 64;
    // The browser's advances come as single floats: a whole 64th may read a hair under.
    const double lost = (sixtyFourths - std::floor(sixtyFourths + 1e-3)) / 64;
    return known.emplace(key, lost > 0 ? lost : 0).first->second;
}
}  // namespace

val document() { return val::global("document"); }

val createElement(const char* tag, val parent)
{
    val element = document().call<val>("createElement", std::string(tag));
    parent.call<void>("appendChild", element);
    return element;
}

void setStyle(val element, const char* property, const std::string& value)
{
    element["style"].call<void>("setProperty", std::string(property), value);
}

void setStyles(val element, std::initializer_list<std::pair<const char*, std::string>> styles)
{
    for (const auto& [property, value] : styles)
        setStyle(element, property, value);
}

std::string px(int pixels) { return std::to_string(pixels) + "px"; }

std::string css(const forms::Color& color)
{
    if (!color.valid)
        return "transparent";
    return "rgb(" + std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue) +
           ")";
}

std::string css(const forms::Font& font)
{
    return std::string(font.bold ? "bold " : "") + px(font.pixelHeight) + " '" + font.face + "'";
}

std::string fileUrl(const std::string& path)
{
    val hook = val::global("Module")["spintaFileUrl"];
    return hook.isUndefined() ? path : hook(path).as<std::string>();
}

void place(val element, const forms::Rect& box)
{
    setStyle(element, "left", px(box.left));
    setStyle(element, "top", px(box.top));
    setStyle(element, "width", px(box.width > 0 ? box.width : 0));
    setStyle(element, "height", px(box.height > 0 ? box.height : 0));
}

void move(val element, const forms::Rect& from, const forms::Rect& to)
{
    const auto size = [](int length) { return length > 0 ? length : 0; };
    if (to.left != from.left)
        setStyle(element, "left", px(to.left));
    if (to.top != from.top)
        setStyle(element, "top", px(to.top));
    if (size(to.width) != size(from.width))
        setStyle(element, "width", px(size(to.width)));
    if (size(to.height) != size(from.height))
        setStyle(element, "height", px(size(to.height)));
}

void coverViewport(val element)
{
    setStyle(element, "position", "fixed");
    for (const char* side : {"left", "top", "right", "bottom"})
        setStyle(element, side, "0");
}

void hideVisually(val element)
{
    setStyle(element, "position", "absolute");
    setStyle(element, "width", "1px");
    setStyle(element, "height", "1px");
    setStyle(element, "overflow", "hidden");
    setStyle(element, "clip-path", "inset(50%)");
}

// The desktop's toolkit adds up the glyphs' advances each cut down to a 64th
// of a pixel, and rounds the sum: the page measures the run whole (its
// kerning included) and takes off what each character's advance loses to that
// cut, so that a label fits its caption to the desktop's pixel.
int textWidth(const forms::Font& font, const std::string& text)
{
    double width = measure(font, text)["width"].as<double>();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xc0) == 0x80)
            ++next;
        width -= lostToSixtyFourths(font, text.substr(at, next - at));
        at = next;
    }
    return static_cast<int>(width + 0.5);
}

int ascent(const forms::Font& font)
{
    return static_cast<int>(measure(font, "0")["fontBoundingBoxAscent"].as<double>() + 0.5);
}

int lineHeight(const forms::Font& font)
{
    val metrics = measure(font, "0");
    return static_cast<int>(metrics["fontBoundingBoxAscent"].as<double>() + 0.5)
           + static_cast<int>(metrics["fontBoundingBoxDescent"].as<double>() + 0.5);
}

int Listener::listen(val target, const char* type, Handler handler)
{
    int number = 0;
    val function = Listener::function(std::move(handler), &number);
    target.call<void>("addEventListener", std::string(type), function);
    return number;
}

val Listener::function(Handler handler, int* number)
{
    const int n = nextNumber++;
    handlers().emplace(n, std::move(handler));
    if (number)
        *number = n;
    static val make = val::global("Function").new_(std::string("n"),
                                                   std::string("return e => Module.spintaDispatch(n, e);"));
    return make(n);
}

void Listener::remove(int number) { handlers().erase(number); }

void Listener::dispatch(int number, val event)
{
    const auto found = handlers().find(number);
    if (found == handlers().end())
        return;
    // The handler may remove itself: it runs from a copy. An error inside it is
    // shown in the error box and the page goes on, the windows as it left them.
    const Handler handler = found->second;
    try {
        handler(event);
    } catch (const std::exception& error) {
        forms::ErrorBox::show(error.what());
    } catch (...) {
        forms::ErrorBox::show("Errore imprevisto.");
    }
}

EMSCRIPTEN_BINDINGS(spinta_dom) { emscripten::function("spintaDispatch", &Listener::dispatch); }

}  // namespace domforms
