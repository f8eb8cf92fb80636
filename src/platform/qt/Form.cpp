#include "platform/qt/Form.h"

#include "platform/qt/Application.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

namespace qtforms {

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::create()
{
    loadLayout();
    FormCreate();
    if (visibleInLayout())
        showForm();
}

void Form::showForm()
{
    FormShow();
    if (outerRule_)
        fitFrame();
    show();
    // Without a window manager nothing activates a new window: keys and hints need it.
    raise();
    activateWindow();
}

void Form::paintNow()
{
    constexpr int exposeWaitLimit = 50;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < exposeWaitLimit)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void Form::coverScreen()
{
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    // Set before the first show: a state change on a mapped window is a request
    // the window manager may answer late or not at all.
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void Form::keepOuterRect(const QRect& outer, const QSize& leastInside)
{
    outerRule_ = OuterRule{outer, leastInside, {}, false, new QTimer(this), 0};
    connect(outerRule_->watch, &QTimer::timeout, this, [this] { watchFrame(); });
    fitFrame();
}

void Form::watchFrame()
{
    // Some window managers announce the frame only after the moves that framing
    // makes, and the toolkit tells of no change in the frame alone: look again
    // for the first two seconds, which a busy machine needs (openbox under load
    // was seen announcing it after more than half a second).
    constexpr int looks = 50;
    OuterRule& rule = *outerRule_;
    if (++rule.watched >= looks || !isVisible())
        rule.watch->stop();
    if (isVisible() && windowHandle() && windowHandle()->frameMargins() != rule.fittedTo)
        fitFrame();
}

void Form::fitFrame()
{
    OuterRule& rule = *outerRule_;
    if (rule.fitting)
        return;
    rule.fitting = true;
    // Hidden, the window keeps the frame it had last: a window manager frames
    // it the same way at every opening.
    const QWindow* window = windowHandle();
    if (window && isVisible())
        rule.fittedTo = window->frameMargins();
    const QMargins& frame = rule.fittedTo;
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    resize((rule.outer.size() - frameSize).expandedTo(rule.leastInside));
    move(rule.outer.topLeft());   // a window's place is its frame's
    rule.fitting = false;
}

bool Form::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // Where the pupil left the window, it opens again.
    if (outerRule_ && event->type() == QEvent::Hide && !outerRule_->fitting)
        outerRule_->outer = frameGeometry();
    if (outerRule_ && event->type() == QEvent::Show) {
        constexpr int lookEvery = 40;
        outerRule_->watched = 0;
        outerRule_->watch->start(lookEvery);
    }
    // The frame is known when the window shows, or arrives after it is mapped, as
    // a move of its inside.
    const QEvent::Type type = event->type();
    if (outerRule_ && isVisible() && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)
        && windowHandle() && windowHandle()->frameMargins() != outerRule_->fittedTo)
        fitFrame();
    return result;
}

int Form::showModal(QWidget* owner)
{
    if (isVisible())
        throw std::logic_error("Impossibile rendere modale una finestra già visibile.");
    QPointer<QWidget> previous = owner ? owner : QApplication::activeWindow();
    if (previous && !previous->isVisible())
        previous = nullptr;
    // The control that had the focus gets it back when the run ends.
    QPointer<QWidget> focused = previous ? previous->focusWidget() : nullptr;
    auto* app = Application::instance();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // A transient window stays above its owner on every window manager and
    // compositor, so that a click on the owner cannot bury it.
    winId();
    windowHandle()->setTransientParent(previous ? previous->windowHandle() : nullptr);
    showForm();
    app->beginModal(this);
    QEventLoop loop;
    loop_ = &loop;
    while (modalResult_ == mrNone) {
        if (app->terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        loop.exec();
    }
    loop_ = nullptr;
    app->endModal(this);
    hide();
    waitUntilUnmapped();
    setWindowModality(Qt::NonModal);
    if (previous && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
        if (focused && focused->window() == previous)
            focused->setFocus(Qt::OtherFocusReason);
    }
    return modalResult_;
}

void Form::waitUntilUnmapped()
{
    // A window shown again before the window system has reported it hidden gets
    // its state set as if it were on screen; input queued behind the hiding
    // (a click that opens it again) waits the short time that takes.
    constexpr int unmapWaitLimit = 50;
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && windowHandle()->isExposed() && waited.elapsed() < unmapWaitLimit)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && loop_)
        loop_->exit();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (inModalRun()) {
        // The modal loop hides the window once it sees the result.
        event->ignore();
        setModalResult(mrCancel);
        return;
    }
    if (Application::instance()->mainForm() == this)
        Application::instance()->terminate();
    event->accept();
}

}  // namespace qtforms
