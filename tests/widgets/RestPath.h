#pragma once

#include <QJsonArray>

class TForm1;

// Every material in every liquid brought to rest by the keyboard alone, along
// one fixed path that the browser suite takes on the page too: a floating rest
// depends on where the solid was released and what it was before, so the two
// editions can only be compared after the same inputs in the same order.
// Per liquid: the cork through the open list (from the last material, ice),
// then the liquid, then each further material with the arrow key; every input
// waits for the rest of the one before. Each rest is a row of what the window
// shows: every readout the step or a choice writes, the solid's spoken state,
// and the boxes of the shapes that move.
class RestPath {
public:
    static constexpr int materials = 10;
    static constexpr int liquids = 7;

    explicit RestPath(TForm1& window) : window_(window) {}
    QJsonArray walk();

private:
    void key(int key, bool shift = false, bool alt = false);
    void toRest();
    QJsonObject row() const;

    TForm1& window_;
};
