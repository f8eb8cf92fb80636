#include "platform/qt/SpeedButton.h"

#include "platform/qt/Accessibility.h"
#include "platform/forms/Colors.h"

#include <QPainter>

namespace qtforms {

namespace colors = forms::colors;

SpeedButton::SpeedButton(QWidget* parent) : ControlWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Its face fills the whole box: what lies beneath is not painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void SpeedButton::setFont(const forms::Font& font)
{
    color_ = toQt(font.color);
    QWidget::setFont(toQt(font));
}

void SpeedButton::setCaption(const std::string& shown)
{
    const QString caption = toQt(shown);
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
    painter.fillRect(box, toQt(colors::clSilver));
    // A one-pixel frame with a raised (or, while pressed, sunken) edge inside it.
    painter.setPen(toQt(colors::clBlack));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect face = box.adjusted(1, 1, -2, -2);
    painter.setPen(toQt(down ? colors::clGray : colors::clWhite));
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(toQt(down ? colors::clWhite : colors::clGray));
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());
    painter.setPen(color_);
    painter.drawText(box.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

}  // namespace qtforms
