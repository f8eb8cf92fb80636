#pragma once

#include "platform/forms/Shape.h"
#include "platform/qt/ControlWidget.h"

#include <QRegion>
#include <QWidget>

class QPainter;

namespace qtforms {

class Panel;
class PixelSurface;

// The interface's shape, painted pixel by pixel in its pen mode.
//
// A shape on a panel is painted by the panel, beneath the panel's other
// controls, as a graphic control is painted by its parent: the toolkit's walk
// over a widget of its own cost more than the shape's few changed pixels, at
// every step of the animation. Its widget then stays hidden from the toolkit,
// which neither paints it nor finds it under the pointer; it keeps the box,
// the cursor and what a screen reader is told, and the panel hands it the
// pointer's moves. Anywhere else the shape is a widget that paints itself.
class Shape : public ControlWidget<QWidget, forms::Shape> {
public:
    Shape(QWidget* parent, const Style& style);

    void setPenWidth(int width) override;
    int penWidth() const override { return style_.penWidth; }
    // A negative height draws nothing. Only the pixels whose part of the
    // figure changes are painted again, with everything above and beneath them.
    void setBounds(const forms::Rect& box) override;
    void setVisible(bool visible) override;
    bool visible() const override;
    void bringToFront() override;
    void setCursor(int number) override;

    // Painted by its panel, which then calls these with boxes and regions in
    // the panel's coordinates.
    bool paintedByPanel() const { return panel_ != nullptr; }
    // Shown where its panel is.
    bool shownOnPanel() const;
    void paintOnPanel(PixelSurface& surface, const QRegion& region) const;
    void paintOnPanel(QPainter& painter, const QRegion& region) const;
    // The pointer moved over the shape, or anywhere while a press that began
    // on it lasts; `at` in the shape's own coordinates.
    void pointerMoved(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The parts of the figure inside a region of the parent's coordinates.
    template <class Fill>
    void paintFigure(const QRegion& region, Fill fill) const;
    // A rectangle with a solid one-pixel pen and a solid brush, whose change of box
    // can be told from the two boxes alone.
    bool plainRectangle() const;
    static QRegion plainRectangleChange(const QRect& was, const QRect& now, int pen);
    // Its pixels, in the parent's coordinates, to be painted again.
    void repaintInParent(const QRegion& region);

    Panel* panel_;
    bool shown_ = true;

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
