#include "monkey/SimulationMonkey.h"

#include "mainwindow/TForm1.h"
#include "monkey/MonkeyHands.h"
#include "platform/qt/Widgets.h"
#include "shared/WindowReferences.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

using qtforms::ComboBox;
using qtforms::qt;

void SimulationMonkey::act()
{
    static constexpr WeightedAction<SimulationMonkey> actions[] = {
        {350, &SimulationMonkey::step},
        {200, &SimulationMonkey::solidMoves},
        {50, &SimulationMonkey::solidDrag},
        {40, &SimulationMonkey::solidList},
        {40, &SimulationMonkey::liquidList},
        {80, &SimulationMonkey::barra},
        {80, &SimulationMonkey::anyKey},
        {6, &SimulationMonkey::openInfo},
        {4, &SimulationMonkey::pressOnLabelReleaseElsewhere},
        {3, &SimulationMonkey::clickOnTheNotice},
        {30, &SimulationMonkey::clickSomewhere},
        {20, &SimulationMonkey::wheel},
        {10, &SimulationMonkey::restOnAHint},
        {5, &SimulationMonkey::pressOnExitReleaseElsewhere},
        {15, &SimulationMonkey::scroll},
        {25, &SimulationMonkey::wait},
    };
    hands_.pick(*this, actions);
}

void SimulationMonkey::step()
{
    hands_.doing("step");
    hands_.tick();
}

void SimulationMonkey::wait()
{
    // On the clock a turn takes 10 ms: shorter waits, or a run would be mostly waiting.
    SeededRandom& random = hands_.random;
    hands_.waiting = hands_.settings.seededTicks ? (random.chance(300) ? 400 : random.between(10, 120))
                                                 : random.between(2, 20);
}

void SimulationMonkey::solidMoves()
{
    TForm1* f = Form1;
    SeededRandom& random = hands_.random;
    hands_.doing("pointer over the solid");
    const int moves = random.between(1, 8);
    const bool held = random.chance(200);
    if (random.chance(300)) {
        // The grip band runs from x 3 to 49: its edges, and the columns just outside.
        const int edges[] = {1, 2, 3, 4, 48, 49, 50, 51, -3, 56};
        walkX_ = edges[random.below(10)];
    } else if (random.chance(300)) {
        walkX_ = random.between(-8, 62);
    }
    if (random.chance(200))
        walkStep_ = -walkStep_;
    if (held)
        hands_.input.press(hands_.global(qt(f->Solido), QPoint(walkX_, walkY_)), Qt::LeftButton);
    for (int i = 0; i < moves; ++i) {
        walkY_ += walkStep_ * random.between(0, 6);
        if (walkY_ < -12 || walkY_ > 92) {
            walkStep_ = -walkStep_;
            walkY_ = std::clamp(walkY_, -12, 92);
        }
        if (random.chance(100))
            walkX_ += random.between(-3, 3);
        hands_.input.move(hands_.global(qt(f->Solido), QPoint(walkX_, walkY_)));
        if (random.chance(300))
            hands_.tick();
    }
    if (held)
        hands_.input.release(hands_.global(qt(f->Solido), QPoint(walkX_, walkY_)), Qt::LeftButton);
}

void SimulationMonkey::solidDrag()
{
    TForm1* f = Form1;
    SeededRandom& random = hands_.random;
    const bool down = random.chance(500);
    hands_.doing(down ? "drag the solid down" : "drag the solid up");
    QPoint at = hands_.global(qt(f->Solido), QPoint(random.between(3, 49), random.between(5, 75)));
    const bool withButton = random.chance(500);
    if (withButton)
        hands_.input.press(at, Qt::LeftButton);
    const int moves = random.between(3, 12);
    for (int i = 0; i < moves; ++i) {
        at.ry() += (down ? 1 : -1) * random.between(1, 5);
        hands_.input.move(at);
        if (random.chance(500))
            hands_.tick();
    }
    if (withButton)
        hands_.input.release(at, Qt::LeftButton);
}

void SimulationMonkey::solidList() { list(qt(Form1->Ctiposolido)); }

void SimulationMonkey::liquidList() { list(qt(Form1->tipol)); }

void SimulationMonkey::anyKey() { hands_.anyKey(false); }

void SimulationMonkey::openInfo()
{
    QWidget* label = qt(Form1->Label5);
    if (!hands_.reachable(label))
        return;
    const QPoint at = hands_.insideVisible(label);
    if (InputInjector::windowAt(at) != qt(Form1) || qt(Form1)->childAt(qt(Form1)->mapFromGlobal(at)) != label)
        return;   // under the notice
    hands_.doing("click on SPINTA DI ARCHIMEDE");
    const long before = hands_.infoOpenings();
    hands_.input.click(at);
    if (!hands_.finished && hands_.infoOpenings() == before)
        hands_.fail("a click on SPINTA DI ARCHIMEDE did not open the information window");
}

void SimulationMonkey::pressOnLabelReleaseElsewhere()
{
    hands_.doing("press on SPINTA DI ARCHIMEDE, release elsewhere");
    const QPoint at = hands_.inside(qt(Form1->Label5));
    hands_.input.press(at, Qt::LeftButton);
    hands_.input.move(at + QPoint(150, 60));
    hands_.input.release(at + QPoint(150, 60), Qt::LeftButton);
}

void SimulationMonkey::clickOnTheNotice()
{
    if (qt(Form1->Memo2)->isHidden())
        return;
    hands_.doing("click on the notice");
    hands_.input.click(hands_.inside(qt(Form1->Memo2)), hands_.random.chance(800) ? Qt::LeftButton : Qt::RightButton);
}

void SimulationMonkey::clickSomewhere() { hands_.clickSomewhere(qt(Form1)); }

void SimulationMonkey::wheel()
{
    SeededRandom& random = hands_.random;
    hands_.doing("wheel on the window");
    hands_.input.wheel(hands_.inside(qt(Form1)),
                       random.chance(700) ? hands_.notch() : QPoint(random.chance(500) ? 120 : -120, 0));
}

void SimulationMonkey::restOnAHint()
{
    TForm1* f = Form1;
    hands_.doing("rest on a control with a hint");
    QWidget* hinted[] = {qt(f->lbautore), qt(f->Label5), qt(f->bilancia)};
    QWidget* w = hinted[hands_.random.below(3)];
    if (hands_.reachable(w)) {
        hands_.input.move(hands_.inside(w));
        hands_.tick();
        hands_.input.move(hands_.inside(w));
    }
}

void SimulationMonkey::pressOnExitReleaseElsewhere()
{
    hands_.doing("press on Uscita, release elsewhere");
    const QPoint at = hands_.inside(qt(Form1->SpeedButton1));
    hands_.input.press(at, Qt::LeftButton);
    hands_.input.move(at + QPoint(-120, -40));
    hands_.input.release(at + QPoint(-120, -40), Qt::LeftButton);
}

void SimulationMonkey::scroll()
{
    QScrollArea* scroller = qt(Form1)->scroller();
    QScrollBar* bars[] = {scroller->horizontalScrollBar(), scroller->verticalScrollBar()};
    QScrollBar* bar = bars[hands_.random.below(2)];
    if (!bar->isVisible()) {
        hands_.doing("wheel over the content");
        hands_.input.wheel(hands_.inside(scroller->viewport()), hands_.notch());
        return;
    }
    hands_.doing("scroll the window");
    QPoint at = hands_.inside(bar);
    hands_.input.press(at, Qt::LeftButton);
    if (hands_.random.chance(500)) {
        at += QPoint(hands_.random.between(-200, 200), hands_.random.between(-200, 200));
        hands_.input.move(at);
    }
    hands_.input.release(at, Qt::LeftButton);
}

void SimulationMonkey::list(ComboBox* combo)
{
    if (!hands_.reachable(combo))
        return;
    combo_ = combo;
    static constexpr WeightedAction<SimulationMonkey> actions[] = {
        {30, &SimulationMonkey::openList},
        {15, &SimulationMonkey::typeIntoList},
        {15, &SimulationMonkey::wheelOnList},
        {10, &SimulationMonkey::pressArrowReleaseOnItem},
        {15, &SimulationMonkey::keysOnList},
        {5, &SimulationMonkey::rightClickOnList},
        {5, &SimulationMonkey::doubleClickOnList},
    };
    hands_.pick(*this, actions);
}

QPoint SimulationMonkey::arrow()
{
    SeededRandom& random = hands_.random;
    return hands_.global(combo_, QPoint(combo_->width() - random.between(2, 16), random.between(2, combo_->height() - 3)));
}

QPoint SimulationMonkey::edit()
{
    SeededRandom& random = hands_.random;
    return hands_.global(combo_, QPoint(random.between(2, combo_->width() - 24), random.between(2, combo_->height() - 3)));
}

void SimulationMonkey::openList()
{
    hands_.doing("open the list of " + combo_->objectName().toStdString());
    hands_.input.click(arrow());
    hands_.count("lists opened");
}

void SimulationMonkey::typeIntoList()
{
    hands_.doing("type into the edit field of " + combo_->objectName().toStdString());
    hands_.input.click(edit());
    for (int i = hands_.random.between(0, 4); i > 0; --i)
        hands_.anyKey(hands_.random.chance(700));
}

void SimulationMonkey::wheelOnList()
{
    hands_.doing("wheel on " + combo_->objectName().toStdString());
    hands_.input.wheel(hands_.random.chance(500) ? arrow() : edit(), hands_.notch());
}

void SimulationMonkey::pressArrowReleaseOnItem()
{
    hands_.doing("press on the arrow of " + combo_->objectName().toStdString() + ", release on an item");
    hands_.input.press(arrow(), Qt::LeftButton);
    QPoint at = hands_.global(combo_, QPoint(combo_->width() / 2, combo_->height() + hands_.random.between(0, 230)));
    hands_.input.move(at);
    hands_.input.release(at, Qt::LeftButton);
}

void SimulationMonkey::keysOnList()
{
    hands_.doing("keys on " + combo_->objectName().toStdString());
    hands_.input.click(edit());
    const int listKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                            Qt::Key_End, Qt::Key_Return, Qt::Key_F4, Qt::Key_Escape};
    for (int i = hands_.random.between(1, 4); i > 0; --i) {
        const int key = listKeys[hands_.random.below(9)];
        hands_.keys(key, key == Qt::Key_Down && hands_.random.chance(200) ? Qt::AltModifier : Qt::NoModifier);
        if (QApplication::activePopupWidget())
            break;
    }
}

void SimulationMonkey::rightClickOnList()
{
    hands_.doing("right click on the edit field of " + combo_->objectName().toStdString());
    hands_.input.click(edit(), Qt::RightButton);
}

void SimulationMonkey::doubleClickOnList()
{
    hands_.doing("double click on the edit field of " + combo_->objectName().toStdString());
    hands_.input.doubleClick(edit());
}

void SimulationMonkey::barra()
{
    if (!hands_.reachable(qt(Form1->BARRA)))
        return;
    static constexpr WeightedAction<SimulationMonkey> actions[] = {
        {35, &SimulationMonkey::clickBarra},
        {25, &SimulationMonkey::dragBarra},
        {15, &SimulationMonkey::wheelBarra},
        {20, &SimulationMonkey::keysOnBarra},
    };
    hands_.pick(*this, actions);
}

void SimulationMonkey::clickBarra()
{
    hands_.doing("click on BARRA");
    hands_.input.click(hands_.inside(qt(Form1->BARRA)));
}

void SimulationMonkey::dragBarra()
{
    SeededRandom& random = hands_.random;
    hands_.doing("drag on BARRA");
    QPoint at = hands_.inside(qt(Form1->BARRA));
    hands_.input.press(at, Qt::LeftButton);
    for (int i = random.between(1, 6); i > 0; --i) {
        at += QPoint(random.between(-20, 20), random.between(-40, 40));
        hands_.input.move(at);
        if (random.chance(300))
            hands_.tick();
    }
    hands_.input.release(at, Qt::LeftButton);
}

void SimulationMonkey::wheelBarra()
{
    hands_.doing("wheel on BARRA");
    hands_.input.wheel(hands_.inside(qt(Form1->BARRA)), hands_.notch());
}

void SimulationMonkey::keysOnBarra()
{
    hands_.doing("keys on BARRA");
    hands_.input.click(hands_.inside(qt(Form1->BARRA)));
    const int barKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    for (int i = hands_.random.between(1, 5); i > 0; --i)
        hands_.keys(barKeys[hands_.random.below(6)]);
}
