#include "platform/qt/Application.h"

#include "platform/qt/ErrorBox.h"
#include "platform/forms/Form.h"
#include "platform/qt/Convert.h"
#include "platform/qt/HintStyle.h"

#include <QEvent>
#include <QEventLoop>
#include <QPalette>
#include <QToolTip>
#include <exception>

namespace qtforms {

namespace {
const QEvent::Type quitMessage = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    style_ = new HintStyle;
    setStyle(style_);   // the application takes ownership
}

Application::~Application() = default;

Application* Application::instance() { return static_cast<Application*>(QCoreApplication::instance()); }

void Application::terminate() { postEvent(this, new QEvent(quitMessage)); }

void Application::customEvent(QEvent* event)
{
    if (event->type() != quitMessage)
        return;
    terminated_ = true;
    for (forms::Form* form : modalForms_)
        form->setModalResult(forms::Form::mrCancel);
    if (mainLoop_)
        mainLoop_->exit();
}

void Application::run()
{
    if (terminated_)
        return;
    QEventLoop loop;
    mainLoop_ = &loop;
    loop.exec();
    mainLoop_ = nullptr;
}

void Application::setHintColor(const forms::Color& color)
{
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, toQt(color));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

void Application::setHintPause(int milliseconds) { style_->setHintPause(milliseconds); }

void Application::beginModal(forms::Form* form) { modalForms_.append(form); }

void Application::endModal(forms::Form* form) { modalForms_.removeAll(form); }

bool Application::notify(QObject* receiver, QEvent* event)
{
    // An error inside a handler is shown and the loop goes on, the windows as the handler left them.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorBox::show(QString::fromUtf8(error.what()));
    } catch (...) {
        ErrorBox::show(QStringLiteral("Errore imprevisto."));
    }
    return false;
}

}  // namespace qtforms
