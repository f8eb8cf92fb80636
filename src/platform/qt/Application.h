#pragma once

#include "platform/forms/Application.h"

#include <QApplication>
#include <QList>

class QEventLoop;

namespace forms {
class Form;
}  // namespace forms

namespace qtforms {

class HintStyle;

// The interface's application object on the toolkit's; its notify() catches an
// error that escapes an event handler and shows it in the error box.
class Application : public QApplication, public forms::Application {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    static Application* instance();

    void setMainForm(forms::Form* form) override { mainForm_ = form; }
    forms::Form* mainForm() const override { return mainForm_; }
    void terminate() override;
    bool terminated() const override { return terminated_; }
    void run() override;
    void setHintColor(const forms::Color& color) override;
    void setHintPause(int milliseconds) override;

    void beginModal(forms::Form* form);
    void endModal(forms::Form* form);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    void customEvent(QEvent* event) override;

private:
    forms::Form* mainForm_ = nullptr;
    HintStyle* style_ = nullptr;
    bool terminated_ = false;
    QEventLoop* mainLoop_ = nullptr;
    QList<forms::Form*> modalForms_;
};

}  // namespace qtforms
