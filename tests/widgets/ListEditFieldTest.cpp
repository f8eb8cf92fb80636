// The edit fields of the two lists take typing, but only a pick from the list
// or an arrow key chooses an item: typing, Return and leaving the field choose
// nothing, even when the field holds the text of an item (as the solids' field
// does at start: "  Sughero     ps   0.3").
#include "Form1Fixture.h"

#include "platform/qt/ComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <vector>

using qtforms::ComboBox;

namespace {
class ListEditField : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        QApplication::setActiveWindow(window.get());
        for (ComboBox* list : {window->Ctiposolido, window->tipol})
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
    typeInto(window->Ctiposolido, QString());
    QTest::keyClick(window->Ctiposolido->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window->Ctiposolido->currentIndex(), -1);
    EXPECT_EQ(spies[0]->count(), 0) << "the solids' click handler ran on Return in the edit field";
}

TEST_F(ListEditField, LeavingTheSolidsFieldChoosesNothing)
{
    typeInto(window->Ctiposolido, QString());
    QTest::mouseClick(window->tipol->lineEdit(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(window->Ctiposolido->currentIndex(), -1);
    EXPECT_EQ(spies[0]->count(), 0) << "the solids' click handler ran when the focus left the edit field";
    EXPECT_TRUE(window->tipol->lineEdit()->hasFocus()) << "the click on the liquids' field lost its focus";
}

TEST_F(ListEditField, TypingAnItemsTextChoosesNothing)
{
    window->tipol->lineEdit()->clear();
    typeInto(window->tipol, QStringLiteral("  Acqua marina  ps   1.3"));
    QTest::keyClick(window->tipol->lineEdit(), Qt::Key_Return);
    QTest::mouseClick(window->Ctiposolido->lineEdit(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(window->tipol->currentIndex(), -1);
    EXPECT_EQ(spies[1]->count(), 0) << "typing an item's text chose it";
}
