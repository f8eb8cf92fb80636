#pragma once

#include "platform/forms/Form.h"

#include <cstddef>

class TformPresenta;
class TForm1;
class TArchimede;

// A program-wide reference to one window. It reads as the window's own class
// where that class is known, and as a form anywhere, so that a window can show
// another without knowing its class.
template <class Window>
class WindowReference {
public:
    WindowReference& operator=(Window* window)
    {
        window_ = window;
        form_ = window;   // converts where the window's class is complete
        return *this;
    }
    WindowReference& operator=(std::nullptr_t)
    {
        window_ = nullptr;
        form_ = nullptr;
        return *this;
    }
    Window* operator->() const { return window_; }
    operator Window*() const { return window_; }
    forms::Form& form() const { return *form_; }

private:
    Window* window_ = nullptr;
    forms::Form* form_ = nullptr;
};

// The program's three windows, one instance each. Each reference is set when
// its window is made, before the window's creation handler runs, and never
// changes afterwards.
extern WindowReference<TformPresenta> formPresenta;
extern WindowReference<TForm1> Form1;
extern WindowReference<TArchimede> Archimede;
