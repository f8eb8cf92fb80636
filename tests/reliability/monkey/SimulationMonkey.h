#pragma once

#include <QPoint>

class MonkeyHands;
namespace qtforms {
class ComboBox;
}  // namespace qtforms

// The pupil on the simulation window: steps and waits, the solid under the
// pointer and dragged, the two lists, BARRA, keys, clicks and wheels anywhere
// but on Uscita, the hints, the notice, scrolling, and the label that opens
// the information window.
class SimulationMonkey {
public:
    explicit SimulationMonkey(MonkeyHands& hands) : hands_(hands) {}

    void act();

private:
    void step();
    void wait();
    void solidMoves();
    void solidDrag();
    void solidList();
    void liquidList();
    void barra();
    void anyKey();
    void openInfo();
    void pressOnLabelReleaseElsewhere();
    void clickOnTheNotice();
    void clickSomewhere();
    void wheel();
    void restOnAHint();
    void pressOnExitReleaseElsewhere();
    void scroll();

    // On the list in combo_.
    void list(qtforms::ComboBox* combo);
    QPoint arrow();
    QPoint edit();
    void openList();
    void typeIntoList();
    void wheelOnList();
    void pressArrowReleaseOnItem();
    void keysOnList();
    void rightClickOnList();
    void doubleClickOnList();

    // On BARRA.
    void clickBarra();
    void dragBarra();
    void wheelBarra();
    void keysOnBarra();

    MonkeyHands& hands_;
    qtforms::ComboBox* combo_ = nullptr;
    // Where the pointer walks over the solid, in its own coordinates.
    int walkX_ = 20, walkY_ = 40, walkStep_ = 1;
};
