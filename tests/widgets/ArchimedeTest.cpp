#include "../unit/TimeScale.h"
#include "shared/WindowReferences.h"
#include "info/TArchimede.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Picture.h"

#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include "platform/qt/Widgets.h"

using qtforms::qt;

TEST(TArchimede, CentredPlaceInSixteenBitArithmetic)
{
    const struct { int width, height; forms::Point place; } cases[] = {
        {640, 480, {91, 80}},   {800, 600, {171, 140}}, {1024, 768, {283, 224}},
        {400, 300, {-29, -10}}, {459, 321, {0, 0}},     {1920, 1080, {731, 380}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TArchimede::centredPlace(c.width, c.height), c.place) << c.width << "x" << c.height;
}

class ArchimedeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TArchimede>();
        Archimede = window.get();
        window->create();
    }
    void TearDown() override { Archimede = nullptr; }

    // Runs the window modally; `during` acts on it once it shows, then it is closed with "chiudi".
    void openAndClose(const std::function<void()>& during)
    {
        QTimer::singleShot(50, qt(window.get()), [this, during] {
            during();
            QTest::mouseClick(qt(window->Button1), Qt::LeftButton);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] { window->setModalResult(TArchimede::mrCancel); });
        watchdog.start(5000);
        int result = TArchimede::mrNone;
        window->showModal(nullptr, [&result](int ended) { result = ended; });
        EXPECT_EQ(result, TArchimede::mrCancel);
        EXPECT_TRUE(watchdog.isActive()) << "the window did not close on its button";
    }

    std::unique_ptr<TArchimede> window;
};

TEST_F(ArchimedeTest, LayoutAndText)
{
    EXPECT_FALSE(qt(window.get())->isVisible());
    EXPECT_EQ(qt(window.get())->windowTitle(), "Archimede");
    EXPECT_EQ(qt(window.get())->pos(), QPoint(283, 224));
    EXPECT_EQ(qt(window.get())->size(), QSize(458, 320));
    EXPECT_EQ(qt(window->Image1)->geometry(), QRect(12, 24, 153, 233));
    EXPECT_EQ(qt(window->Memo1)->geometry(), QRect(180, 24, 257, 225));
    EXPECT_EQ(qt(window->Button1)->geometry(), QRect(348, 260, 69, 25));
    EXPECT_EQ(qt(window->Button1)->text(), "chiudi");
    const QStringList lines = qt(window->Memo1)->shownLines();
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[2], "e morto nel  212 a. C.");
    EXPECT_EQ(lines[4], QString::fromUtf8("Il più grande matematico ed ingegnere "));
    EXPECT_EQ(lines[8], "legata al \"principio di Achimede\", per ");
    EXPECT_EQ(lines[10], "riceve .........(devi scoprirlo tu )");
    EXPECT_EQ(lines[14], QString(50, '-'));
    EXPECT_EQ(lines[15], QString(13, '-'));
    EXPECT_EQ(lines[16], QString(17, '-'));
    EXPECT_EQ(lines[17], "");
    for (int i : {11, 12, 13, 3})
        EXPECT_EQ(lines[i], "") << i;
}

TEST_F(ArchimedeTest, KeepsPlaceSizeAndTypedTextBetweenOpenings)
{
    openAndClose([this] {
        EXPECT_TRUE(qt(window.get())->isVisible());
        qt(window->Memo1)->setFocus();
        qt(window->Memo1)->moveCursor(QTextCursor::Start);
        QTest::keyClicks(qt(window->Memo1), "Ciao");
        QTest::keyClick(qt(window->Memo1), Qt::Key_Escape);   // Escape does not close
        EXPECT_TRUE(qt(window.get())->isVisible());
        QTest::keyClick(qt(window->Memo1), Qt::Key_Return);   // Enter starts a new line
        qt(window.get())->move(100, 50);
        qt(window.get())->resize(500, 350);
    });
    EXPECT_FALSE(qt(window.get())->isVisible());
    openAndClose([this] {
        EXPECT_EQ(qt(window->Memo1)->shownLines().value(0), "Ciao");
        EXPECT_EQ(qt(window->Memo1)->shownLines().value(1), "ARCHIMEDE");
        EXPECT_EQ(qt(window.get())->pos(), QPoint(100, 50));
        EXPECT_EQ(qt(window.get())->size(), QSize(500, 350));
    });
}

TEST_F(ArchimedeTest, EnterOrSpaceOnTheButtonCloses)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        QTimer::singleShot(50, qt(window.get()), [this, key] {
            qt(window->Button1)->setFocus();
            QTest::keyClick(qt(window->Button1), key);
        });
        QTimer::singleShot(timescale::scaled(3000), qt(window.get()), [this] { window->setModalResult(TArchimede::mrCancel); });
        QElapsedTimer clock;
        clock.start();
        window->showModal();
        EXPECT_LT(clock.elapsed(), timescale::scaled(2000)) << "key " << key;
    }
}

TEST_F(ArchimedeTest, FollowsTheResolutionGrowingOnlyWhereTheControlsNeedIt)
{
    const int dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    EXPECT_EQ(qt(window.get())->font().pixelSize(), 16 * dpi / 96);
    const QRect design[] = {{12, 24, 153, 233}, {180, 24, 257, 225}, {348, 260, 69, 25}};
    const QRect shown[] = {qt(window->Image1)->geometry(), qt(window->Memo1)->geometry(), qt(window->Button1)->geometry()};
    // Up to 101 dpi the window font, 16 pixels at 96, still rounds down to 16: nothing moves.
    // Above, every control grows with the font.
    for (int i = 0; i < 3; ++i) {
        if (dpi <= 101) {
            EXPECT_EQ(shown[i], design[i]) << "control " << i << " at " << dpi << " dpi";
        } else {
            EXPECT_GT(shown[i].width(), design[i].width()) << "control " << i << " at " << dpi << " dpi";
            EXPECT_GT(shown[i].height(), design[i].height()) << "control " << i << " at " << dpi << " dpi";
        }
    }
    EXPECT_EQ(qt(window->Image1)->image().size(), QSize(152, 228));   // the picture is never scaled
    // The design's outer size while the controls fit it; above, just enough more
    // that the controls keep margins of at least the design's (13 right, 7 below),
    // and not twice those; centred on the screen by that size.
    const QSize size = qt(window.get())->size();
    const QRect extent = shown[0].united(shown[1]).united(shown[2]);
    if (dpi <= 101) {
        EXPECT_EQ(size, QSize(458, 320));
    } else {
        EXPECT_GE(size.width() - (extent.right() + 1), 13) << dpi << " dpi";
        EXPECT_GE(size.height() - (extent.bottom() + 1), 7) << dpi << " dpi";
        EXPECT_LT(size.width() - (extent.right() + 1), 2 * (13 + 8)) << dpi << " dpi";
        EXPECT_LT(size.height() - (extent.bottom() + 1), 2 * (7 + 28)) << dpi << " dpi";
    }
    EXPECT_EQ(size, qtforms::toQt(window->outerSize()));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(qt(window.get())->pos(), QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
}
