#include "phases/EventWatch.h"

#include <QTimer>
#include <utility>

EventWatch::EventWatch(QObject* watched, QEvent::Type type, std::function<void()> first)
    : QObject(watched), type_(type), first_(std::move(first))
{
    watched->installEventFilter(this);
}

bool EventWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == type_ && first_) {
        watched->removeEventFilter(this);
        // Once the event has been handled, not inside its handler.
        QTimer::singleShot(0, this, std::exchange(first_, {}));
    }
    return false;
}
