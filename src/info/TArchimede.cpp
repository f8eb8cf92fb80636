#include "info/TArchimede.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/Colors.h"
#include "platform/qt/FontSpec.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Picture.h"
#include "platform/pictures/ResourcePicture.h"
#include "shared/WindowFont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <cstdint>

using qtforms::Accessibility;
using qtforms::FontSpec;
using qtforms::Form;
using qtforms::Memo;
using qtforms::Picture;
namespace colors = qtforms::colors;

namespace {
const FontSpec textFont{QStringLiteral("Comic Sans MS"), 13, colors::clWhite, false};
constexpr int designDpi = 96;
const QRect imageBox{12, 24, 153, 233};
const QRect textBox{180, 24, 257, 225};
const QRect buttonBox{348, 260, 69, 25};
// The inside the design's own frame leaves: room for the controls, whose extent
// reaches 437 x 285, with their margins.
constexpr QSize leastInside{450, 292};

QRect scaled(const QRect& box, int numerator, int denominator)
{
    auto s = [&](int v) { return v * numerator / denominator; };
    return {s(box.x()), s(box.y()), s(box.width()), s(box.height())};
}
}  // namespace

TArchimede::TArchimede() : Form(nullptr)
{
    // A dialog, so that the window system honours its owner (X11 names no owner of
    // an ordinary window); with the frame of an ordinary window all the same.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
}

const QStringList& TArchimede::text()
{
    static const QStringList lines = {
        "ARCHIMEDE",
        "Nato a Siracusa nel 287 a. C.",
        "e morto nel  212 a. C.",
        "",
        QString::fromUtf8("Il pi\u00f9 grande matematico ed ingegnere "),
        QString::fromUtf8("dell'antichit\u00e0. Greco di Siracusa, fu "),
        QString::fromUtf8("ucciso durante la presa della citt\u00e0 da "),
        QString::fromUtf8("parte dei Romani. La sua fama \u00e8 "),
        "legata al \"principio di Achimede\", per ",
        "cui un corpo immerso in un fluido ",
        "riceve .........(devi scoprirlo tu )",
        "",
        "",
        "",
        QString(50, u'-'),
        QString(13, u'-'),
        QString(17, u'-'),
        "",
    };
    return lines;
}

QPoint TArchimede::centredPlace(int screenWidth, int screenHeight)
{
    const auto half = [](int screen, int window) {
        const auto difference = static_cast<std::int16_t>(screen - window);
        return static_cast<std::int16_t>(difference / 2);
    };
    return {half(screenWidth, outerWidth), half(screenHeight, outerHeight)};
}

void TArchimede::loadLayout()
{
    // Described before its controls are made, which makes the forms layer give their interfaces.
    Accessibility::describe(this, QAccessible::Dialog);
    setWindowTitle(QStringLiteral("Archimede"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::clTeal);
    setPalette(palette);
    setAutoFillBackground(true);

    // On another resolution the window font follows it, and the controls follow the font.
    const int dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    FontSpec font = WindowFont::spec();
    font.pixelHeight = WindowFont::spec().pixelHeight * dpi / designDpi;
    setFont(font.font());
    // The controls grow with the height of a "0" against the same face at the
    // design size: the face that stands in for the design's one has its own metrics.
    const int zeroHeight = QFontMetrics(font.font()).height();
    const int designZeroHeight = QFontMetrics(WindowFont::spec().font()).height();
    const int factor = zeroHeight == designZeroHeight ? 1 : zeroHeight;
    const int divisor = factor == 1 ? 1 : designZeroHeight;

    Image1 = new Picture(this);
    Image1->setGeometry(scaled(imageBox, factor, divisor));
    Image1->setImage(ResourcePicture::load(QStringLiteral("portrait")), false);
    FontSpec memoFont = textFont;
    memoFont.pixelHeight = textFont.pixelHeight * dpi / designDpi;
    Memo1 = new Memo(this, colors::clBlack, memoFont);
    Memo1->setGeometry(scaled(textBox, factor, divisor));
    Memo1->setLines(text());
    Memo1->moveCursor(QTextCursor::Start);
    Button1 = new QPushButton(QStringLiteral("chiudi"), this);
    Button1->setGeometry(scaled(buttonBox, factor, divisor));
    // Enter on the focused button presses it; it is no default button for the window.
    Button1->setAutoDefault(true);
    Button1->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    setTabOrder(Memo1, Button1);
    Accessibility::describe(Image1, QAccessible::Graphic, QStringLiteral("Ritratto di Archimede"));
    Memo1->setAccessibleName(QStringLiteral("Chi era Archimede"));

    resize(outerWidth, outerHeight);
}

void TArchimede::FormCreate()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint place = centredPlace(screen.width(), screen.height());
    // The outer size is the layout's and the frame takes its share of it, but
    // never so much that the controls are cut.
    keepOuterRect(QRect(place, QSize(outerWidth, outerHeight)), leastInside);
}

void TArchimede::Button1Click() { close(); }
