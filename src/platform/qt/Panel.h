#pragma once

#include "platform/forms/Container.h"
#include "platform/qt/ControlWidget.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace qtforms {

class Shape;

// A plain surface of one colour that holds other controls; no Tab stop.
// A panel placed in a window paints the shapes on it itself (see Shape); the
// panel a window is made on, which has no parent when it is made, leaves its
// shapes to paint themselves, as they lie among that window's other controls.
class Panel : public ControlWidget<QWidget, forms::Container> {
public:
    Panel(QWidget* parent, const QColor& color);

    bool paintsShapes() const { return paintsShapes_; }
    void setCursor(int number) override;
    // One of its shapes changed the cursor it shows.
    void shapeCursorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The topmost shape shown under a point of the panel, if any.
    Shape* shapeAt(QPoint at) const;
    // The cursor of the shape under the pointer, or the panel's own.
    void showCursorAt(QPoint at);

    QColor color_;
    bool paintsShapes_;
    // The shape a press began on, which has the pointer until the last button is up.
    QPointer<Shape> pressed_;
    QPoint pointer_;
    // The number of the cursor the panel shows now; none: its parent's.
    static constexpr int noCursor = -1000, unknownCursor = -1001;
    int shownCursor_ = unknownCursor;
    bool pointerInside_ = false;
};

}  // namespace qtforms
