#include "platform/qt/AccessibleTextChanges.h"

#include "platform/qt/Accessibility.h"

#include <QAccessible>
#include <QTimer>
#include <QWidget>

namespace qtforms {

// Never destroyed: a control may outlive the statics, and leaves it as it goes.
QHash<const QWidget*, AccessibleTextChanges::Control>& AccessibleTextChanges::controls()
{
    static auto* entries = new QHash<const QWidget*, Control>;
    return *entries;
}

qint64 AccessibleTextChanges::now()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void AccessibleTextChanges::changed(QWidget* widget, const QString& before)
{
    auto& entries = controls();
    auto found = entries.find(widget);
    if (found == entries.end()) {
        Control control;
        control.widget = widget;
        found = entries.insert(widget, control);
        QObject::connect(widget, &QObject::destroyed, [widget] { controls().remove(widget); });
    }
    Control& control = *found;
    if (control.waiting)
        return;
    const qint64 since = now() - control.toldAt;
    if (since >= pause) {
        tell(control, before);
        return;
    }
    control.waiting = true;
    control.told = before;
    QTimer::singleShot(int(pause - since), widget, [widget] { tellLater(widget); });
}

void AccessibleTextChanges::tellLater(const QWidget* widget)
{
    const auto found = controls().find(widget);
    if (found == controls().end() || !found->waiting)
        return;
    found->waiting = false;
    tell(*found, found->told);
}

void AccessibleTextChanges::tellWaiting()
{
    for (auto it = controls().begin(); it != controls().end(); ++it)
        if (it->waiting) {
            it->waiting = false;
            tell(*it, it->told);
        }
}

void AccessibleTextChanges::tell(Control& control, const QString& before)
{
    const QString shown = Accessibility::shownText(control.widget);
    const QString was = before.simplified();
    if (!control.widget || shown == was)
        return;
    control.toldAt = now();
    QAccessibleTextUpdateEvent event(control.widget, 0, was, shown);
    QAccessible::updateAccessibility(&event);
}

}  // namespace qtforms
