#pragma once

#include <string>

namespace forms {

// The platform's error box: a modal message with the error's text, under this title.
class ErrorBox {
public:
    static constexpr const char* title = "Spinta - Errore";
    static void show(const std::string& message);
};

}  // namespace forms
