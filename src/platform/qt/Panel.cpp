#include "platform/qt/Panel.h"

#include "platform/qt/PixelSurface.h"

#include <QPaintEvent>
#include <QPainter>

namespace qtforms {

Panel::Panel(QWidget* parent, const QColor& color) : ControlWidget(parent), color_(color)
{
    // It fills what it repaints itself: the toolkit's background fill would
    // begin a painter of its own for the few rows a moving shape uncovers.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QPoint offset;
    PixelSurface surface(redirected(&offset), offset);
    if (surface.valid()) {
        for (const QRect& r : event->region())
            surface.fill(r, color_.rgb());
        return;
    }
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.fillRect(r, color_);
}

}  // namespace qtforms
