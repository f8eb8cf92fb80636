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
    laid_.width = -1;
    update();
}

void Label::setBackground(const forms::Color& color)
{
    background_ = toQt(color);
    update();
}

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    laid_.width = -1;
    update();
}

void Label::setCaption(const std::string& text)
{
    // The readouts are written at every step of the animation, mostly unchanged.
    if (text == captionUtf8_)
        return;
    const QString before = caption_;
    captionUtf8_ = text;
    caption_ = toQt(text);
    laid_.width = -1;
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
    // On one line the caption fills the box it was fitted to: nothing to measure again.
    laid_ = {{caption_}, {0}, width};
}

const Label::Lines& Label::laidOut() const
{
    if (laid_.width == width())
        return laid_;
    const QFontMetrics metrics(font());
    const auto measure = [&metrics](const std::string& text) { return metrics.horizontalAdvance(toQt(text)); };
    laid_ = {toQt(forms::breakAtBlanks(captionUtf8_, width(), measure)), {}, width()};
    for (const QString& line : laid_.lines)
        laid_.lefts.append(alignment_ == Alignment::Right ? width() - metrics.horizontalAdvance(line) : 0);
    return laid_;
}

void Label::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        laid_.width = -1;
}

void Label::paintEvent(QPaintEvent*)
{
    const Lines& laid = laidOut();
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(color_);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    int top = 0;
    for (int i = 0; i < laid.lines.size() && top < height(); ++i) {
        painter.drawText(laid.lefts[i], top + metrics.ascent(), laid.lines[i]);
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
