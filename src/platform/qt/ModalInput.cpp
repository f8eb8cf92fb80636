#include "platform/qt/ModalInput.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qtforms {

namespace {
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
}  // namespace

namespace {
// The runs that last now, the innermost last.
QList<const ModalInput*>& runs()
{
    static QList<const ModalInput*> list;
    return list;
}
}  // namespace

ModalInput::ModalInput(QWidget* modal) : modal_(modal)
{
    // Hidden windows too: input queued before a window hid still comes to it.
    // Windows made later (the error box, a menu of the modal window) are free.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top != modal && type != Qt::ToolTip && type != Qt::Popup)
            others_.append(top);
    }
    runs().append(this);
    qApp->installEventFilter(this);
}

ModalInput::~ModalInput()
{
    qApp->removeEventFilter(this);
    runs().removeAll(this);
}

bool ModalInput::blocked(const QWidget* window)
{
    for (const ModalInput* run : runs())
        if (run->blocks(window))
            return true;
    return false;
}

QWidget* ModalInput::innermost() { return runs().isEmpty() ? nullptr : runs().last()->modal_.data(); }

bool ModalInput::blocks(const QWidget* window) const
{
    if (!window || !others_.contains(window))
        return false;
    const QList<const ModalInput*>& all = runs();
    for (qsizetype inner = all.indexOf(this) + 1; inner < all.size(); ++inner)
        if (all[inner]->modal_ == window)
            return false;
    return true;
}

QWidget* ModalInput::blockedWindowOf(QObject* watched) const
{
    if (watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        return blocks(window) ? window : nullptr;
    }
    if (watched->isWindowType()) {
        for (const QPointer<QWidget>& other : others_)
            if (other && other->windowHandle() == watched)
                return blocks(other) ? other.data() : nullptr;
    }
    return nullptr;
}

bool ModalInput::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool closing = type == QEvent::Close && event->spontaneous();
    if ((!isInput(type) && !closing) || !blockedWindowOf(watched))
        return false;
    // The window system's keys come to a window before any of its controls.
    const bool fromWindowSystem = watched->isWindowType();
    if (fromWindowSystem && (type == QEvent::KeyPress || type == QEvent::KeyRelease) && modal_
        && modal_->windowHandle()) {
        QCoreApplication::sendEvent(modal_->windowHandle(), event);
        return true;
    }
    event->ignore();
    return true;
}

}  // namespace qtforms
