#include "platform/qt/Panel.h"

namespace qtforms {

Panel::Panel(QWidget* parent, const QColor& color) : ControlWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace qtforms
