#include "info/TArchimede.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Toolkit.h"
#include "shared/WindowFont.h"

#include <algorithm>
#include <cstdint>

using forms::Font;
using forms::Rect;
namespace colors = forms::colors;

namespace {
const Font textFont{"Comic Sans MS", 13, colors::clWhite, false};
constexpr int designDpi = 96;
constexpr Rect imageBox{12, 24, 153, 233};
constexpr Rect textBox{180, 24, 257, 225};
constexpr Rect buttonBox{348, 260, 69, 25};
// The inside the design's own frame leaves: room for the controls, whose extent
// reaches 437 x 285, with their margins.
constexpr Rect designInside{0, 0, 450, 292};

Rect scaled(const Rect& box, int numerator, int denominator)
{
    auto s = [&](int v) { return v * numerator / denominator; };
    return {s(box.left), s(box.top), s(box.width), s(box.height)};
}
}  // namespace

TArchimede::TArchimede() : Form("Archimede") { peer().setBorder(forms::FormPeer::Border::Dialog); }

const std::vector<std::string>& TArchimede::text()
{
    static const std::vector<std::string> lines = {
        "ARCHIMEDE",
        "Nato a Siracusa nel 287 a. C.",
        "e morto nel  212 a. C.",
        "",
        "Il pi\u00f9 grande matematico ed ingegnere ",
        "dell'antichit\u00e0. Greco di Siracusa, fu ",
        "ucciso durante la presa della citt\u00e0 da ",
        "parte dei Romani. La sua fama \u00e8 ",
        "legata al \"principio di Achimede\", per ",
        "cui un corpo immerso in un fluido ",
        "riceve .........(devi scoprirlo tu )",
        "",
        "",
        "",
        std::string(50, '-'),
        std::string(13, '-'),
        std::string(17, '-'),
        "",
    };
    return lines;
}

forms::Point TArchimede::centredPlace(int screenWidth, int screenHeight, forms::Size window)
{
    const auto half = [](int screen, int window) {
        const auto difference = static_cast<std::int16_t>(screen - window);
        return static_cast<std::int16_t>(difference / 2);
    };
    return {half(screenWidth, window.width), half(screenHeight, window.height)};
}

void TArchimede::loadLayout()
{
    forms::FormPeer& window = peer();
    // Described before its controls are made, which makes the forms layer give their interfaces.
    window.describe(forms::Role::Dialog, {});
    window.setCaption("Archimede");
    window.setColor(colors::clTeal);

    // On another resolution the window font follows it, and the controls follow the font.
    const forms::Screen& screen = forms::Toolkit::current().screen();
    const int dpi = screen.pixelsPerInch();
    Font font = WindowFont::spec();
    font.pixelHeight = WindowFont::spec().pixelHeight * dpi / designDpi;
    window.setFont(font);
    // The controls grow with the height of a "0" against the same face at the
    // design size: the face that stands in for the design's one has its own metrics.
    const int zeroHeight = screen.lineHeight(font);
    const int designZeroHeight = screen.lineHeight(WindowFont::spec());
    const int factor = zeroHeight == designZeroHeight ? 1 : zeroHeight;
    const int divisor = factor == 1 ? 1 : designZeroHeight;

    Image1 = &window.addPicture(nullptr);
    Image1->setBounds(scaled(imageBox, factor, divisor));
    Image1->setPicture("portrait", false);
    Font memoFont = textFont;
    memoFont.pixelHeight = textFont.pixelHeight * dpi / designDpi;
    Memo1 = &window.addMemo(nullptr, colors::clBlack, memoFont);
    Memo1->setBounds(scaled(textBox, factor, divisor));
    Memo1->setLines(text());
    Memo1->moveCaretToStart();
    Button1 = &window.addPushButton(nullptr, "chiudi");
    Button1->setBounds(scaled(buttonBox, factor, divisor));
    // Enter on the focused button presses it; it is no default button for the window.
    Button1->setEnterPresses(true);
    Button1->onClick = [this] { Button1Click(); };
    window.setTabOrder({Memo1, Button1});
    Image1->describe(forms::Role::Graphic, "Ritratto di Archimede");
    Memo1->setAccessibleName("Chi era Archimede");

    // Above about 100 dpi the grown controls no longer fit the design's outer
    // size, and "chiudi" would be cut off: the inside grows with them, margins
    // included, and the outer size by as much, with the design's frame.
    leastInside_ = scaled(designInside, factor, divisor).size();
    outer_ = {std::max(outerWidth, leastInside_.width + outerWidth - designInside.width),
              std::max(outerHeight, leastInside_.height + outerHeight - designInside.height)};
    window.resize(outer_);
}

void TArchimede::FormCreate()
{
    const forms::Size screen = forms::Toolkit::current().screen().size();
    const forms::Point place = centredPlace(screen.width, screen.height, outer_);
    // The frame takes its share of the outer size, but never so much that the
    // controls are cut.
    peer().keepOuterRect({place, outer_}, leastInside_);
}

void TArchimede::Button1Click() { close(); }
