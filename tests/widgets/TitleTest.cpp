#include "shared/Decifra.h"
#include "mainwindow/Credits.h"
#include "platform/forms/Timer.h"
#include "title/TitleTexts.h"
#include "title/TformPresenta.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/qt/TextCanvas.h"
#include "platform/qt/Widgets.h"

using qtforms::qt;

// The stored texts the title and the credits hint unscramble.
TEST(TitleTexts, StoredScrambledAndPrintable)
{
    for (const char* stored : TitleTexts::stored) {
        const std::string plain = decifra(stored);
        EXPECT_EQ(cifra(plain), stored);
        for (unsigned char c : plain)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << plain;
    }
    EXPECT_EQ(TitleTexts::unscrambled(0), "La spinta di Archimede");
    const QString hint = QString::fromStdString(Credits::hint());
    EXPECT_EQ(hint.split("\r\n").size(), 4);
    EXPECT_TRUE(hint.startsWith("Spinta - la spinta di Archimede\r\nProgramma didattico"));
}

namespace {
// The title window itself needs its music file and a sound server, as at start-up.
std::unique_ptr<TformPresenta> shownTitle()
{
    const QString here = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(SPINTA_MUSIC_FOLDER));
    auto title = std::make_unique<TformPresenta>();
    title->create();
    QDir::setCurrent(here);
    return title;
}

// What the title's canvas shows, drawn afresh.
QImage canvas(const TformPresenta& title) { return qt(&title)->textCanvas()->image(); }

bool isRed(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }   // smoothed edges too

// The smallest box that holds every red pixel above the subtitle, or an empty one.
QRect headlineInk(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < TitleTexts::subtitlePlace.y; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixelColor(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}
}  // namespace

// The headline as each tick of the title's own timer leaves it, against the
// same words set in the headline's face at the size and place of that tick.
TEST(Title, EachTickOfTheTimerGrowsTheHeadlineAt96Dpi)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    const auto title = shownTitle();
    const struct { int pixels, top; } ticks[] = {
        {7, 145}, {13, 140}, {20, 135}, {27, 130}, {33, 125}, {40, 120}, {47, 115}, {53, 110}, {60, 105}, {67, 100},
    };
    int tick = 0;
    for (const auto& expected : ticks) {
        ++tick;
        ASSERT_TRUE(QTest::qWaitFor([&] { return title->contatempo() >= 10 * tick; }, 3000)) << "tick " << tick;
        ASSERT_EQ(title->contatempo(), 10 * tick) << "the timer ran ahead of the test";
        QImage reference(qt(title.get())->size(), QImage::Format_RGB32);
        reference.fill(Qt::black);
        QPainter painter(&reference);
        QFont face(QStringLiteral("Times New Roman"));
        face.setPixelSize(expected.pixels);
        painter.setFont(face);
        painter.setPen(Qt::red);
        // A line whose top is at `top` has its baseline one ascent lower.
        painter.drawText(TitleTexts::headlineLeft, expected.top + QFontMetrics(face).ascent(),
                         QString::fromStdString(TitleTexts::unscrambled(0)));
        painter.end();
        EXPECT_EQ(headlineInk(canvas(*title)), headlineInk(reference)) << "tick " << tick;
    }
    // After the tenth tick the timer is off and the headline stays.
    QTest::qWait(3 * TformPresenta::tickInterval);
    EXPECT_EQ(title->contatempo(), 100);
    EXPECT_EQ(title->TimerM->interval(), 0);
}

TEST(Title, TextSizesFollowTheResolution)
{
    EXPECT_EQ(TformPresenta::pixelHeight(TitleTexts::subtitlePoints, 96), 24);
    EXPECT_EQ(TformPresenta::pixelHeight(TitleTexts::creditsPoints, 96), 16);
    EXPECT_EQ(TformPresenta::pixelHeight(12, 120), 20);
}

TEST(Title, TenTicksGrowTheHeadlineThenDrawTheRestAndStop)
{
    const auto window = shownTitle();
    TformPresenta& title = *window;
    qtforms::FormWidget& shownWindow = *qt(window.get());
    EXPECT_TRUE(shownWindow.isVisible());
    EXPECT_EQ(title.contatempo(), 0);
    EXPECT_EQ(shownWindow.focusWidget(), qt(title.Button1));
    EXPECT_EQ(qt(title.Button1)->geometry(), QRect(562, 2, 1, 1));
    auto redIn = [&](const QRect& box) {
        const QImage drawn = canvas(title);
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += isRed(drawn.pixelColor(x, y));
        return n;
    };
    title.TimerM->setInterval(0);   // the test ticks by hand
    title.TimerMTimer();
    EXPECT_GT(redIn({70, 145, 200, 7}), 20);
    EXPECT_EQ(redIn({70, 100, 600, 44}), 0);
    for (int tick = 2; tick <= 9; ++tick)
        title.TimerMTimer();
    EXPECT_EQ(redIn({180, 250, 400, 24}), 0);
    title.TimerM->setInterval(100);
    title.TimerMTimer();
    EXPECT_EQ(title.contatempo(), 100);
    EXPECT_EQ(title.TimerM->interval(), 0);
    EXPECT_GT(redIn({70, 100, 700, 67}), 2000);
    EXPECT_GT(redIn({180, 250, 400, 24}), 100);
    // Each larger headline covered the smaller ones: nothing red is left under the last one.
    EXPECT_EQ(redIn({70, 185, 900, 60}), 0);
    // A repaint, as after another window passed over the title, draws the texts again.
    shownWindow.repaint();
    QTest::qWait(30);
    const QImage shown = shownWindow.screen()->grabWindow(shownWindow.winId()).toImage();
    int red = 0;
    for (int y = 100; y < 167; ++y)
        for (int x = 70; x < 770; ++x)
            red += shown.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 2000);
}
