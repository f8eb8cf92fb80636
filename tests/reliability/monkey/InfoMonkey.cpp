#include "monkey/InfoMonkey.h"

#include "info/TArchimede.h"
#include "mainwindow/TForm1.h"
#include "monkey/MonkeyHands.h"
#include "platform/qt/Widgets.h"
#include "shared/WindowReferences.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using qtforms::qt;

namespace {
// What input could change on the simulation window.
struct Form1Inputs {
    int position, solid, liquid, interval, horizontal, vertical;
    QString solidText, liquidText;
    sim::Integer ultimay, direzione;
    bool notice;
    QWidget* focus;
    bool operator==(const Form1Inputs&) const = default;
};

Form1Inputs inputsOf(const TForm1* f)
{
    return {qt(f->BARRA)->value(),
            qt(f->Ctiposolido)->currentIndex(),
            qt(f->tipol)->currentIndex(),
            f->state().timerInterval,
            qt(f)->scroller()->horizontalScrollBar()->value(),
            qt(f)->scroller()->verticalScrollBar()->value(),
            qt(f->Ctiposolido)->currentText(),
            qt(f->tipol)->currentText(),
            f->state().ultimay,
            f->state().direzione,
            qt(f->Memo2)->isHidden(),
            qt(f)->focusWidget()};
}
}  // namespace

void InfoMonkey::act()
{
    static constexpr WeightedAction<InfoMonkey> actions[] = {
        {300, &InfoMonkey::step},
        {200, &InfoMonkey::typeIntoText},
        {60, &InfoMonkey::anyKey},
        {40, &InfoMonkey::clickChiudi},
        {10, &InfoMonkey::focusChiudiThenKey},
        {15, &InfoMonkey::escape},
        {8, &InfoMonkey::closeFromTheFrame},
        {80, &InfoMonkey::inputBeneath},
        {30, &InfoMonkey::clickSomewhere},
        {8, &InfoMonkey::rightClickInText},
        {20, &InfoMonkey::wheelInText},
    };
    hands_.pick(*this, actions);
}

void InfoMonkey::step()
{
    hands_.doing("step under the information window");
    hands_.tick();
}

void InfoMonkey::typeIntoText()
{
    hands_.doing("type into the information text");
    if (QApplication::focusWidget() != qt(Archimede->Memo1) && hands_.reachable(qt(Archimede->Memo1)))
        hands_.input.click(hands_.insideVisible(qt(Archimede->Memo1)));
    for (int i = hands_.random.between(1, 10); i > 0 && !QApplication::activePopupWidget(); --i)
        hands_.anyKey(hands_.random.chance(800));
}

void InfoMonkey::anyKey() { hands_.anyKey(false); }

void InfoMonkey::clickChiudi()
{
    // Above 96 dpi the controls grow inside a window that does not: chiudi may lie outside it.
    if (!hands_.reachable(qt(Archimede->Button1)))
        return;
    hands_.doing("click on chiudi");
    hands_.input.click(hands_.insideVisible(qt(Archimede->Button1)));
    hands_.expect(MonkeyHands::Expect::InfoClosed);
    hands_.count("info closed by chiudi");
}

void InfoMonkey::focusChiudiThenKey()
{
    if (!hands_.reachable(qt(Archimede->Button1)))
        return;
    hands_.doing("focus on chiudi, then a key");
    const QPoint at = hands_.insideVisible(qt(Archimede->Button1));
    hands_.input.press(at, Qt::LeftButton);
    hands_.input.move(at + QPoint(0, 80));
    hands_.input.release(at + QPoint(0, 80), Qt::LeftButton);
    if (QApplication::focusWidget() == qt(Archimede->Button1)) {
        const bool space = hands_.random.chance(500);
        hands_.doing(space ? "Space on chiudi" : "Return on chiudi");
        hands_.keys(space ? Qt::Key_Space : Qt::Key_Return);
        hands_.expect(MonkeyHands::Expect::InfoClosed);
        hands_.count(space ? "info closed by Space on chiudi" : "info closed by Return on chiudi");
    }
}

void InfoMonkey::escape()
{
    hands_.doing("Escape on the information window");
    hands_.keys(Qt::Key_Escape);
    hands_.expect(MonkeyHands::Expect::InfoOpen);
}

void InfoMonkey::closeFromTheFrame()
{
    hands_.doing("close the information window from its frame");
    hands_.input.closeWindow(qt(Archimede));
    hands_.expect(MonkeyHands::Expect::InfoClosed);
    hands_.count("info closed from the frame");
}

// The simulation window under the open information window takes no input at all.
void InfoMonkey::inputBeneath()
{
    TForm1* f = Form1;
    SeededRandom& random = hands_.random;
    QPoint at;
    for (int tries = 0; tries < 20; ++tries) {
        at = hands_.inside(qt(f));
        if (!qt(Archimede)->frameGeometry().contains(at))
            break;
    }
    if (qt(Archimede)->frameGeometry().contains(at))
        return;
    const Form1Inputs before = inputsOf(f);
    QWidget* targets[] = {qt(f->Solido), qt(f->Label5), qt(f->BARRA), qt(f->Ctiposolido), qt(f->tipol), qt(f->SpeedButton1)};
    QWidget* target = targets[random.below(6)];
    if (hands_.reachable(target) && random.chance(700)) {
        const QPoint p = hands_.inside(target);
        if (!qt(Archimede)->frameGeometry().contains(p))
            at = p;
    }
    hands_.doing("input to the simulation window under the information window");
    switch (random.below(4)) {
    case 0:
        hands_.input.click(at);
        break;
    case 1:
        hands_.input.move(at);
        hands_.input.move(at + QPoint(0, 4));
        break;
    case 2:
        hands_.input.click(at, Qt::RightButton);
        break;
    default:
        hands_.input.press(at, Qt::LeftButton);
        hands_.input.move(at + QPoint(0, -10));
        hands_.input.release(at + QPoint(0, -10), Qt::LeftButton);
        break;
    }
    if (!hands_.finished && !(inputsOf(f) == before))
        hands_.fail("input reached the simulation window while the information window was open");
}

void InfoMonkey::clickSomewhere() { hands_.clickSomewhere(qt(Archimede)); }

void InfoMonkey::rightClickInText()
{
    hands_.doing("right click in the information text");
    hands_.input.click(hands_.inside(qt(Archimede->Memo1)), Qt::RightButton);
}

void InfoMonkey::wheelInText()
{
    hands_.doing("wheel in the information text");
    hands_.input.wheel(hands_.inside(qt(Archimede->Memo1)), hands_.notch());
}
