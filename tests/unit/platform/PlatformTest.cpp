#include "platform/qt/CursorTable.h"
#include "platform/qt/Label.h"
#include "platform/qt/Timer.h"
#include "platform/qt/ToolkitEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using qtforms::CursorTable;
using qtforms::Label;
using qtforms::Timer;

TEST(Timer, IntervalRules)
{
    Timer timer(nullptr, 0);
    QSignalSpy fired(&timer, &Timer::fired);
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(300);
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(150);
    timer.setInterval(300);   // the same value: the count goes on (a restart would fire at 450)
    ASSERT_TRUE(fired.wait(1000));
    EXPECT_LT(clock.elapsed(), 400);
    timer.setInterval(400);   // a new value: the count starts afresh
    clock.restart();
    ASSERT_TRUE(fired.wait(1000));
    EXPECT_GE(clock.elapsed(), 390);
    timer.setInterval(0);
    EXPECT_FALSE(timer.isRunning());
    const qsizetype count = fired.count();
    QTest::qWait(200);
    EXPECT_EQ(fired.count(), count);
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
    EXPECT_EQ(left.lines().size(), 1);
}

TEST(Label, BreaksAtBlanksWhereAWordWouldOverrun)
{
    QWidget parent;
    Label label(&parent);
    label.setGeometry(0, 0, 1, 200);
    label.setCaption("uno due  tre");
    EXPECT_EQ(label.lines(), QStringList({"uno", "due", "tre"}));
    label.setGeometry(0, 0, 1000, 200);
    EXPECT_EQ(label.lines(), QStringList({"uno due  tre"}));
    label.setCaption("");
    EXPECT_EQ(label.lines(), QStringList({""}));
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
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
