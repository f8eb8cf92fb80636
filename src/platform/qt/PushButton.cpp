#include "platform/qt/PushButton.h"

#include <QKeyEvent>

namespace qtforms {

PushButton::PushButton(QWidget* parent, const QString& caption) : ControlWidget(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void PushButton::setEnterPresses(bool on)
{
    setAutoDefault(on);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (onKeyPress && !event->text().isEmpty() && onKeyPress(fromQt(event->text()))) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// The whole box is the button's, as the layout gives it. The toolkit's own
// test asks the style for the bevel it draws, which lies inside the box and
// differs between styles and releases: Fusion under Qt 6.8 leaves a button of
// one pixel none, and the title's key button then let its click through to
// the window.
bool PushButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace qtforms
