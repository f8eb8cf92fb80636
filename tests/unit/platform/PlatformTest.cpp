#include "platform/qt/CursorTable.h"
#include "platform/qt/Label.h"
#include "../TimeScale.h"
#include "platform/forms/Timer.h"
#include "platform/qt/Toolkit.h"
#include "platform/qt/ToolkitEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

using qtforms::CursorTable;
using qtforms::Label;
using forms::Timer;

// A slowed run stretches the intervals with the bounds, so that a restarted
// count still lands past the bound.
using timescale::scaled;

TEST(Timer, IntervalRules)
{
    const int unit = scaled(100);
    Timer timer(0);
    int fired = 0;
    timer.onTimer = [&fired] { ++fired; };
    const auto firesAgain = [&fired](int within) {
        const int before = fired;
        return QTest::qWaitFor([&] { return fired > before; }, within);
    };
    EXPECT_FALSE(timer.running());
    timer.setInterval(3 * unit);
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(3 * unit / 2);
    timer.setInterval(3 * unit);   // the same value: the count goes on (a restart would fire at 4.5 units)
    ASSERT_TRUE(firesAgain(10 * unit));
    EXPECT_LT(clock.elapsed(), 4 * unit);
    timer.setInterval(4 * unit);   // a new value: the count starts afresh
    clock.restart();
    ASSERT_TRUE(firesAgain(10 * unit));
    EXPECT_GE(clock.elapsed(), 4 * unit - 10);
    timer.setInterval(0);
    EXPECT_FALSE(timer.running());
    const int count = fired;
    QTest::qWait(2 * unit);
    EXPECT_EQ(fired, count);
}

TEST(Label, AutoSizeOnlyOnAChangeKeepingTheMatchingEdge)
{
    QWidget parent;
    Label right(&parent);
    right.setGeometry(100, 10, 28, 23);
    right.setAlignment(Label::Alignment::Right);
    right.setCaption("SPI");
    right.setAutoSize(true);
    EXPECT_EQ(right.geometry(), QRect(100, 10, 28, 23));   // set before auto-size: nothing fitted
    right.setCaption("     1712.00");
    EXPECT_EQ(right.geometry().right(), 127);
    EXPECT_GT(right.width(), 28);
    const QRect fitted = right.geometry();
    right.setCaption("     1712.00");   // the same caption changes nothing
    EXPECT_EQ(right.geometry(), fitted);

    Label left(&parent);
    left.setGeometry(10, 10, 40, 23);
    left.setAutoSize(true);
    left.setCaption("a much longer caption");
    EXPECT_EQ(left.x(), 10);
    EXPECT_GT(left.width(), 40);
    EXPECT_EQ(left.shownLines().size(), 1);
}

TEST(Label, BreaksAtBlanksWhereAWordWouldOverrun)
{
    QWidget parent;
    Label label(&parent);
    label.setGeometry(0, 0, 1, 200);
    label.setCaption("uno due  tre");
    EXPECT_EQ(label.shownLines(), QStringList({"uno", "due", "tre"}));
    label.setGeometry(0, 0, 1000, 200);
    EXPECT_EQ(label.shownLines(), QStringList({"uno due  tre"}));
    label.setCaption("");
    EXPECT_EQ(label.shownLines(), QStringList({""}));
}

TEST(CursorTable, MissingNumbersShowTheArrow)
{
    CursorTable::remove(6);
    EXPECT_EQ(CursorTable::cursor(6).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CursorTable::cursor(CursorTable::crSize).shape(), Qt::SizeAllCursor);
    CursorTable::enter(6, QCursor(Qt::PointingHandCursor));
    QWidget widget;
    CursorTable::assign(&widget, 6);
    EXPECT_EQ(widget.cursor().shape(), Qt::PointingHandCursor);
    CursorTable::enter(6, QCursor(Qt::CrossCursor));   // entering the number again replaces it
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&widget, &enter);
    EXPECT_EQ(widget.cursor().shape(), Qt::CrossCursor);
    CursorTable::remove(6);
}

int main(int argc, char** argv)
{
    qtforms::ToolkitEnvironment::prepare();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    qtforms::Toolkit toolkit(argc, argv);
    return RUN_ALL_TESTS();
}
