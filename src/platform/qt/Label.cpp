#include "platform/qt/Label.h"

#include "platform/forms/TextLines.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/PixelSurface.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace qtforms {

Label::Label(QWidget* parent) : ControlWidget(parent) {}

void Label::setFont(const forms::Font& font)
{
    color_ = toQt(font.color);
    QWidget::setFont(toQt(font));
    forget();
    update();
}

void Label::setBackground(const forms::Color& color)
{
    background_ = toQt(color);
    forget();
    update();
}

void Label::setAlignment(Alignment alignment)
{
    alignment_ = alignment;
    // A readout (right-aligned) fills its whole box itself as its caption changes
    // with the steps: what lies beneath is not painted first. A caption that
    // stays leaves that to the toolkit, which repaints it seldom: every control
    // marked opaque is one more rectangle the toolkit unites again each time a
    // control of the window moves, as an auto-size readout does at many steps.
    setAttribute(Qt::WA_OpaquePaintEvent, alignment == Alignment::Right);
    laid_.box = {-1, -1};
    update();
}

void Label::setCaption(const std::string& text)
{
    // The readouts are written at every step of the animation, mostly unchanged.
    if (text == captionUtf8_)
        return;
    const QString before = caption_;
    // The glyphs shown now, where they are blocks laid out in the box as it is.
    const QRect box = geometry();
    std::optional<GlyphBlocks::Caption> shown;
    int shownLeft = 0;
    if (laid_.box == size() && laid_.blocks && isVisible()) {
        shown = laid_.blocks;
        shownLeft = laid_.lefts.value(0);
    }
    captionUtf8_ = text;
    caption_ = toQt(text);
    laid_.box = {-1, -1};
    if (autoSize_)
        fitToCaption();
    if (shown && geometry() == box) {
        // Digits that stay where they were show the same pixels: only the
        // columns of those that changed are painted again.
        const Lines& now = laidOut();
        if (now.blocks)
            update(glyphs_->changedColumns(*shown, shownLeft, *now.blocks, now.lefts.value(0), height()));
        else
            update();
    } else {
        update();
    }
    Accessibility::textChanged(this, before);
}

void Label::fitToCaption()
{
    const QFontMetrics metrics(font());
    const int height = metrics.height();
    const std::optional<GlyphBlocks::Caption> blocks = inBlocks();
    const int width = blocks ? blocks->width : metrics.horizontalAdvance(caption_);
    const int left = alignment_ == Alignment::Right ? x() + this->width() - width : x();
    // The toolkit takes even an unchanged box for a move of the label, and
    // works out again which of the window's controls hide what.
    if (const QRect box(left, y(), width, height); box != geometry())
        setGeometry(box);
    // On one line the caption fills the box it was fitted to: nothing to measure again.
    laid_ = {{caption_}, {0}, QSize(width, height), blocks};
}

const Label::Lines& Label::laidOut() const
{
    if (laid_.box == size())
        return laid_;
    const QFontMetrics metrics(font());
    const auto measure = [&metrics](const std::string& text) { return metrics.horizontalAdvance(toQt(text)); };
    laid_ = {toQt(forms::breakAtBlanks(captionUtf8_, width(), measure)), {}, size(), std::nullopt};
    if (laid_.lines.size() == 1)
        laid_.blocks = inBlocks();
    for (const QString& line : laid_.lines) {
        const int lineWidth = laid_.blocks ? laid_.blocks->width : metrics.horizontalAdvance(line);
        laid_.lefts.append(alignment_ == Alignment::Right ? width() - lineWidth : 0);
    }
    return laid_;
}

std::optional<GlyphBlocks::Caption> Label::inBlocks() const
{
    // The readouts, right-aligned, change as the solid moves; a caption that
    // stays is drawn as text, and its colours cost no blocks.
    if (alignment_ != Alignment::Right)
        return std::nullopt;
    if (!glyphs_) {
        glyphs_ = &GlyphBlocks::of(font(), color_, background_);
        // A readout shows numbers: their glyphs are drawn while the program
        // waits (on the title, for the simulation window), not in the steps
        // of the first fall.
        QTimer::singleShot(0, this, [this] {
            if (glyphs_)
                glyphs_->prepare(QStringLiteral("0123456789.- "));
        });
    }
    return glyphs_->compose(caption_);
}

void Label::forget() const
{
    laid_.box = {-1, -1};
    glyphs_ = nullptr;
}

void Label::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        forget();
}

void Label::paintEvent(QPaintEvent* event)
{
    const Lines& laid = laidOut();
    if (laid.blocks) {
        QPoint offset;
        PixelSurface surface(redirected(&offset), offset);
        if (surface.valid()) {
            // The ground and a copy of the glyphs' pixels: what the text drawing
            // below leaves, without shaping the caption or drawing its glyphs.
            for (const QRect& r : event->region())
                surface.fill(r, background_.rgb());
            glyphs_->paint(surface, *laid.blocks, laid.lefts[0], height(), event->region());
            return;
        }
    }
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
