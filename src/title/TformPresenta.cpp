#include "title/TformPresenta.h"

#include "shared/WindowReferences.h"
#include "mainwindow/TForm1.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Colors.h"
#include "platform/qt/CursorTable.h"
#include "platform/midi/MidiSequencer.h"
#include "platform/pictures/ResourceCursor.h"
#include "platform/pictures/ResourcePicture.h"
#include "platform/qt/Timer.h"
#include "title/MusicPlaces.h"
#include "title/TitleTexts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

using qtforms::Accessibility;
using qtforms::CursorTable;
using qtforms::Form;
using qtforms::Timer;
namespace colors = qtforms::colors;

namespace {
const QColor background = colors::clTeal;
const QString headlineFace = QStringLiteral("Times New Roman");
const struct {
    int number;
    const char* resource;
} customCursors[] = {{5, "CURSOR_1"}, {6, "CURSOR_2"}};

// A key typed as a character reaches the button's key handler; Enter and Tab are
// taken by the button and the focus chain, and keys that type nothing do nothing.
bool typesACharacter(const QKeyEvent* key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c != u'\r' && c != u'\n' && c != u'\t';
}
}  // namespace

TformPresenta::TformPresenta()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

TformPresenta::~TformPresenta() = default;

int TformPresenta::pixelHeight(int points, int dotsPerInch)
{
    return static_cast<int>(std::lround(points * dotsPerInch / 72.0));
}

void TformPresenta::loadLayout()
{
    setWindowTitle(QStringLiteral("formPresenta"));
    setWindowIcon(ResourcePicture::mainIcon());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    setFont(font);
    setGeometry(82, 115, 632, 408);

    // The music device opens with the layout: when it cannot, nothing is shown.
    media_ = std::make_unique<MidiSequencer>();
    media_->open(MusicPlaces::locate(QString::fromLatin1(musicFile)));

    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setGeometry(562, 2, 1, 1);
    Button1->installEventFilter(this);
    Button1->setAccessibleName(QStringLiteral("Premi un tasto o fai clic per continuare"));
    // The texts are drawn on the window, not shown by controls: a screen reader reads the cells.
    Accessibility::setTextCells(this, [this] {
        QList<qtforms::TextCell> texts;
        for (const Cell& cell : cells_)
            texts.append({cell.box, cell.text});
        return texts;
    });
    TimerM = new Timer(this, tickInterval);
    connect(TimerM, &Timer::fired, this, [this] { TimerMTimer(); });
}

void TformPresenta::FormCreate()
{
    for (const auto& entry : customCursors) {
        CursorTable::remove(entry.number);
        // A cursor that cannot be loaded leaves its number out: controls then show the arrow.
        if (auto cursor = ResourceCursor::load(QString::fromLatin1(entry.resource)))
            CursorTable::enter(entry.number, *cursor);
    }
}

void TformPresenta::FormShow()
{
    coverScreen();
    media_->play();
    Button1->setFocus();
    contatempo_ = 0;
}

void TformPresenta::drawText(const QString& text, int x, int y, int points, const QColor& color)
{
    QFont font(headlineFace);
    font.setPixelSize(pixelHeight(points, QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    const QFontMetrics metrics(font);
    // The text cell is opaque teal, so each drawing covers what it lands on.
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    cells_.removeIf([&](const Cell& earlier) { return box.contains(earlier.box); });
    cells_.append({box, text, font, color, metrics.ascent()});
    Accessibility::textCellsChanged(this);
    update(box);
}

void TformPresenta::paintCells(QPainter& painter, const QRect& area) const
{
    for (const Cell& cell : cells_) {
        if (!cell.box.intersects(area))
            continue;
        painter.fillRect(cell.box, background);
        painter.setFont(cell.font);
        painter.setPen(cell.color);
        painter.drawText(cell.box.x(), cell.box.y() + cell.ascent, cell.text);
    }
}

QImage TformPresenta::canvas() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    paintCells(painter, image.rect());
    return image;
}

void TformPresenta::TimerMTimer()
{
    contatempo_ += 10;
    const int points = contatempo_ / 2;
    drawText(TitleTexts::unscrambled(0), TitleTexts::headlineLeft, TitleTexts::headlineBaseTop - contatempo_ / 2,
             points, colors::clRed);
    if (contatempo_ <= lastTick)
        return;
    TimerM->setInterval(0);
    drawText(TitleTexts::unscrambled(1), TitleTexts::subtitlePlace.x(), TitleTexts::subtitlePlace.y(),
             TitleTexts::subtitlePoints, colors::clRed);
    for (int i = 0; i < 3; ++i)
        drawText(TitleTexts::unscrambled(2 + i), TitleTexts::creditsLeft, TitleTexts::creditsTops[i],
                 TitleTexts::creditsPoints, colors::clBlack);
    drawText(QString::fromLatin1(TitleTexts::webPage), TitleTexts::creditsLeft, TitleTexts::creditsTops[3],
             TitleTexts::creditsPoints, colors::clBlack);
}

void TformPresenta::paintEvent(QPaintEvent* event)
{
    // What was drawn is kept, so a window passing over the title does not wipe it.
    QPainter painter(this);
    painter.fillRect(event->rect(), background);
    paintCells(painter, event->rect());
}

void TformPresenta::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        FormClick();
}

bool TformPresenta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Button1 && event->type() == QEvent::KeyPress && typesACharacter(static_cast<QKeyEvent*>(event))) {
        Button1KeyPress();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TformPresenta::FormClick() { handOver(); }

void TformPresenta::Button1KeyPress() { handOver(); }

void TformPresenta::handOver()
{
    if (handedOver_)
        return;
    handedOver_ = true;
    TimerM->setInterval(0);
    media_->stop();
    media_->close();
    hide();
    Form1->showModal();
    close();
}
