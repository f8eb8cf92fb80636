#pragma once

#include "platform/forms/Shape.h"
#include "platform/qt/ControlWidget.h"

#include <QRegion>
#include <QWidget>

namespace qtforms {

// The interface's shape, painted pixel by pixel in its pen mode.
class Shape : public ControlWidget<QWidget, forms::Shape> {
public:
    Shape(QWidget* parent, const Style& style);

    void setPenWidth(int width) override;
    int penWidth() const override { return style_.penWidth; }
    // A negative height draws nothing. Only the pixels whose part of the
    // figure changes are painted again, with everything above and beneath them.
    void setBounds(const forms::Rect& box) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The pixels the pen and the brush cover with the box at a place in the
    // parent, in the parent's coordinates.
    struct Figure {
        QRegion pen;
        QRegion brush;
    };
    Figure figureAt(const QRect& place) const;
    // The figure where the shape is, made again only when its place, its
    // place in the window or its pen has changed.
    const Figure& figure() const;

    Style style_;
    mutable Figure figure_;
    struct FigureKey {
        QRect place;
        QPoint inWindow;
        int penWidth = -1;
    };
    mutable FigureKey figureKey_;
    // The last move, and the pixels it changed from the box's old corner.
    struct MoveKey {
        QSize size;
        int penWidth = -1;
        QPoint by;
        bool operator==(const MoveKey&) const = default;
    };
    MoveKey lastMove_;
    QRegion lastMoveChange_;
};

}  // namespace qtforms
