#include "platform/qt/GroupBox.h"

#include "platform/forms/Colors.h"

#include <QPainter>

namespace qtforms {

namespace {
// Where the frame line runs: half a caption line below the top, as if a caption could sit there.
constexpr int frameTop = 7;
}  // namespace

GroupBox::GroupBox(QWidget* parent, const QColor& color) : ControlWidget(parent), color_(color) {}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setPen(toQt(forms::colors::clBlack));
    painter.drawRect(QRect(0, frameTop, width() - 1, height() - frameTop - 1));
}

}  // namespace qtforms
