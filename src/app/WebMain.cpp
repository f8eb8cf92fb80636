#include "app/StartUp.h"
#include "platform/dom/Application.h"
#include "platform/dom/Toolkit.h"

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
