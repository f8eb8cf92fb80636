#pragma once

#include "platform/forms/ScrollBar.h"
#include "platform/qt/ControlWidget.h"

#include <QScrollBar>

namespace qtforms {

// The interface's scroll bar: the toolkit's behaviour, drawn by itself as an
// up-down stepper, with a ring around its edge while it has the keyboard focus.
// A screen reader reads its reading, not its position.
class ScrollBar : public ControlWidget<QScrollBar, forms::ScrollBar> {
public:
    explicit ScrollBar(QWidget* parent);

    void setRange(int minimum, int maximum) override { QScrollBar::setRange(minimum, maximum); }
    void setPosition(int position) override { setValue(position); }
    int position() const override { return value(); }
    void setReadingReversed(bool on) override { reversed_ = on; }
    // What a screen reader is told the bar stands at, and the range of it.
    int reading() const;
    int readingMinimum() const { return 0; }
    int readingMaximum() const { return maximum() - minimum(); }
    void setReading(int reading);
    // Moves the reading one step up or down, as an arrow key would move it.
    void stepReading(bool up);

    static constexpr int focusRingWidth = 1;
    static constexpr int outlineDarkening = 140;   // percent, as QColor::darker takes it

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool reversed_ = false;
};

}  // namespace qtforms
