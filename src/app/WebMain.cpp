#include "app/StartUp.h"
#include "platform/dom/Application.h"
#include "platform/dom/Toolkit.h"

#include <emscripten/bind.h>

#include <string>

// The web edition: the program's windows over the page's DOM. The page's own
// event loop goes on after main() returns; the toolkit, and the windows that
// StartUp keeps, live as long as the page.
int main()
{
    static domforms::Toolkit toolkit;
    const int status = StartUp::run(toolkit);
    if (status == StartUp::startUpFailed)
        toolkit.whenErrorsClosed(domforms::Application::showEndScreen);
    return status;
}

namespace {
// A fault the page finds before it starts the program (its music's soundfont
// missing or damaged) ends it as a fault at start-up does: the error box, then
// the end screen.
void failBeforeStart(const std::string& message)
{
    domforms::Toolkit::showErrorBox(message, domforms::Application::showEndScreen);
}
}  // namespace

EMSCRIPTEN_BINDINGS(spinta_web) { emscripten::function("spintaFail", &failBeforeStart); }
