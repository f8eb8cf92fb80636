#include "platform/qt/Shape.h"

#include "platform/qt/Panel.h"
#include "platform/qt/PixelSurface.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace qtforms {

namespace {
// On/off lengths, in pixels, of a one-pixel dotted or dashed outline.
constexpr int dotOn = 3, dotOff = 3, dashOn = 18, dashOff = 6;

void setMode(QPainter& painter, Shape::PenMode mode)
{
    painter.setCompositionMode(mode == Shape::PenMode::NotMerge ? QPainter::RasterOp_NotSourceAndNotDestination
                                                                 : QPainter::CompositionMode_Source);
}

QColor modeColor(Shape::PenMode mode, const forms::Color& color)
{
    return mode == Shape::PenMode::White ? QColor(Qt::white) : toQt(color);
}

// Fills a rectangle in the pen mode. Inverting works on all the
// bits of a pixel, its alpha too where the surface has one; the alpha is then set
// opaque again, which leaves the colour bits alone.
void fillInMode(QPainter& painter, const QRect& box, Shape::PenMode mode, const QColor& color)
{
    setMode(painter, mode);
    painter.fillRect(box, color);
    if (mode == Shape::PenMode::NotMerge) {
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.fillRect(box, QColor(0, 0, 0, 255));
    }
}

// The same, written straight into the window's pixels.
void fillInMode(PixelSurface& surface, const QRect& box, Shape::PenMode mode, QRgb rgb)
{
    if (mode == Shape::PenMode::NotMerge)
        surface.notMerge(box, rgb);
    else
        surface.fill(box, rgb);
}

// The outline's pixels that the pen style leaves as gaps, walking the perimeter.
QRegion patternGaps(const QRect& box, Shape::PenStyle style)
{
    QRegion gaps;
    if (style == Shape::PenStyle::Solid)
        return gaps;
    const int on = style == Shape::PenStyle::Dot ? dotOn : dashOn;
    const int off = style == Shape::PenStyle::Dot ? dotOff : dashOff;
    QList<QPoint> perimeter;
    for (int x = box.left(); x <= box.right(); ++x)
        perimeter << QPoint(x, box.top());
    for (int y = box.top() + 1; y <= box.bottom(); ++y)
        perimeter << QPoint(box.right(), y);
    for (int x = box.right() - 1; x >= box.left(); --x)
        perimeter << QPoint(x, box.bottom());
    for (int y = box.bottom() - 1; y > box.top(); --y)
        perimeter << QPoint(box.left(), y);
    for (int i = 0; i < perimeter.size(); ++i)
        if (i % (on + off) >= on)
            gaps += QRect(perimeter[i], QSize(1, 1));
    return gaps;
}
}  // namespace

namespace {
Panel* paintingPanel(QWidget* parent)
{
    auto* panel = dynamic_cast<Panel*>(parent);
    return panel && panel->paintsShapes() ? panel : nullptr;
}
}  // namespace

Shape::Shape(QWidget* parent, const Style& style) : ControlWidget(parent), panel_(paintingPanel(parent)), style_(style)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The pointer is followed over the shape with no button held.
    setMouseTracking(true);
    if (panel_)
        QWidget::setVisible(false);
}

bool Shape::visible() const { return panel_ ? shown_ : ControlWidget::visible(); }

bool Shape::shownOnPanel() const { return panel_ && shown_; }

void Shape::repaintInParent(const QRegion& region)
{
    if (panel_)
        panel_->update(region);
    else if (QWidget* parent = parentWidget())
        parent->update(region);
}

void Shape::setVisible(bool visible)
{
    if (!panel_) {
        ControlWidget::setVisible(visible);
        return;
    }
    if (visible == shown_)
        return;
    shown_ = visible;
    repaintInParent(geometry());
    QAccessibleEvent shown(this, visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
}

void Shape::bringToFront()
{
    ControlWidget::bringToFront();
    if (shownOnPanel())
        repaintInParent(geometry());
}

void Shape::setCursor(int number)
{
    ControlWidget::setCursor(number);
    if (panel_)
        panel_->shapeCursorChanged();
}

void Shape::setPenWidth(int width)
{
    if (width == style_.penWidth)
        return;
    style_.penWidth = width;
    if (panel_) {
        if (shown_)
            repaintInParent(geometry());
    } else {
        update();
    }
}

void Shape::pointerMoved(QPoint at)
{
    if (onMouseMove)
        onMouseMove({at.x(), at.y()});
}

void Shape::setBounds(const forms::Rect& box)
{
    const QRect place(box.left, box.top, box.width, std::max(box.height, 0));
    const QRect before = geometry();
    QWidget* parent = parentWidget();
    const bool seen = panel_ ? shown_ && panel_->isVisible() : isVisible();
    if (place == before || !parent || !seen) {
        setGeometry(place);
        return;
    }
    // The toolkit would repaint the whole of the old place and of the new one,
    // and every control above and beneath them, at every step of the animation.
    // A pixel whose part of the figure (pen, brush or none) stays the same shows
    // the same as long as what lies beneath it stays, and whatever changes
    // beneath repaints itself with all that lies on it: so the difference of the
    // two figures is all that needs painting, through the parent, so that an
    // inverting pen reads what is beneath it freshly painted. Marked unseen, the
    // widget takes its new geometry without the toolkit's own repaint.
    // A move by the same step as the last one, the box and the pen unchanged,
    // changes the same pixels as that one did, only further on. (A hatch lies
    // on the window's grid, which its parent may have moved across meanwhile.)
    const QPoint by = place.topLeft() - before.topLeft();
    const bool solidBrush = style_.brushStyle == BrushStyle::Solid;
    const MoveKey move{before.size(), style_.penWidth, by};
    const bool repeated = place.size() == before.size() && solidBrush && move == lastMove_;
    const bool plain = plainRectangle() && !before.isEmpty() && !place.isEmpty();
    const Figure was = repeated || plain ? Figure{} : figure();
    if (panel_) {
        setGeometry(place);
    } else {
        setAttribute(Qt::WA_WState_Visible, false);
        setGeometry(place);
        setAttribute(Qt::WA_WState_Visible, true);
    }
    if (repeated) {
        repaintInParent(lastMoveChange_.translated(before.topLeft()));
        return;
    }
    QRegion changed;
    if (plain) {
        changed = plainRectangleChange(before, place, std::max(style_.penWidth, 1));
    } else {
        const Figure& now = figure();
        changed = was.pen.xored(now.pen) + was.brush.xored(now.brush);
    }
    repaintInParent(changed);
    if (place.size() == before.size() && solidBrush) {
        lastMove_ = move;
        lastMoveChange_ = changed.translated(-before.topLeft());
    } else {
        lastMove_ = {};
    }
}

bool Shape::plainRectangle() const
{
    // With a wider pen the strips would hold many rows the move leaves alike.
    return style_.kind == Kind::Rectangle && style_.brushStyle == BrushStyle::Solid
           && style_.penStyle == PenStyle::Solid && style_.penWidth <= 1;
}

QRegion Shape::plainRectangleChange(const QRect& was, const QRect& now, int pen)
{
    // A pixel's part of a plain rectangle (none, pen, brush) hangs on whether it
    // lies inside the box and within a pen's width of an edge: it stays the
    // same unless it lies between an edge's two places or a pen's width inside
    // of them. So the strips along the edges that moved hold every change; the
    // pixels they hold that did not change paint as they were.
    const int left = std::min(was.left(), now.left()), right = std::max(was.right(), now.right());
    const int top = std::min(was.top(), now.top()), bottom = std::max(was.bottom(), now.bottom());
    const auto rows = [&](int from, int to) {
        return QRect(QPoint(left, std::max(from, top)), QPoint(right, std::min(to, bottom)));
    };
    const auto columns = [&](int from, int to) {
        return QRect(QPoint(std::max(from, left), top), QPoint(std::min(to, right), bottom));
    };
    QRegion changed;
    if (was.top() != now.top())
        changed += rows(top, std::max(was.top(), now.top()) + pen - 1);
    if (was.bottom() != now.bottom())
        changed += rows(std::min(was.bottom(), now.bottom()) - pen + 1, bottom);
    if (was.left() != now.left())
        changed += columns(left, std::max(was.left(), now.left()) + pen - 1);
    if (was.right() != now.right())
        changed += columns(std::min(was.right(), now.right()) - pen + 1, right);
    return changed;
}

void Shape::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    pointerMoved(event->position().toPoint());
}

Shape::Figure Shape::figureAt(const QRect& place) const
{
    const QRect box(QPoint(0, 0), place.size());
    if (box.isEmpty())
        return {};
    const int p = std::max(style_.penWidth, 1);
    QRegion figure(box);
    if (style_.kind == Kind::RoundRect) {
        const int smaller = std::min(box.width() - p + 1, box.height() - p + 1);
        const int ellipse = smaller / 4;
        if (ellipse >= 2) {
            QPainterPath path;
            path.addRoundedRect(QRectF(box), ellipse / 2.0, ellipse / 2.0);
            figure = QRegion(path.toFillPolygon().toPolygon());
        }
    }
    const QRect inside = box.adjusted(p, p, -p, -p);
    const QRegion core = inside.isValid() ? figure.intersected(inside) : QRegion();
    const QRegion band = figure.subtracted(core);
    // Only a one-pixel pen has a dotted or dashed style; a wider one is always solid.
    const QRegion gaps = p == 1 ? patternGaps(box, style_.penStyle).intersected(band) : QRegion();

    Figure result{band.subtracted(gaps), core};
    if (style_.brushStyle == BrushStyle::Solid) {
        result.brush += gaps;
    } else {
        // Cross-hatch lines on the window's grid, so neighbouring shapes line up.
        const QWidget* parent = parentWidget();
        const QPoint origin = parent ? parent->mapTo(window(), place.topLeft()) : place.topLeft();
        QRegion lines;
        for (int x = 0; x < box.width(); ++x)
            if ((origin.x() + x) % hatchSpacing == 0)
                lines += QRect(x, 0, 1, box.height());
        for (int y = 0; y < box.height(); ++y)
            if ((origin.y() + y) % hatchSpacing == 0)
                lines += QRect(0, y, box.width(), 1);
        result.brush = core.intersected(lines);
    }
    result.pen.translate(place.topLeft());
    result.brush.translate(place.topLeft());
    return result;
}

const Shape::Figure& Shape::figure() const
{
    const QRect place = geometry();
    // Only a hatch hangs on where the shape lies in its window; the solid brush
    // of every moving shape asks nothing of the toolkit at each step.
    const bool hatched = style_.brushStyle != BrushStyle::Solid;
    const QPoint inWindow = hatched ? mapTo(window(), QPoint(0, 0)) : QPoint();
    FigureKey& was = figureKey_;
    if (was.place == place && was.inWindow == inWindow && was.penWidth == style_.penWidth)
        return figure_;
    // A move keeps the figure, unless it brings other hatch lines into the box.
    const QPoint windowBy = inWindow - was.inWindow;
    const bool sameHatch = !hatched || (windowBy.x() % hatchSpacing == 0 && windowBy.y() % hatchSpacing == 0);
    if (was.penWidth == style_.penWidth && was.place.size() == place.size() && sameHatch) {
        figure_.pen.translate(place.topLeft() - was.place.topLeft());
        figure_.brush.translate(place.topLeft() - was.place.topLeft());
    } else {
        figure_ = figureAt(place);
    }
    figureKey_ = {place, inWindow, style_.penWidth};
    return figure_;
}

template <class Fill>
void Shape::paintFigure(const QRegion& region, Fill fill) const
{
    if (!region.boundingRect().intersects(geometry()))
        return;
    const Figure& figure = this->figure();
    // Filled a rectangle at a time, each cut to what is being repainted: a clip
    // region on the painter costs more than the few pixels of a step, and so
    // does the arithmetic of regions. The rectangles of a region never overlap,
    // so no pixel is filled twice (which an inverting pen would undo).
    const auto fillCut = [&](const QRegion& part, const forms::Color& color) {
        const QColor inMode = modeColor(style_.penMode, color);
        const QRgb rgb = inMode.rgb();
        for (const QRect& a : part)
            for (const QRect& b : region) {
                const QRect cut(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                                QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
                if (!cut.isEmpty())
                    fill(cut, inMode, rgb);
            }
    };
    fillCut(figure.pen, style_.penColor);
    fillCut(figure.brush, style_.brushColor);
}

void Shape::paintOnPanel(PixelSurface& surface, const QRegion& region) const
{
    paintFigure(region, [&](const QRect& r, const QColor&, QRgb rgb) { fillInMode(surface, r, style_.penMode, rgb); });
}

void Shape::paintOnPanel(QPainter& painter, const QRegion& region) const
{
    paintFigure(region, [&](const QRect& r, const QColor& color, QRgb) { fillInMode(painter, r, style_.penMode, color); });
}

void Shape::paintEvent(QPaintEvent* event)
{
    const QPoint at = pos();
    const QRegion repainted = event->region().translated(at);
    QPoint offset;
    PixelSurface surface(redirected(&offset), offset);
    if (surface.valid()) {
        paintFigure(repainted, [&](const QRect& r, const QColor&, QRgb rgb) {
            fillInMode(surface, r.translated(-at), style_.penMode, rgb);
        });
        return;
    }
    QPainter painter(this);
    paintFigure(repainted, [&](const QRect& r, const QColor& color, QRgb) {
        fillInMode(painter, r.translated(-at), style_.penMode, color);
    });
}

}  // namespace qtforms
