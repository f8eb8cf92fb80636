#include "platform/qt/Panel.h"

#include "platform/qt/CursorTable.h"
#include "platform/qt/PixelSurface.h"
#include "platform/qt/Shape.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace qtforms {

Panel::Panel(QWidget* parent, const QColor& color) : ControlWidget(parent), color_(color), paintsShapes_(parent != nullptr)
{
    // It fills what it repaints itself: the toolkit's background fill would
    // begin a painter of its own for the few rows a moving shape uncovers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setFocusPolicy(Qt::NoFocus);
    // Its shapes follow the pointer with no button held.
    setMouseTracking(paintsShapes_);
}

void Panel::paintEvent(QPaintEvent* event)
{
    const QRegion& region = event->region();
    // In the order of the stack, the first made at the bottom.
    const auto shapes = [this](auto paint) {
        if (!paintsShapes_)
            return;
        for (QObject* child : children())
            if (auto* shape = dynamic_cast<Shape*>(child); shape && shape->shownOnPanel())
                paint(*shape);
    };
    QPoint offset;
    PixelSurface surface(redirected(&offset), offset);
    if (surface.valid()) {
        for (const QRect& r : region)
            surface.fill(r, color_.rgb());
        shapes([&](const Shape& shape) { shape.paintOnPanel(surface, region); });
        return;
    }
    QPainter painter(this);
    for (const QRect& r : region)
        painter.fillRect(r, color_);
    shapes([&](const Shape& shape) { shape.paintOnPanel(painter, region); });
}

Shape* Panel::shapeAt(QPoint at) const
{
    const QObjectList& all = children();
    for (auto i = all.size(); i-- > 0;) {
        auto* shape = dynamic_cast<Shape*>(all[i]);
        if (shape && shape->shownOnPanel() && shape->geometry().contains(at))
            return shape;
    }
    return nullptr;
}

void Panel::showCursorAt(QPoint at)
{
    // A widget with no cursor of its own shows its parent's: so does a shape.
    const Shape* shape = pressed_ ? pressed_.data() : shapeAt(at);
    const QWidget* from = shape && CursorTable::hasOwn(shape) ? static_cast<const QWidget*>(shape) : this;
    const int number = CursorTable::hasOwn(from) ? CursorTable::numberOf(from) : noCursor;
    if (number == shownCursor_)
        return;
    shownCursor_ = number;
    if (number == noCursor)
        unsetCursor();
    else
        QWidget::setCursor(CursorTable::cursor(number));
}

void Panel::shapeCursorChanged()
{
    if (pointerInside_)
        showCursorAt(pointer_);
}

void Panel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    pointer_ = at;
    pointerInside_ = true;
    if (paintsShapes_) {
        // A press on the panel's ground gives no shape the pointer, as a press
        // on a control gives its parent nothing.
        Shape* shape = event->buttons() != Qt::NoButton ? pressed_.data() : shapeAt(at);
        showCursorAt(at);
        if (shape)
            shape->pointerMoved(at - shape->pos());
    }
    QWidget::mouseMoveEvent(event);
}

void Panel::mousePressEvent(QMouseEvent* event)
{
    if (paintsShapes_ && event->buttons() == event->button())
        pressed_ = shapeAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        pressed_ = nullptr;
    QWidget::mouseReleaseEvent(event);
}

void Panel::setCursor(int number)
{
    ControlWidget::setCursor(number);
    shownCursor_ = unknownCursor;
}

void Panel::enterEvent(QEnterEvent* event)
{
    // Entering, the panel is given its own cursor again (CursorTable).
    shownCursor_ = unknownCursor;
    QWidget::enterEvent(event);
}

void Panel::leaveEvent(QEvent* event)
{
    pointerInside_ = false;
    QWidget::leaveEvent(event);
}

}  // namespace qtforms
