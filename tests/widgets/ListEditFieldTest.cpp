// The edit fields of the two lists take typing, but only a pick from the list
// or an arrow key chooses an item: typing, Return and leaving the field choose
// nothing, even when the field holds the text of an item (as the solids' field
// does at start: "  Sughero     ps   0.3").
#include "Form1Fixture.h"

#include "platform/qt/ComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <vector>
#include "platform/qt/Widgets.h"

using qtforms::qt;

using qtforms::ComboBox;

namespace {
class ListEditField : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        qt(window.get())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt(window.get())));
        for (ComboBox* list : {qt(window->Ctiposolido), qt(window->tipol)})
            spies.push_back(std::make_unique<QSignalSpy>(list, &QComboBox::currentIndexChanged));
    }

    void typeInto(ComboBox* list, const QString& text)
    {
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton, {}, QPoint(20, list->lineEdit()->height() / 2));
        ASSERT_TRUE(list->lineEdit()->hasFocus());
        QTest::keyClicks(list->lineEdit(), text);
    }

    std::vector<std::unique_ptr<QSignalSpy>> spies;
};
}  // namespace

TEST_F(ListEditField, ReturnInTheSolidsFieldChoosesNothing)
{
    typeInto(qt(window->Ctiposolido), QString());
    QTest::keyClick(qt(window->Ctiposolido)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(qt(window->Ctiposolido)->currentIndex(), -1);
    EXPECT_EQ(spies[0]->count(), 0) << "the solids' click handler ran on Return in the edit field";
}

TEST_F(ListEditField, LeavingTheSolidsFieldChoosesNothing)
{
    typeInto(qt(window->Ctiposolido), QString());
    QTest::mouseClick(qt(window->tipol)->lineEdit(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(qt(window->Ctiposolido)->currentIndex(), -1);
    EXPECT_EQ(spies[0]->count(), 0) << "the solids' click handler ran when the focus left the edit field";
    EXPECT_TRUE(qt(window->tipol)->lineEdit()->hasFocus()) << "the click on the liquids' field lost its focus";
}

TEST_F(ListEditField, TypingAnItemsTextChoosesNothing)
{
    qt(window->tipol)->lineEdit()->clear();
    typeInto(qt(window->tipol), QStringLiteral("  Acqua marina  ps   1.3"));
    QTest::keyClick(qt(window->tipol)->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(qt(window->Ctiposolido)->lineEdit(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(qt(window->tipol)->currentIndex(), -1);
    EXPECT_EQ(spies[1]->count(), 0) << "typing an item's text chose it";
}
