#include "platform/qt/Announcer.h"

#include "platform/qt/Accessibility.h"

#include <QAccessible>

namespace qtforms {

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    Accessibility::install();
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Accessibility::describe(this, QAccessible::Notification);
}

void Announcer::announce(const QString& text)
{
    setAccessibleName(text);
    // Readers speak a notification when it comes into view.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace qtforms
