#include "Form1Fixture.h"

#include "platform/qt/ComboBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/Memo.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"
#include "platform/forms/Timer.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include "platform/qt/Widgets.h"

using qtforms::qt;

using qtforms::Label;

TEST_F(Form1Test, StartValuesShowInTheControls)
{
    // Read from a window just made, before any turn of the event loop: the shown
    // one's 200 ms timer may already have moved the solid on a slow run.
    TForm1 fresh;
    Form1 = &fresh;
    fresh.create();
    EXPECT_EQ(qt(fresh.Volumesolido)->caption(), "80");
    EXPECT_EQ(qt(fresh.PESOINFO)->caption(), "     24.00");
    EXPECT_EQ(qt(fresh.psllabel)->caption(), "1.00");
    EXPECT_EQ(qt(fresh.peso)->height(), 24);
    EXPECT_EQ(qt(fresh.spinta)->height(), 0);
    EXPECT_EQ(qt(fresh.Solido)->y(), 30);
    EXPECT_EQ(qt(fresh.liquido)->y(), 142);
    EXPECT_EQ(fresh.Timer1->interval(), 200);
    EXPECT_TRUE(fresh.Timer1->running());
    EXPECT_EQ(qt(&fresh)->geometry(), QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->size()));
    EXPECT_EQ(qt(fresh.BARRA)->value(), 80);
    EXPECT_EQ(qt(fresh.Ctiposolido)->currentIndex(), -1);
    EXPECT_EQ(qt(fresh.Ctiposolido)->currentText(), "  Sughero     ps   0.3");
    EXPECT_EQ(qt(fresh.tipol)->currentText(), " Acqua  ");
    EXPECT_EQ(qt(fresh.tipol)->count(), 7);
    EXPECT_EQ(qt(fresh.Ctiposolido)->count(), 10);
    Form1 = window.get();
    // The shown window gives the keyboard to the bar.
    EXPECT_TRUE(qt(window->BARRA)->hasFocus());
}

TEST_F(Form1Test, ReadoutsKeepTheirEdgesAndStaticCaptionsBreak)
{
    // Right-aligned auto-size readouts keep their right edge as their text changes.
    EXPECT_EQ(box("Volumesolido").right() + 1, 148);
    EXPECT_EQ(box("volvuoto").right() + 1, 261);
    EXPECT_EQ(box("PESOINFO").right() + 1, 203);
    EXPECT_EQ(box("psllabel"), QRect(526, 256, 85, 25));
    // Captions narrower than their text show on two lines; fixed boxes stay as stored.
    for (const char* name : {"Label2", "Label5", "Label6", "Label7"}) {
        auto* label = static_cast<Label*>(window->control(name));
        EXPECT_EQ(label->shownLines().size(), 2) << name << ": " << label->shownLines().join('|').toStdString();
    }
    EXPECT_EQ(box("Label5"), QRect(10, 144, 111, 41));
    EXPECT_EQ(box("Label6"), QRect(372, 174, 145, 51));
    // The top bar spans the window's width.
    EXPECT_EQ(box("GroupBox1"), QRect(0, 0, 1024, 73));
}

TEST_F(Form1Test, TheTankDrawsAtItsPixels)
{
    window->Timer1->setInterval(0);   // hold the start-up picture still
    const QImage image = shot();
    const QColor invertedTeal(255, 127, 127);
    // The solid's band inverts the panel's teal above the liquid (panel at 240, 42;
    // the top bar covers the panel's first rows).
    EXPECT_EQ(at(image, 240 + 30, 42 + 40), invertedTeal) << rgb(at(image, 270, 82));
    EXPECT_EQ(at(image, 240 + 84, 42 + 99), invertedTeal);
    // The liquid: silver inside a black outline whose top row is the surface.
    EXPECT_EQ(at(image, 240 + 5, 42 + 200), QColor(192, 192, 192)) << rgb(at(image, 245, 242));
    EXPECT_EQ(at(image, 240 + 5, 42 + 142), QColor(0, 0, 0));
    EXPECT_EQ(at(image, 240 + 5, 42 + 141), QColor(0, 128, 128));
    // Walls: white dots just outside the tank's inside; the bottom bar is white.
    int whiteLeft = 0, whiteRight = 0;
    for (int y = 124; y < 383; ++y) {
        whiteLeft += at(image, 238, y) == QColor(Qt::white);
        whiteRight += at(image, 358, y) == QColor(Qt::white);
    }
    EXPECT_GT(whiteLeft, 60);
    EXPECT_LT(whiteLeft, 259);
    EXPECT_GT(whiteRight, 60);
    EXPECT_LT(whiteRight, 263);
    EXPECT_EQ(at(image, 300, 390), QColor(Qt::white));
    EXPECT_EQ(at(image, 230, 385), QColor(Qt::white));
    // The grey top bar.
    EXPECT_EQ(at(image, 700, 30), QColor(128, 128, 128));
    // The line laid out below the panel's lower edge never shows: the floor's
    // hatching crosses that row, but no long black run.
    int run = 0, longest = 0;
    for (int x = 238; x < 445; ++x) {
        run = at(image, x, 42 + 432) == QColor(Qt::black) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 20);
}

TEST_F(Form1Test, CavityOpensAsABlackCore)
{
    window->Timer1->setInterval(0);
    qt(window->BARRA)->setValue(1);
    EXPECT_EQ(qt(window->Solido)->penWidth(), 2);
    const QImage image = shot();
    const QPoint solid = qt(window->Solido)->mapTo(qt(window.get()), QPoint(0, 0));
    int coreLeft = -1, coreRight = -1, coreTop = -1, coreBottom = -1;
    for (int x = 0; x < 55; ++x)
        for (int y = 0; y < 81; ++y)
            if (at(image, solid.x() + x, solid.y() + y) == QColor(Qt::black)) {
                if (coreLeft < 0 || x < coreLeft) coreLeft = x;
                coreRight = std::max(coreRight, x);
                if (coreTop < 0 || y < coreTop) coreTop = y;
                coreBottom = std::max(coreBottom, y);
            }
    EXPECT_EQ(coreLeft, 2);
    EXPECT_EQ(coreTop, 2);
    EXPECT_EQ(coreRight - coreLeft + 1, 51);
    EXPECT_EQ(coreBottom - coreTop + 1, 77);
    EXPECT_EQ(at(image, solid.x(), solid.y()), QColor(255, 127, 127));
    EXPECT_EQ(qt(window->volvuoto)->caption(), "79");
}

TEST_F(Form1Test, HintsAndCursors)
{
    EXPECT_EQ(qt(window->Label5)->toolTip(), "Clicca per inf. su Archimede");
    EXPECT_EQ(qt(window->bilancia)->toolTip(), "Peso del solido immerso");
    EXPECT_EQ(qt(window->lbautore)->toolTip().split('\n').size(), 4);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 10);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0, 255, 255));
    for (const char* name : {"Label11", "PESOINFO", "Solido", "Ctiposolido", "BARRA", "tipol", "SpeedButton1"})
        EXPECT_TRUE(qt(window->control(name))->toolTip().isEmpty()) << name;
    for (const char* name : {"Label5", "BARRA", "Ctiposolido", "tipol", "SpeedButton1"}) {
        const QCursor cursor = qt(window->control(name))->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << name;
        EXPECT_NE(cursor.shape(), Qt::SizeAllCursor) << name;
    }
    EXPECT_EQ(qt(window.get())->client()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Form1Test, HintShowsOnAquaAfterTheShortPause)
{
    QTest::mouseMove(qt(window->Label5), QPoint(5, 5));
    QTest::qWait(150);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Clicca per inf. su Archimede");
}

TEST_F(Form1Test, KeysStepTheBarOnlyWhenItMoves)
{
    window->Timer1->setInterval(0);
    QTest::keyClick(qt(window->BARRA), Qt::Key_Down);   // already at 80: nothing happens
    EXPECT_EQ(qt(window->BARRA)->value(), 80);
    EXPECT_EQ(window->Timer1->interval(), 0);
    QTest::keyClick(qt(window->BARRA), Qt::Key_Up);
    EXPECT_EQ(qt(window->BARRA)->value(), 79);
    EXPECT_EQ(window->Timer1->interval(), 10);
    EXPECT_EQ(qt(window->PESOINFO)->caption(), "     23.70");
    EXPECT_EQ(qt(window->volvuoto)->caption(), "1");
    // Set to the position it has, the bar raises nothing; a click on its lower arrow steps it.
    window->Timer1->setInterval(0);
    qt(window->BARRA)->setValue(79);
    EXPECT_EQ(window->Timer1->interval(), 0);
    QTest::mouseClick(qt(window->BARRA), Qt::LeftButton, {}, QPoint(7, qt(window->BARRA)->height() - 3));
    EXPECT_EQ(qt(window->BARRA)->value(), 80);
    EXPECT_EQ(window->Timer1->interval(), 10);
    EXPECT_EQ(qt(window->volvuoto)->caption(), "0");
    EXPECT_EQ(qt(window->Solido)->penWidth(), 28);
}

TEST_F(Form1Test, ComboChoicesReachTheHandlersAndGiveTheFocusBack)
{
    window->Timer1->setInterval(0);
    qt(window->Ctiposolido)->setFocus();
    QTest::keyClick(qt(window->Ctiposolido), Qt::Key_Down);
    EXPECT_EQ(window->state().ctiposolidoIndex, 0);
    EXPECT_EQ(window->Timer1->interval(), 10);
    EXPECT_TRUE(qt(window->BARRA)->hasFocus());
    // Typing into the edit field changes nothing in the simulation.
    window->Timer1->setInterval(0);
    qt(window->Ctiposolido)->setFocus();
    QTest::keyClicks(qt(window->Ctiposolido), "Ferro");
    qt(window->Ctiposolido)->lineEdit()->selectAll();
    QTest::keyClicks(qt(window->Ctiposolido), "  Ferro         ps   7.8");
    QTest::keyClick(qt(window->Ctiposolido), Qt::Key_Return);   // even a whole item's text picks nothing
    EXPECT_EQ(window->Timer1->interval(), 0);
    EXPECT_EQ(window->state().ctiposolidoIndex, 0);
    EXPECT_EQ(qt(window->PESOINFO)->caption(), "     24.00");
    // A pick of iron from the list.
    qt(window->Ctiposolido)->setCurrentIndex(4);
    EXPECT_EQ(qt(window->PESOINFO)->caption(), "    624.00");
    EXPECT_EQ(qt(window->peso)->height(), 624);
    qt(window->tipol)->setCurrentIndex(4);
    EXPECT_EQ(qt(window->psllabel)->caption(), "13.60");
    EXPECT_EQ(qt(window->Solido)->y(), 30);
    EXPECT_TRUE(qt(window->BARRA)->hasFocus());
}

TEST_F(Form1Test, TheStepMovesTheControls)
{
    qt(window->Ctiposolido)->setCurrentIndex(4);
    for (int i = 0; i < 203; ++i)
        window->Timer1Timer();
    EXPECT_EQ(qt(window->Solido)->y(), 232);
    EXPECT_TRUE(qt(window->bilancia)->isVisible());
    EXPECT_EQ(qt(window->bilancia)->text(), "Peso:    544.00");
    EXPECT_EQ(window->Timer1->interval(), 0);
    EXPECT_EQ(qt(window->nspinta1)->caption(), "     80.00");
    EXPECT_EQ(qt(window->nspinta2)->caption(), "     80.00");
    EXPECT_EQ(box("nspinta2").right() + 1, 200);
    EXPECT_EQ(qt(window->vlspostato)->caption(), "80.00");
    EXPECT_EQ(qt(window->liquido)->y(), 115);
    EXPECT_EQ(qt(window->spinta)->height(), 80);
    EXPECT_EQ(qt(window->spinta)->y(), 272 - 80);   // hung from the centre measured before the last move
    EXPECT_EQ(qt(window->peso)->y(), 272);
}

TEST_F(Form1Test, MouseOverTheGripBandSetsTheDirection)
{
    window->Timer1->setInterval(0);
    QTest::mouseMove(qt(window->Solido), QPoint(10, 20));
    EXPECT_EQ(window->Timer1->interval(), 10);
    EXPECT_EQ(window->state().ultimay, 20);
    QTest::mouseMove(qt(window->Solido), QPoint(10, 30));
    EXPECT_EQ(window->state().direzione, 1);
    EXPECT_EQ(qt(window->Solido)->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(qt(window->Solido), QPoint(1, 30));
    EXPECT_EQ(qt(window->Solido)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Form1Test, NoticeFollowsTheResolution)
{
    const int dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    EXPECT_EQ(qt(window->Memo2)->isVisible(), dpi > 100) << "at " << dpi << " dpi";
    if (!qt(window->Memo2)->isVisible())
        return;
    EXPECT_EQ(qt(window->Memo2)->shownLines().size(), 11);
    EXPECT_EQ(qt(window->Memo2)->shownLines()[9], "");
    QTest::mouseClick(qt(window->Memo2)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(qt(window->Memo2)->isVisible());
}

TEST_F(Form1Test, ScrollsOnlyOnASmallScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const bool small = screen.width() < 956 || screen.height() < 598;
    QApplication::processEvents();
    EXPECT_EQ(qt(window.get())->scroller()->horizontalScrollBar()->isVisible(), small);
    EXPECT_EQ(qt(window.get())->geometry(), QRect(QPoint(0, 0), screen));
    EXPECT_EQ(qt(window.get())->client()->minimumSize(), QSize(956, 598));
    EXPECT_GE(box("GroupBox1").width(), screen.width());
}
