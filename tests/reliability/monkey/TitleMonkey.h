#pragma once

class MonkeyHands;

// The pupil on the title screen: whatever is not a left click or a typed
// character leaves it there, for a drawn number of actions; then one of
// those hands over.
class TitleMonkey {
public:
    explicit TitleMonkey(MonkeyHands& hands) : hands_(hands) {}

    // Draws how long the pupil stays on the title.
    void start();
    // The title is left at the next action.
    void stayNoLonger() { staying_ = 0; }
    // One action; true when it was a gesture that must have handed over.
    bool act();
    bool handOverSent() const { return handOverSent_; }

private:
    void step();
    void move();
    void otherButton();
    void wheel();
    void keyThatTypesNothing();
    void clickTheKeyButton();
    void leftClick();
    void doubleClick();
    void typedCharacter();

    MonkeyHands& hands_;
    long staying_ = 0;
    bool handOverSent_ = false;
};
