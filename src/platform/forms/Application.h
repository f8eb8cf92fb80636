#pragma once

#include "platform/forms/Color.h"

namespace forms {

class Form;

// The application object: the main window, the terminated flag set when the
// quit message is taken, and the hint settings. Errors that escape an event
// handler are shown in the error box and the loop goes on.
class Application {
public:
    virtual ~Application() = default;

    virtual void setMainForm(Form* form) = 0;
    virtual Form* mainForm() const = 0;
    // Posts the quit message; the program does not end at once, and every
    // modal run still open then returns mrCancel.
    virtual void terminate() = 0;
    virtual bool terminated() const = 0;
    // The main event loop, until the terminated flag is set.
    virtual void run() = 0;
    virtual void setHintColor(const Color& color) = 0;
    virtual void setHintPause(int milliseconds) = 0;
};

}  // namespace forms
