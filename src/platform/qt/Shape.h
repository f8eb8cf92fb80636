#pragma once

#include "platform/forms/Shape.h"
#include "platform/qt/ControlWidget.h"

#include <QWidget>

namespace qtforms {

// The interface's shape, painted pixel by pixel in its pen mode.
class Shape : public ControlWidget<QWidget, forms::Shape> {
public:
    Shape(QWidget* parent, const Style& style);

    void setPenWidth(int width) override;
    int penWidth() const override { return style_.penWidth; }
    // A negative height draws nothing.
    void setBounds(const forms::Rect& box) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Style style_;
};

}  // namespace qtforms
