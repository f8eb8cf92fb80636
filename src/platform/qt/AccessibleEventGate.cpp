#include "platform/qt/AccessibleEventGate.h"

#include "platform/qt/Announcer.h"

#include <QAccessible>
#include <QWidget>

namespace qtforms {

namespace {
bool announcing = false;

bool fromHiddenWindow(const QAccessibleEvent* event)
{
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    // A window's hiding comes after it is hidden, and must reach the reader.
    return widget && !widget->window()->isVisible() && event->type() != QAccessible::ObjectHide;
}

bool unannouncedNotice(const QAccessibleEvent* event)
{
    return !announcing && event->type() == QAccessible::ObjectShow && dynamic_cast<Announcer*>(event->object());
}
}  // namespace

void AccessibleEventGate::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installUpdateHandler(pass);
}

void AccessibleEventGate::announce(QAccessibleEvent* event)
{
    announcing = true;
    QAccessible::updateAccessibility(event);
    announcing = false;
}

bool AccessibleEventGate::lets(const QAccessibleEvent& event)
{
    // The toolkit has already given a table its model change before the handler
    // is called, and its bridge tells readers nothing of it.
    return !fromHiddenWindow(&event) && !unannouncedNotice(&event) && event.type() != QAccessible::TableModelChanged;
}

void AccessibleEventGate::pass(QAccessibleEvent* event)
{
    if (QAccessible::isActive() && lets(*event))
        forward(event);
}

void AccessibleEventGate::forward(QAccessibleEvent* event)
{
    // The toolkit's own way to the bridge runs only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(pass);
}

}  // namespace qtforms
