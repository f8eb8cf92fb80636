#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

// A frameless full-screen grey window with one box that, after a key press,
// falls a pixel every 10 ms from the top of the tank to its bottom and stops:
// the least an animated window costs per step, and at rest.
class FloorStage : public QWidget {
public:
    // Where the simulation window draws its solid, so the same probe reads both.
    static constexpr int panelLeft = 240, panelTop = 42;
    static constexpr int boxLeft = 30, boxWidth = 55, boxHeight = 81;
    static constexpr int firstTop = 30, lastTop = 232;
    static constexpr int stepInterval = 10;

    FloorStage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect box() const;
    void step();

    QTimer timer_;
    int top_ = firstTop;
};
