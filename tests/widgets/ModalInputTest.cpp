#include "Form1Fixture.h"
#include "info/TArchimede.h"
#include "platform/qt/Memo.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

// The information window run modally over the simulation window, with input
// sent as the window system sends it: to a window, then to its controls. Keys
// sent to the simulation window stand for a compositor that leaves the
// keyboard on the full-screen owner (sway).
class InformationOverSimulation : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        info = std::make_unique<TArchimede>();
        Archimede = info.get();
        info->create();
    }
    void TearDown() override
    {
        Archimede = nullptr;
        info.reset();
        Form1Test::TearDown();
    }

    // Runs the information window over the simulation window; `during` acts once
    // it shows, then the run ends.
    void whileOpen(const std::function<void()>& during)
    {
        QTimer::singleShot(50, qt(info.get()), [this, during] {
            during();
            info->setModalResult(TArchimede::mrCancel);
        });
        bool ended = false;
        info->showModal(window.get(), [&ended](int) { ended = true; });
        EXPECT_TRUE(ended);
    }
    QWindow* simulation() const { return widget()->windowHandle(); }
    QScrollBar* bar() const { return static_cast<QScrollBar*>(qtforms::widgetOf(window->BARRA)); }
    QString firstLine() const { return qt(info->Memo1)->shownLines().value(0); }

    std::unique_ptr<TArchimede> info;
};

TEST_F(InformationOverSimulation, TheOwnerTakesNoClickWheelOrKey)
{
    bar()->setFocus();
    // Each of them would move the bar up from where it starts.
    const int position = bar()->value();
    whileOpen([this, position] {
        const QPoint arrow(bar()->width() / 2, 4);
        QTest::mouseClick(simulation(), Qt::LeftButton, Qt::NoModifier, bar()->mapTo(widget(), arrow));
        QWidget* list = qtforms::widgetOf(window->Ctiposolido);
        QTest::mouseClick(simulation(), Qt::LeftButton, Qt::NoModifier, list->mapTo(widget(), list->rect().center()));
        QWheelEvent wheel(QPointF(arrow), QPointF(bar()->mapToGlobal(arrow)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::sendEvent(bar(), &wheel);
        QTest::keyClick(bar(), Qt::Key_Up);
        EXPECT_EQ(bar()->value(), position);
        EXPECT_EQ(widget()->focusWidget(), bar());
        EXPECT_FALSE(QApplication::activePopupWidget());
    });
    // Closed, the simulation window takes its input again.
    widget()->activateWindow();
    QTest::keyClick(simulation(), Qt::Key_Up);
    EXPECT_NE(bar()->value(), position);
}

TEST_F(InformationOverSimulation, KeysLeftOnTheOwnerReachTheInformationWindow)
{
    bar()->setFocus();
    const int position = bar()->value();
    whileOpen([this, position] {
        // At the first opening they go to the text box, which would take the
        // focus first; Tab moves on to "chiudi", whose space bar closes the window.
        QTest::keyClick(simulation(), 'x');
        EXPECT_EQ(firstLine(), "xARCHIMEDE");
        QTest::keyClick(simulation(), Qt::Key_Backspace);
        QTest::keyClick(simulation(), Qt::Key_Tab);
        EXPECT_EQ(qt(info.get())->focusWidget(), qtforms::widgetOf(info->Button1));
        EXPECT_EQ(bar()->value(), position);
        QTest::keyClick(simulation(), Qt::Key_Space);
        EXPECT_EQ(info->modalResult(), TArchimede::mrCancel) << "the space bar on chiudi did not close the window";
    });
    EXPECT_EQ(firstLine(), "ARCHIMEDE");
    EXPECT_EQ(bar()->value(), position);
    EXPECT_EQ(widget()->focusWidget(), bar());
}
