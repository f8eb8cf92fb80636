#include "platform/qt/Announcer.h"

#include "platform/forms/FormPeer.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/AccessibleEventGate.h"
#include "platform/qt/AccessibleTextChanges.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

namespace qtforms {

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    Accessibility::install();
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Accessibility::describe(this, QAccessible::Notification);
    window()->installEventFilter(this);
}

void Announcer::announce(const QString& text)
{
    setAccessibleName(text);
    if (window()->isVisible())
        speak();
    else
        kept_ = true;
}

void Announcer::speak()
{
    kept_ = false;
    // The readouts the announcement speaks of are told first, as they are now.
    AccessibleTextChanges::tellWaiting();
    // Readers speak a notification when it comes into view.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    AccessibleEventGate::announce(&shown);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Show && kept_)
        QTimer::singleShot(forms::FormPeer::announceAfterShowingMs, this, [this] {
            if (kept_ && window()->isVisible())
                speak();
        });
    return QWidget::eventFilter(watched, event);
}

}  // namespace qtforms
