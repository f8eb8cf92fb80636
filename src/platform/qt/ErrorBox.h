#pragma once

#include <QString>

namespace qtforms {

// The platform's error box: a modal message with the error's text.
class ErrorBox {
public:
    static void show(const QString& message);
    static constexpr const char* title = "Spinta - Errore";
};

}  // namespace qtforms
