#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace qtforms {

// A layout font: typeface, character height in pixels (no internal leading), colour, weight.
struct FontSpec {
    QString face;
    int pixelHeight = 16;
    QColor color;
    bool bold = false;

    QFont font() const
    {
        QFont f(face);
        // Pixel sizes, not points: the layouts must not move with the screen's resolution.
        f.setPixelSize(pixelHeight);
        f.setBold(bold);
        return f;
    }
};

}  // namespace qtforms
