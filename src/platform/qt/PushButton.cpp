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

}  // namespace qtforms
