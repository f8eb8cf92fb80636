#include "platform/qt/SpeedButton.h"

#include "platform/qt/Accessibility.h"
#include "platform/qt/Colors.h"

#include <QPainter>

namespace qtforms {

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setFontSpec(const FontSpec& spec)
{
    font_ = spec;
    setFont(spec.font());
}

void SpeedButton::setCaption(const QString& caption)
{
    const QString before = text();
    if (caption == before)
        return;
    setText(caption);
    Accessibility::textChanged(this, before);
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect();
    const bool down = isDown();
    painter.fillRect(box, colors::clSilver);
    // A one-pixel frame with a raised (or, while pressed, sunken) edge inside it.
    painter.setPen(colors::clBlack);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect face = box.adjusted(1, 1, -2, -2);
    painter.setPen(down ? colors::clGray : colors::clWhite);
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(down ? colors::clWhite : colors::clGray);
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());
    painter.setPen(font_.color);
    painter.drawText(box.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

}  // namespace qtforms
