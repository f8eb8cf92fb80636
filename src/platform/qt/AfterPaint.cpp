#include "platform/qt/AfterPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qtforms {

AfterPaint::AfterPaint(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then))
{
    // Any of its widgets may be the first painted: the window's own surface may
    // lie wholly under its controls (a scrolling client) and never be.
    QCoreApplication::instance()->installEventFilter(this);
}

void AfterPaint::watch(QWidget* window, std::function<void()> then) { new AfterPaint(window, std::move(then)); }

bool AfterPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == parent()) {
        // The toolkit copies the painted pixels to the screen right after the
        // paint events of this pass: a call queued now comes after that.
        QTimer::singleShot(0, static_cast<QWidget*>(parent()), std::move(then_));
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
    return false;
}

}  // namespace qtforms
