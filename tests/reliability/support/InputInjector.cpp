#include "support/InputInjector.h"

#include "platform/qt/ModalInput.h"

#include <QApplication>
#include <cstdio>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Far apart, so that no two clicks of the monkey make a double click by accident.
constexpr int gapBetweenEvents = 1000;
constexpr int doubleClickGap = 50;

bool takesPointer(const QWidget* w)
{
    return w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip && w->windowHandle();
}
}  // namespace

QWidget* InputInjector::windowAt(QPoint global)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = qtforms::ModalInput::innermost())
        if (takesPointer(modal) && modal->frameGeometry().contains(global))
            return modal;
    // Later windows lie above earlier ones: none of them is ever raised over another.
    const QWidgetList all = QApplication::topLevelWidgets();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (takesPointer(*it) && (*it)->geometry().contains(global))
            return *it;
    return nullptr;
}

QWidget* InputInjector::keyWindow() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = qtforms::ModalInput::innermost(); modal && takesPointer(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && takesPointer(active))
        return active;
    return windowAt(last_);
}

// The offscreen platform leaves a closed popup as the focus window and never
// moves the focus on a click; a desktop's window manager does both. As a window
// manager's, the activation arrives through the event loop, before the next
// action: waiting for it here would run the loop inside an action.
void InputInjector::activate(QWidget* top)
{
    if (!top || top->isActiveWindow() || top->windowType() == Qt::Popup || QApplication::activePopupWidget())
        return;
    QWidget* modal = qtforms::ModalInput::innermost();
    if (modal && modal != top)
        return;
    top->activateWindow();
}

void InputInjector::mouse(QPoint global, int type, Qt::MouseButton button)
{
    if (stopped)
        return;
    last_ = global;
    QWidget* target = windowAt(global);
    if (target && type == QEvent::MouseButtonPress)
        activate(target);
    if (target) {
        QWindow* window = target->windowHandle();
        const QPointF local = window->mapFromGlobal(QPointF(global));
        trace(type == QEvent::MouseMove ? "move" : type == QEvent::MouseButtonPress ? "press" : "release", window,
              global, int(button));
        qt_handleMouseEvent(window, local, QPointF(global), held_, button, static_cast<QEvent::Type>(type),
                            Qt::NoModifier, timestamp_);
    }
    done();
}

void InputInjector::move(QPoint global)
{
    timestamp_ += 16;
    mouse(global, QEvent::MouseMove, Qt::NoButton);
}

void InputInjector::press(QPoint global, Qt::MouseButton button)
{
    timestamp_ += gapBetweenEvents;
    held_ |= button;
    mouse(global, QEvent::MouseButtonPress, button);
}

void InputInjector::release(QPoint global, Qt::MouseButton button)
{
    timestamp_ += 16;
    held_ &= ~button;
    mouse(global, QEvent::MouseButtonRelease, button);
}

void InputInjector::click(QPoint global, Qt::MouseButton button)
{
    press(global, button);
    release(global, button);
}

void InputInjector::doubleClick(QPoint global)
{
    press(global, Qt::LeftButton);
    release(global, Qt::LeftButton);
    timestamp_ += doubleClickGap - gapBetweenEvents;
    press(global, Qt::LeftButton);
    release(global, Qt::LeftButton);
}

void InputInjector::wheel(QPoint global, QPoint angleDelta)
{
    if (stopped)
        return;
    last_ = global;
    QWidget* top = windowAt(global);
    QWidget* modal = qtforms::ModalInput::innermost();
    // The backend drops input to a window under a modal one before it reaches a widget.
    const bool blocked = modal && top && top != modal && !QApplication::activePopupWidget();
    if (top && !blocked) {
        const QPoint local = top->mapFromGlobal(global);
        QWidget* target = top->childAt(local);
        if (!target)
            target = top;
        QWheelEvent event(QPointF(target->mapFromGlobal(global)), QPointF(global), QPoint(), angleDelta, held_,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(timestamp_ += 16);
        trace("wheel", top->windowHandle(), global, angleDelta.y());
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(target, &event);
    }
    done();
}

void InputInjector::keyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (stopped)
        return;
    QWidget* top = keyWindow();
    activate(top);
    QWindow* window = top ? top->windowHandle() : nullptr;
    if (window) {
        trace("key press", window, {}, key);
        qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    }
    done();
}

void InputInjector::keyRelease(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (stopped)
        return;
    QWidget* top = keyWindow();
    if (QWindow* window = top ? top->windowHandle() : nullptr) {
        trace("key release", window, {}, key);
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
    }
    done();
}

void InputInjector::typeKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    keyPress(key, modifiers, text);
    keyRelease(key, modifiers, text);
}

void InputInjector::closeWindow(QWidget* window)
{
    if (stopped)
        return;
    if (window->windowHandle())
        window->windowHandle()->close();
    done();
}

void InputInjector::trace(const char* what, QWindow* window, QPoint at, int detail) const
{
    if (traceFrom < 0 || events_ < traceFrom)
        return;
    std::fprintf(stderr, "event %ld: %s %d at (%d,%d) to %s\n", events_ + 1, what, detail, at.x(), at.y(),
                 window ? qPrintable(window->title() + u' ' + window->objectName()) : "nothing");
}

void InputInjector::done()
{
    ++events_;
    if (afterEvent)
        afterEvent();
}
