#include "platform/dom/Shape.h"

#include "platform/dom/FormElement.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace domforms {

namespace {
// On/off lengths, in pixels, of a one-pixel dotted or dashed outline.
constexpr int dotOn = 3, dotOff = 3, dashOn = 18, dashOff = 6;

// A gap is a pixel of the outline that a dotted or dashed pen leaves out.
enum class Ink : std::uint8_t { None, Pen, Brush, Gap };

// Which of the box's pixels the pen and the brush cover, row by row.
std::vector<Ink> figure(const forms::Shape::Style& style, int w, int h, forms::Point origin)
{
    std::vector<Ink> ink(std::size_t(w) * std::size_t(h), Ink::None);
    if (w <= 0 || h <= 0)
        return ink;
    const int p = std::max(style.penWidth, 1);
    auto at = [&](int x, int y) -> Ink& { return ink[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool core = x >= p && y >= p && x < w - p && y < h - p;
            at(x, y) = core ? Ink::Brush : Ink::Pen;
        }
    // A rounded rectangle's corners, a quarter of the smaller inside side: under
    // four pixels (every rounded shape of the layouts) they trim nothing; at the
    // sizes above, the desktop's trims these corner pixels.
    if (style.kind == forms::Shape::Kind::RoundRect && std::min(w - p + 1, h - p + 1) / 4 >= 4 && w > 2 && h > 2)
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {w - 2, 0}, {w - 1, 0}, {0, 1}, {w - 1, 1}, {0, h - 1},
                            {w - 1, h - 1}})
            at(x, y) = Ink::None;
    // Only a one-pixel pen has a dotted or dashed style: a solid brush shows in its gaps.
    if (p == 1 && style.penStyle != forms::Shape::PenStyle::Solid) {
        const int on = style.penStyle == forms::Shape::PenStyle::Dot ? dotOn : dashOn;
        const int off = style.penStyle == forms::Shape::PenStyle::Dot ? dotOff : dashOff;
        int i = 0;
        auto walk = [&](int x, int y) {
            if (i++ % (on + off) >= on && at(x, y) == Ink::Pen)
                at(x, y) = style.brushStyle == forms::Shape::BrushStyle::Solid ? Ink::Brush : Ink::Gap;
        };
        for (int x = 0; x < w; ++x)
            walk(x, 0);
        for (int y = 1; y < h; ++y)
            walk(w - 1, y);
        for (int x = w - 2; x >= 0; --x)
            walk(x, h - 1);
        for (int y = h - 2; y > 0; --y)
            walk(0, y);
    }
    // Cross-hatch lines on the window's grid, so neighbouring shapes line up.
    if (style.brushStyle == forms::Shape::BrushStyle::Cross)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) == Ink::Brush && (origin.x + x) % forms::Shape::hatchSpacing != 0
                    && (origin.y + y) % forms::Shape::hatchSpacing != 0)
                    at(x, y) = Ink::None;
    return ink;
}

val canvasOver(val parent, bool difference)
{
    val canvas = createElement("canvas", parent);
    setStyles(canvas, {
        {"position", "absolute"},
        {"left", "0"},
        {"top", "0"},
    });
    if (difference)
        setStyle(canvas, "mix-blend-mode", "difference");
    return canvas;
}

void put(val canvas, int w, int h, const std::vector<std::uint8_t>& rgba)
{
    // A bar grows in height alone, step by step: its width is left as it is.
    // The image put below covers every pixel, so a canvas not cleared by a
    // new size needs no clearing.
    if (canvas["width"].as<int>() != w)
        canvas.set("width", w);
    if (canvas["height"].as<int>() != h)
        canvas.set("height", h);
    if (w <= 0 || h <= 0)
        return;
    val context = canvas.call<val>("getContext", std::string("2d"));
    val image = context.call<val>("createImageData", w, h);
    image["data"].call<void>("set", val(emscripten::typed_memory_view(rgba.size(), rgba.data())));
    context.call<void>("putImageData", image, 0, 0);
}
}  // namespace

Shape::Shape(FormElement& form, val parent, const Style& style)
    : ControlElement(form, parent, "div"), style_(style), inverted_(canvasOver(element_, true)),
      plain_(canvasOver(element_, false))
{
    setStyle(element_, "pointer-events", "auto");
    Listener::listen(element_, "pointermove", [this](val event) {
        if (onMouseMove)
            onMouseMove({event["offsetX"].as<int>(), event["offsetY"].as<int>()});
    });
}

void Shape::setPenWidth(int width)
{
    if (width == style_.penWidth)
        return;
    style_.penWidth = width;
    painted_ = {-1, -1};
    paint();
}

void Shape::moved() { paint(); }

void Shape::paint()
{
    const forms::Rect box = bounds();
    // Only a hatch depends on where the shape lies; the solid moving each step asks nothing.
    const bool hatched = style_.brushStyle == BrushStyle::Cross;
    const forms::Point origin = hatched ? form_.originOf(element_) : forms::Point{};
    if (box.size() == painted_ && origin == origin_)
        return;
    painted_ = box.size();
    origin_ = origin;
    const int w = std::max(box.width, 0), h = std::max(box.height, 0);
    const std::vector<Ink> ink = figure(style_, w, h, origin);
    std::vector<std::uint8_t> inverted(std::size_t(w) * std::size_t(h) * 4, 0), plain(inverted.size(), 0);
    const bool notMerge = style_.penMode == PenMode::NotMerge;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        if (ink[i] == Ink::None || ink[i] == Ink::Gap)
            continue;
        forms::Color color = ink[i] == Ink::Pen ? style_.penColor : style_.brushColor;
        if (style_.penMode == PenMode::White)
            color = {255, 255, 255};
        std::uint8_t* out = nullptr;
        if (notMerge && color == forms::Color(0, 0, 0)) {
            // Not (black or beneath) is the inverse of what lies beneath.
            out = &inverted[i * 4];
            color = {255, 255, 255};
        } else {
            // Not (white or beneath) is black; another pen is taken over a black page.
            out = &plain[i * 4];
            if (notMerge)
                color = {255 - color.red, 255 - color.green, 255 - color.blue};
        }
        out[0] = color.red, out[1] = color.green, out[2] = color.blue, out[3] = 255;
    }
    put(inverted_, w, h, inverted);
    put(plain_, w, h, plain);
}

}  // namespace domforms
