#pragma once

#include <QApplication>
#include <QList>

class QEventLoop;

namespace qtforms {

class Form;
class HintStyle;

// The application object: the main window, the terminated flag set when the
// quit message is taken, the hint settings, and the error box for errors that
// escape an event handler.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    static Application* instance();

    void setMainForm(Form* form) { mainForm_ = form; }
    Form* mainForm() const { return mainForm_; }

    // Posts the quit message; the program does not end at once.
    void terminate();
    bool terminated() const { return terminated_; }
    // The main event loop, until the terminated flag is set.
    void run();

    void setHintColor(const QColor& color);
    void setHintPause(int milliseconds);

    void beginModal(Form* form);
    void endModal(Form* form);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    void customEvent(QEvent* event) override;

private:
    Form* mainForm_ = nullptr;
    HintStyle* style_ = nullptr;
    bool terminated_ = false;
    QEventLoop* mainLoop_ = nullptr;
    QList<Form*> modalForms_;
};

}  // namespace qtforms
