#include "platform/qt/Label.h"

#include "platform/forms/TextLines.h"
#include "platform/qt/Accessibility.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace qtforms {

Label::Label(QWidget* parent) : ControlWidget(parent)
{
    // The label fills its whole box itself: what lies beneath is not painted
    // first when its caption changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::setFont(const forms::Font& font)
{
    color_ = toQt(font.color);
    QWidget::setFont(toQt(font));
    update();
}

void Label::setBackground(const forms::Color& color)
{
    background_ = toQt(color);
    update();
}

void Label::setCaption(const std::string& text)
{
    const QString caption = toQt(text);
    if (caption == caption_)
        return;
    const QString before = caption_;
    caption_ = caption;
    if (autoSize_)
        fitToCaption();
    update();
    Accessibility::textChanged(this, before);
}

void Label::fitToCaption()
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(caption_);
    const int height = metrics.height();
    const int left = alignment_ == Alignment::Right ? x() + this->width() - width : x();
    setGeometry(left, y(), width, height);
}

QStringList Label::shownLines() const
{
    const QFontMetrics metrics(font());
    return toQt(forms::breakAtBlanks(fromQt(caption_), width(),
                                     [&metrics](const std::string& text) { return metrics.horizontalAdvance(toQt(text)); }));
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(color_);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    int top = 0;
    for (const QString& line : shownLines()) {
        if (top >= height())
            break;
        const int left = alignment_ == Alignment::Right ? width() - metrics.horizontalAdvance(line) : 0;
        painter.drawText(left, top + metrics.ascent(), line);
        top += metrics.height();
    }
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onClick();
}

}  // namespace qtforms
