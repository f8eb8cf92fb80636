#include "phases/PaintCounter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

PaintCounter::PaintCounter(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    // Widgets the layout names go by their name, the toolkit's own by their class.
    const QString name = watched->objectName().isEmpty()
                             ? QString::fromLatin1(watched->metaObject()->className())
                             : watched->objectName();
    Tally& tally = tallies_[name];
    ++tally.paints;
    for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
        tally.pixels += static_cast<long long>(rect.width()) * rect.height();
    return false;
}
