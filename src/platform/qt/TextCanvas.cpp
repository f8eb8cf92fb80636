#include "platform/qt/TextCanvas.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/Convert.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace qtforms {

TextCanvas::TextCanvas(QWidget& surface) : surface_(surface)
{
    // The texts are drawn on the window, not shown by controls: a screen reader reads the cells.
    Accessibility::setTextCells(&surface_, [this] {
        QList<TextCell> texts;
        for (const Cell& cell : cells_)
            texts.append({cell.box, cell.text});
        return texts;
    });
}

forms::Rect TextCanvas::textOut(forms::Point place, const std::string& text, const forms::Font& font,
                                const forms::Color& background)
{
    const QFont face = toQt(font);
    const QFontMetrics metrics(face);
    const QString shown = toQt(text);
    // The text cell is opaque, so each drawing covers what it lands on.
    const QRect box(place.x, place.y, metrics.horizontalAdvance(shown), metrics.height());
    cells_.removeIf([&](const Cell& earlier) { return box.contains(earlier.box); });
    cells_.append({box, shown, face, toQt(font.color), toQt(background), metrics.ascent()});
    Accessibility::textCellsChanged(&surface_);
    surface_.update(box);
    return fromQt(box);
}

void TextCanvas::paintCells(QPainter& painter, const QRect& area) const
{
    for (const Cell& cell : cells_) {
        if (!cell.box.intersects(area))
            continue;
        painter.fillRect(cell.box, cell.background);
        painter.setFont(cell.font);
        painter.setPen(cell.color);
        painter.drawText(cell.box.x(), cell.box.y() + cell.ascent, cell.text);
    }
}

void TextCanvas::paint(QWidget& surface, const QRect& area) const
{
    QPainter painter(&surface);
    painter.fillRect(area, surface.palette().color(QPalette::Window));
    paintCells(painter, area);
}

QImage TextCanvas::image() const
{
    QImage image(surface_.size(), QImage::Format_RGB32);
    image.fill(surface_.palette().color(QPalette::Window));
    QPainter painter(&image);
    paintCells(painter, image.rect());
    return image;
}

}  // namespace qtforms
