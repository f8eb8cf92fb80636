// What the simulation window tells assistive technology, read in-process
// through the toolkit's accessibility interfaces: the bar's value is the cavity
// either way round, readouts read trimmed, the solid's rest is announced with
// the experiment it ends, a hidden window's events stop short of a reader, and
// the label's press action runs only once the reader's call has returned. (The
// offscreen platform has no bridge, and the toolkit tells no one of an event
// while none is active: the events themselves, how often they come and that a
// hidden window sends none, are checked through AT-SPI and Orca, in the
// accessibility tests.)
#include "Form1Fixture.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/AccessibleEventGate.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/FormWidget.h"
#include "platform/qt/ComboBox.h"
#include "platform/qt/Label.h"
#include "platform/qt/ScrollBar.h"
#include "platform/qt/Shape.h"
#include "platform/qt/SpeedButton.h"
#include "platform/forms/Timer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include "platform/qt/Widgets.h"

using qtforms::qt;

namespace {
class Accessible : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        window->Timer1->setInterval(0);
    }
    static QAccessibleInterface* of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
    // Steps the model until it stops its timer, as the timer would.
    void runToRest()
    {
        for (int i = 0; i < 2000 && window->state().timerInterval != 0; ++i)
            window->Timer1Timer();
        ASSERT_EQ(window->state().timerInterval, 0);
    }
    // What the window's notification for readers says now.
    QString announcement() const
    {
        QAccessibleInterface* frame = of(qt(window.get()));
        for (int i = 0; i < frame->childCount(); ++i)
            if (frame->child(i)->role() == QAccessible::Notification)
                return frame->child(i)->text(QAccessible::Name);
        return "(no notification)";
    }
};
}  // namespace

TEST_F(Accessible, TheBarReadsTheCavityAndSetsItBack)
{
    QAccessibleInterface* bar = of(qt(window->BARRA));
    ASSERT_TRUE(bar && bar->valueInterface());
    EXPECT_EQ(bar->text(QAccessible::Name), QString::fromUtf8("Cavit\u00e0"));
    const struct {
        int position;
        int cavity;
    } cases[] = {{80, 0}, {79, 1}, {1, 79}};
    for (const auto& c : cases) {
        qt(window->BARRA)->setValue(c.position);
        EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), c.cavity) << c.position;
        EXPECT_EQ(bar->text(QAccessible::Value), qt(window->volvuoto)->captionText()) << c.position;
    }
    EXPECT_EQ(bar->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 79);
    bar->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(qt(window->BARRA)->value(), 50);
    EXPECT_EQ(qt(window->volvuoto)->caption(), "30");
    // "Increase" opens the cavity by one, as the arrow up does; never past the ends.
    bar->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(qt(window->volvuoto)->caption(), "31");
    bar->valueInterface()->setCurrentValue(0);
    bar->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(qt(window->BARRA)->value(), 80);
}

TEST_F(Accessible, ReadoutsReadTheirTextTrimmed)
{
    QAccessibleInterface* weight = of(qt(window->PESOINFO));
    ASSERT_TRUE(weight && weight->textInterface());
    EXPECT_EQ(weight->role(), QAccessible::StaticText);
    EXPECT_EQ(weight->text(QAccessible::Name), "Forza peso");
    EXPECT_EQ(weight->text(QAccessible::Value), "24.00");
    qt(window->Ctiposolido)->setCurrentIndex(4);
    EXPECT_EQ(weight->textInterface()->text(0, -1), "624.00");
    EXPECT_EQ(weight->textInterface()->characterCount(), 6);
    // The line under the tank is clipped away whole: a reader does not see it either.
    EXPECT_TRUE(of(qt(window->control("Shape1")))->state().invisible);
    EXPECT_FALSE(of(qt(window->Solido))->state().invisible);
}

TEST_F(Accessible, TheSolidAnnouncesWhereItComesToRest)
{
    const QString cork = QString::fromUtf8(
        "Sughero in acqua: il solido galleggia. Forza peso 24,00, spinta di Archimede 24,00, volume immerso 24,00 su 80.");
    EXPECT_EQ(announcement(), "");
    runToRest();
    EXPECT_EQ(announcement(), cork);
    EXPECT_EQ(of(qt(window->Solido))->text(QAccessible::Description), announcement());
    qt(window->Ctiposolido)->setCurrentIndex(4);
    EXPECT_EQ(of(qt(window->Solido))->text(QAccessible::Description), "Il solido si muove.");
    EXPECT_EQ(announcement(), cork) << "announced while moving";
    runToRest();
    EXPECT_EQ(announcement(), QString::fromUtf8("Ferro in acqua: il solido \u00e8 sul fondo. Forza peso 624,00, "
                                                "spinta di Archimede 80,00, la bilancia segna 544,00."));
    // The screen keeps its own texts.
    EXPECT_EQ(of(qt(window->bilancia))->text(QAccessible::Value), "Peso: 544.00");
    EXPECT_EQ(of(qt(window->PESOINFO))->text(QAccessible::Value), "624.00");
}

// After a choice the pupil hears the new solid or liquid named, with the state
// and the forces the window shows, each number with a decimal comma.
TEST_F(Accessible, TheAnnouncementAfterAChoiceNamesTheExperiment)
{
    const struct {
        int solid, liquid;
        const char* heard;
    } cases[] = {
        {1, -1, "Cera in acqua: il solido galleggia. Forza peso 64,00, spinta di Archimede 64,00, "
                "volume immerso 64,00 su 80."},
        {4, 4, "Ferro in mercurio: il solido galleggia. Forza peso 624,00, spinta di Archimede 624,00, "
               "volume immerso 45,88 su 80."},
        {5, 6, "Oro in glicerina: il solido \u00e8 sul fondo. Forza peso 1560,00, spinta di Archimede 100,80, "
               "la bilancia segna 1459,20."},
        {7, 5, "Legno in olio d'oliva: il solido galleggia. Forza peso 56,00, spinta di Archimede 56,00, "
               "volume immerso 61,54 su 80."},
    };
    for (const auto& c : cases) {
        if (c.liquid >= 0) {
            qt(window->tipol)->setCurrentIndex(c.liquid);
            runToRest();
        }
        qt(window->Ctiposolido)->setCurrentIndex(c.solid);
        runToRest();
        EXPECT_EQ(announcement(), QString::fromUtf8(c.heard)) << c.solid << " " << c.liquid;
    }
}

// A reader keeps what it learns of a control, and the toolkit never tells it
// that a control of a shown window is visible: a hidden window's events must
// not reach it, but for its hiding; and the notice speaks only when it announces.
TEST_F(Accessible, AHiddenWindowTellsAReaderNothingButItsHiding)
{
    QWidget* readout = qt(window->PESOINFO);
    QWidget* notice = widget()->announcer();
    ASSERT_TRUE(notice);
    const struct {
        bool shown;
        QWidget* source;
        QAccessible::Event type;
        bool told;
    } cases[] = {
        {true, readout, QAccessible::TextUpdated, true},
        {true, widget(), QAccessible::ObjectShow, true},
        {true, notice, QAccessible::ObjectShow, false},
        {false, readout, QAccessible::TextUpdated, false},
        {false, readout, QAccessible::NameChanged, false},
        {false, readout, QAccessible::ObjectHide, true},
        {false, widget(), QAccessible::ObjectHide, true},
        {false, notice, QAccessible::ObjectShow, false},
    };
    for (const auto& c : cases) {
        widget()->setVisible(c.shown);
        const QAccessibleEvent event(c.source, c.type);
        EXPECT_EQ(qtforms::AccessibleEventGate::lets(event), c.told)
            << c.source->accessibleName().toStdString() << " " << c.type << (c.shown ? " shown" : " hidden");
    }
}

TEST_F(Accessible, TheLabelsPressRunsAfterTheReadersCall)
{
    QAccessibleInterface* label = of(qt(window->Label5));
    ASSERT_TRUE(label && label->actionInterface());
    EXPECT_EQ(label->role(), QAccessible::Button);
    ASSERT_TRUE(label->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Swap the handler's window for a probe: the real one would run modally.
    bool opened = false;
    qtforms::Accessibility::setPressAction(qt(window->Label5), [&opened] { opened = true; });
    label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(opened) << "the action ran inside the reader's call";
    QTest::qWait(20);
    EXPECT_TRUE(opened);
}
