#pragma once

#include "platform/forms/ErrorBox.h"

#include <QString>

namespace qtforms {

// The interface's error box on the toolkit's message box.
class ErrorBox {
public:
    static void show(const QString& message);
    static constexpr const char* title = forms::ErrorBox::title;
};

}  // namespace qtforms
