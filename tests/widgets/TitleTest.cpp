#include "shared/Decifra.h"
#include "mainwindow/Credits.h"
#include "platform/forms/Timer.h"
#include "title/TitleTexts.h"
#include "title/TformPresenta.h"

#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

TEST(Title, HeadlineSizesAndPlacesAt96Dpi)
{
    const int heights[] = {7, 13, 20, 27, 33, 40, 47, 53, 60, 67};
    for (int tick = 1; tick <= 10; ++tick) {
        const int contatempo = 10 * tick;
        EXPECT_EQ(TformPresenta::pixelHeight(contatempo / 2, 96), heights[tick - 1]) << "tick " << tick;
        EXPECT_EQ(TitleTexts::headlineBaseTop - contatempo / 2, 150 - 5 * tick) << "tick " << tick;
    }
    EXPECT_EQ(TformPresenta::pixelHeight(TitleTexts::subtitlePoints, 96), 24);
    EXPECT_EQ(TformPresenta::pixelHeight(TitleTexts::creditsPoints, 96), 16);
    EXPECT_EQ(TformPresenta::pixelHeight(12, 120), 20);
}

TEST(Decifra, StoredTextsRoundTripAndKeepTheirLength)
{
    EXPECT_EQ(decifra(""), "");
    for (const std::string text : {"a", "ab", "abc", "Ciao, mondo!", "\xe0\xe8\xec\xf2\xf9 \xb0"}) {
        EXPECT_EQ(decifra(cifra(text)), text);
        EXPECT_EQ(decifra(text).size(), text.size());
        EXPECT_NE(cifra(text), text);
    }
    for (const char* stored : TitleTexts::stored) {
        const std::string plain = decifra(stored);
        EXPECT_EQ(cifra(plain), stored);
        for (unsigned char c : plain)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << plain;
    }
    EXPECT_EQ(TitleTexts::unscrambled(0), "La spinta di Archimede");
    EXPECT_EQ(Credits::hint().split("\r\n").size(), 4);
    EXPECT_TRUE(Credits::hint().startsWith("Spinta - la spinta di Archimede\r\nProgramma didattico"));
}

// The title window itself needs its music file and a sound server, as at start-up.
TEST(Title, TenTicksGrowTheHeadlineThenDrawTheRestAndStop)
{
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(SPINTA_MUSIC_FOLDER));
    TformPresenta title;
    title.create();
    QDir::setCurrent(here);
    EXPECT_TRUE(title.isVisible());
    EXPECT_EQ(title.contatempo(), 0);
    EXPECT_EQ(title.focusWidget(), title.Button1);
    EXPECT_EQ(title.Button1->geometry(), QRect(562, 2, 1, 1));
    auto redIn = [&](const QRect& box) {
        const QImage canvas = title.canvas();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
            {
                const QColor c = canvas.pixelColor(x, y);
                n += c.red() > 150 && c.green() < 100 && c.blue() < 100;   // red, smoothed edges too
            }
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
    title.repaint();
    QTest::qWait(30);
    const QImage shown = title.screen()->grabWindow(title.winId()).toImage();
    int red = 0;
    for (int y = 100; y < 167; ++y)
        for (int x = 70; x < 770; ++x)
            red += shown.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 2000);
}
