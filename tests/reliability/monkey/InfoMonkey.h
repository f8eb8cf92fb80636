#pragma once

class MonkeyHands;

// The pupil on the open information window: typing into its text, closing it
// by chiudi, keys on chiudi or its frame, Escape that must not close it, and
// input to the simulation window beneath, which must reach nothing.
class InfoMonkey {
public:
    explicit InfoMonkey(MonkeyHands& hands) : hands_(hands) {}

    void act();

private:
    void step();
    void typeIntoText();
    void anyKey();
    void clickChiudi();
    void focusChiudiThenKey();
    void escape();
    void closeFromTheFrame();
    void inputBeneath();
    void clickSomewhere();
    void rightClickInText();
    void wheelInText();

    MonkeyHands& hands_;
};
