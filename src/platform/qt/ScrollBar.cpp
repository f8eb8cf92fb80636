#include "platform/qt/ScrollBar.h"

#include "platform/qt/Accessibility.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace qtforms {

ScrollBar::ScrollBar(QWidget* parent) : ControlWidget(Qt::Vertical, parent)
{
    Accessibility::install();
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

int ScrollBar::reading() const { return reversed_ ? maximum() - value() : value() - minimum(); }

void ScrollBar::setReading(int reading) { setValue(reversed_ ? maximum() - reading : minimum() + reading); }

void ScrollBar::stepReading(bool up)
{
    triggerAction(up == reversed_ ? SliderSingleStepSub : SliderSingleStepAdd);
}

namespace {
// The bar's own look, the same under every release and style of the toolkit
// (Fusion under Qt 6.8 drew other arrows and a frame of its own around the bar
// with the focus): an outline, two arrow buttons that split the height, each
// with a face that darkens to the right and a solid arrow.
constexpr int faceLightest = 253;
constexpr int faceDarkening = 11;
constexpr int pressedFace = 241;
constexpr int arrowGrey = 92;
constexpr int arrowRows = 4;   // widths 1, 3, 5 and 7

void paintFace(QPainter& painter, const QRect& face, bool pressed)
{
    const int columns = face.width();
    for (int i = 0; i < columns; ++i) {
        // Rounded with halves going to the lighter shade.
        const int darker = columns > 1 ? (2 * faceDarkening * i + columns - 2) / (2 * (columns - 1)) : 0;
        const int shade = pressed ? pressedFace : faceLightest - darker;
        painter.fillRect(face.left() + i, face.top(), 1, face.height(), QColor(shade, shade, shade));
    }
}

void paintArrow(QPainter& painter, const QRect& face, bool up)
{
    const int centre = face.left() + (face.width() - 1) / 2;
    const int top = face.top() + (face.height() - arrowRows) / 2;
    for (int row = 0; row < arrowRows; ++row) {
        const int half = up ? row : arrowRows - 1 - row;
        painter.fillRect(centre - half, top + row, 2 * half + 1, 1, QColor(arrowGrey, arrowGrey, arrowGrey));
    }
}
}  // namespace

void ScrollBar::paintEvent(QPaintEvent*)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const bool sunken = option.state & QStyle::State_Sunken;
    const bool upPressed = sunken && (option.activeSubControls & QStyle::SC_ScrollBarSubLine);
    const bool downPressed = sunken && (option.activeSubControls & QStyle::SC_ScrollBarAddLine);

    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int middle = height() / 2;
    const QRect upFace(inside.left(), inside.top(), inside.width(), middle - inside.top());
    const QRect downFace(inside.left(), middle + 1, inside.width(), inside.bottom() - middle);
    // Outline and the line between the buttons, in the colour beneath darkened.
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(outlineDarkening));
    paintFace(painter, upFace, upPressed);
    paintFace(painter, downFace, downPressed);
    paintArrow(painter, upFace, true);
    paintArrow(painter, downFace, false);
    if (!hasFocus())
        return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -focusRingWidth, -focusRingWidth));
}

void ScrollBar::focusInEvent(QFocusEvent* event)
{
    QScrollBar::focusInEvent(event);
    update();
}

void ScrollBar::focusOutEvent(QFocusEvent* event)
{
    QScrollBar::focusOutEvent(event);
    update();
}

}  // namespace qtforms
