#include "title/TformPresenta.h"

#include "shared/WindowReferences.h"
#include "platform/forms/Canvas.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Toolkit.h"
#include "title/TitleTexts.h"

#include <cmath>

using forms::Toolkit;
namespace colors = forms::colors;

namespace {
constexpr forms::Color background = colors::clTeal;
constexpr const char* headlineFace = "Times New Roman";
const struct {
    int number;
    const char* resource;
} customCursors[] = {{5, "CURSOR_1"}, {6, "CURSOR_2"}};

// A key typed as a character reaches the button's key handler; Enter and Tab are
// taken by the button and the focus chain, and keys that type nothing do nothing.
bool typesACharacter(const std::string& typed)
{
    if (typed.empty())
        return false;
    const char c = typed.front();
    return c != '\r' && c != '\n' && c != '\t';
}
}  // namespace

TformPresenta::TformPresenta() : Form("formPresenta") { peer().setBorder(forms::FormPeer::Border::None); }

TformPresenta::~TformPresenta() = default;

int TformPresenta::pixelHeight(int points, int dotsPerInch)
{
    return static_cast<int>(std::lround(points * dotsPerInch / 72.0));
}

void TformPresenta::loadLayout()
{
    forms::FormPeer& window = peer();
    window.setCaption("formPresenta");
    // The caption is the window's internal name; a screen reader says this one.
    window.describe(forms::Role::Default, "Presentazione");
    window.setIcon("MAINICON");
    window.setColor(background);
    window.setFont({"System", 13, {}, false});
    window.setBounds({82, 115, 632, 408});

    // The music device opens with the layout: when it cannot, nothing is shown.
    media_ = Toolkit::current().createMediaPlayer();
    media_->open(musicFile);

    Button1 = &window.addPushButton(nullptr, "Button1");
    Button1->setBounds({562, 2, 1, 1});
    Button1->onKeyPress = [this](const std::string& typed) {
        if (!typesACharacter(typed))
            return false;
        Button1KeyPress();
        return true;
    };
    // What works, and nothing else: Return and Tab type no character.
    Button1->setAccessibleName("Per continuare premi una lettera, una cifra o lo spazio, oppure fai clic");
    window.canvas();   // a screen reader reads the texts drawn on it
    timer_ = std::make_unique<forms::Timer>(tickInterval);
    TimerM = timer_.get();
    TimerM->onTimer = [this] { TimerMTimer(); };
    onClick = [this] { FormClick(); };
}

void TformPresenta::FormCreate()
{
    forms::Screen& screen = Toolkit::current().screen();
    for (const auto& entry : customCursors) {
        screen.removeCursor(entry.number);
        // A cursor that cannot be loaded leaves its number out: controls then show the arrow.
        screen.loadCursor(entry.number, entry.resource);
    }
}

void TformPresenta::FormShow()
{
    peer().coverScreen();
    media_->play();
    Button1->setFocus();
    contatempo_ = 0;
}

void TformPresenta::drawText(const std::string& text, forms::Point place, int points, const forms::Color& color)
{
    const int height = pixelHeight(points, Toolkit::current().screen().pixelsPerInch());
    peer().canvas().textOut(place, text, {headlineFace, height, color, false}, background);
}

void TformPresenta::TimerMTimer()
{
    contatempo_ += 10;
    const int points = contatempo_ / 2;
    drawText(TitleTexts::unscrambled(0), {TitleTexts::headlineLeft, TitleTexts::headlineBaseTop - contatempo_ / 2},
             points, colors::clRed);
    if (contatempo_ <= lastTick)
        return;
    TimerM->setInterval(0);
    drawText(TitleTexts::unscrambled(1), TitleTexts::subtitlePlace, TitleTexts::subtitlePoints, colors::clRed);
    for (int i = 0; i < 3; ++i)
        drawText(TitleTexts::unscrambled(2 + i), {TitleTexts::creditsLeft, TitleTexts::creditsTops[i]},
                 TitleTexts::creditsPoints, colors::clBlack);
    drawText(TitleTexts::webPage, {TitleTexts::creditsLeft, TitleTexts::creditsTops[3]}, TitleTexts::creditsPoints,
             colors::clBlack);
}

void TformPresenta::FormClick() { handOver(); }

void TformPresenta::Button1KeyPress() { handOver(); }

void TformPresenta::handOver()
{
    if (handedOver_)
        return;
    handedOver_ = true;
    TimerM->setInterval(0);
    // Silent at once; closing the device takes a few milliseconds that the
    // simulation window's first paint need not wait for.
    media_->stop();
    hide();
    Form1.form().afterNextPaint([media = media_.get()] { media->close(); });
    Form1.form().showModal(nullptr, [this](int) { close(); });
}
