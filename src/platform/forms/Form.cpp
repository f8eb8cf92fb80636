#include "platform/forms/Form.h"

#include "platform/forms/Application.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>
#include <stdexcept>

namespace forms {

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

int Form::showModal()
{
    if (isVisible())
        throw std::logic_error("Impossibile rendere modale una finestra già visibile.");
    QPointer<QWidget> previous = QApplication::activeWindow();
    auto* app = Application::instance();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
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
    setWindowModality(Qt::NonModal);
    if (previous && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
    }
    return modalResult_;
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

}  // namespace forms
