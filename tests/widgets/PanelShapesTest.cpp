// The shapes on the tank are painted by the tank itself, so the tank hands them
// the pointer, shows their cursors and tells a screen reader where they are:
// everything a shape that were a widget of its own would do.
#include "Form1Fixture.h"

#include "platform/forms/Screen.h"
#include "platform/forms/Timer.h"

#include <QAccessible>
#include <QCursor>
#include <optional>
#include <vector>

namespace {
// Where the pointer goes, in the tank's coordinates, and what the solid is told.
struct PointerCase {
    const char* what;
    std::optional<QPoint> pressAt;   // a left button held from here on
    QPoint moveTo;
    bool solidTold;
};
}  // namespace

class PanelShapesTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // No step may come between two pictures that are compared.
        window->Timer1->onTimer = [] {};
        window->Solido->onMouseMove = [this](forms::Point at) { told.push_back(QPoint(at.x, at.y)); };
    }

    QWidget* tank() const { return qt(window->Panel1); }
    QPoint inWindow(QPoint inTank) const { return tank()->mapTo(widget()->window(), inTank); }
    // Through the window system's way in, which finds the widget under the
    // pointer; a button pressed before is held (the test library keeps it).
    void move(QPoint inTank)
    {
        QTest::mouseMove(widget()->window()->windowHandle(), inWindow(inTank));
        QCoreApplication::processEvents();
    }

    std::vector<QPoint> told;
};

TEST_F(PanelShapesTest, TheTankHandsTheSolidThePointerAsItsOwnWidgetWould)
{
    const QRect solid = box("Solido");
    const QPoint inside = solid.topLeft() + QPoint(10, 20);
    const QPoint below(solid.center().x(), solid.bottom() + 30);   // the liquid, or the tank's ground
    const std::vector<PointerCase> cases = {
        {"over the solid", std::nullopt, inside, true},
        {"beside the solid", std::nullopt, below, false},
        {"a press on the solid, then below it", inside, below, true},
        {"a press beside it, then over it", below, inside, false},
    };
    QWindow* handle = widget()->window()->windowHandle();
    for (const PointerCase& c : cases) {
        told.clear();
        if (c.pressAt) {
            move(*c.pressAt);
            QTest::mousePress(handle, Qt::LeftButton, {}, inWindow(*c.pressAt));
        }
        move(c.moveTo);
        if (c.pressAt)
            QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(c.moveTo));
        if (c.solidTold) {
            ASSERT_FALSE(told.empty()) << c.what;
            // In the solid's own coordinates, outside its box too while a press lasts.
            EXPECT_EQ(told.back(), c.moveTo - solid.topLeft()) << c.what;
        } else {
            EXPECT_TRUE(told.empty()) << c.what << ": told " << told.size() << " moves";
        }
    }
}

TEST_F(PanelShapesTest, TheTankShowsTheCursorOfTheShapeUnderThePointer)
{
    const QRect solid = box("Solido");
    window->Solido->setCursor(forms::Screen::crSize);
    move(solid.topLeft() + QPoint(5, 5));
    EXPECT_EQ(tank()->cursor().shape(), Qt::SizeAllCursor);
    // Beside it, the tank's own (clear of the group box, which overlaps the tank's top).
    move({5, box("liquido").top() - 3});
    EXPECT_NE(tank()->cursor().shape(), Qt::SizeAllCursor);
    // A cursor changed under a resting pointer shows at once.
    move(solid.topLeft() + QPoint(5, 5));
    window->Solido->setCursor(0);
    EXPECT_EQ(tank()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PanelShapesTest, AScreenReaderFindsTheShapesWhereTheyShow)
{
    QWidget* solid = qt(window->Solido);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(solid);
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->state().invisible);
    EXPECT_EQ(reader->rect(), QRect(tank()->mapToGlobal(solid->pos()), solid->size()));
    window->Solido->setVisible(false);
    EXPECT_FALSE(window->Solido->visible());
    EXPECT_TRUE(reader->state().invisible);
    EXPECT_TRUE(reader->rect().isEmpty());
    window->Solido->setVisible(true);
    EXPECT_FALSE(reader->state().invisible);
}

TEST_F(PanelShapesTest, AHiddenShapeLeavesWhatLiesBeneath)
{
    const QRect solid = box("Solido").translated(tank()->mapTo(widget(), QPoint(0, 0)));
    const QImage before = shot();
    window->Solido->setVisible(false);
    const QImage hidden = shot();
    window->Solido->setVisible(true);
    const QImage again = shot();
    EXPECT_NE(before.copy(solid), hidden.copy(solid));
    EXPECT_EQ(before, again);
    // What shows where it stood is what a repaint of the whole tank paints.
    window->Solido->setVisible(false);
    tank()->update();
    EXPECT_EQ(shot(), hidden);
}
