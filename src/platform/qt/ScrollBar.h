#pragma once

#include <QScrollBar>

namespace qtforms {

// A scroll bar that shows where the keyboard focus is, with a ring around its
// edge, and otherwise draws as the toolkit's. What it stands for may run
// against its position: with a reversed reading, maximum − position.
class ScrollBar : public QScrollBar {
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

    void setReadingReversed(bool on) { reversed_ = on; }
    // What a screen reader is told the bar stands at, and the range of it.
    int reading() const;
    int readingMinimum() const { return 0; }
    int readingMaximum() const { return maximum() - minimum(); }
    void setReading(int reading);
    // Moves the reading one step up or down, as an arrow key would move it.
    void stepReading(bool up);

    static constexpr int focusRingWidth = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reversed_ = false;
};

}  // namespace qtforms
