// The edit fields of the two lists take typing, but only a pick from the list
// or an arrow key chooses an item: typing, Return and leaving the field choose
// nothing, even when the field holds the text of an item (as the solids' field
// does at start: "  Sughero     ps   0.3").
#include "app/WindowReferences.h"
#include "mainwindow/TForm1.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/Timer.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ListEditField : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm1>();
        Form1 = window.get();
        window->create();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (ComboBox* list : {window->Ctiposolido, window->tipol})
            spies.push_back(std::make_unique<QSignalSpy>(list, &QComboBox::currentIndexChanged));
    }
    void TearDown() override { Form1 = nullptr; }

    void typeInto(ComboBox* list, const QString& text)
    {
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton, {}, QPoint(20, list->lineEdit()->height() / 2));
        ASSERT_TRUE(list->lineEdit()->hasFocus());
        QTest::keyClicks(list->lineEdit(), text);
    }

    std::unique_ptr<TForm1> window;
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

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RELIABILITY_SCREEN);
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}
