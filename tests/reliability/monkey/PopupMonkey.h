#pragma once

class MonkeyHands;

// The pupil on an open popup, a list or a context menu of either window:
// items, moves, wheels and keys in it, and clicks outside that close it.
class PopupMonkey {
public:
    explicit PopupMonkey(MonkeyHands& hands) : hands_(hands) {}

    void act();

private:
    void clickAnItem();
    void move();
    void wheel();
    void key();
    void clickOutside();

    MonkeyHands& hands_;
};
