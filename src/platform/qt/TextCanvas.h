#pragma once

#include "platform/forms/Canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace qtforms {

// A window's canvas: what has been drawn, in order. A repaint draws it again,
// so the texts survive a window passing over them without a screen-sized copy
// of their own; a cell that covers earlier ones replaces them. A screen reader
// reads the cells.
class TextCanvas : public forms::Canvas {
public:
    explicit TextCanvas(QWidget& surface);

    forms::Rect textOut(forms::Point place, const std::string& text, const forms::Font& font,
                        const forms::Color& background) override;
    // Fills the area with the surface's colour and draws the cells it meets.
    void paint(QWidget& surface, const QRect& area) const;
    // What the surface shows, drawn afresh.
    QImage image() const;

private:
    void paintCells(QPainter& painter, const QRect& area) const;

    struct Cell {
        QRect box;
        QString text;
        QFont font;
        QColor color;
        QColor background;
        int ascent;
    };
    QWidget& surface_;
    QList<Cell> cells_;
};

}  // namespace qtforms
